#pragma once

#include <array>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

// The achievements page: 14 rows in four tabs, row r = 4 x tab + k. Each row
// measures one value of the saved progress against a ladder of goals; once
// the value reaches the current goal the player accepts its reward and the
// next goal comes up, until the ladder ends.
class Achievement : public engine::Layer {
public:
    static constexpr int tabCount = 4;
    static constexpr int rowCount = 14;
    static constexpr int ladderLength = 10;
    static constexpr int ladderEnd = -1;
    static constexpr float rowPitch = 89;
    using Ladders = std::array<int, rowCount * ladderLength>;

    // Per row a block of ladderLength entries, tier by tier; ladderEnd
    // follows the last tier and 0 fills the rest.
    static const Ladders def_reward_level;
    static const Ladders def_reward_num;
    // 0 gold, 1 money.
    static const std::array<int, rowCount> def_reward_type;
    static const std::array<const char*, rowCount> cls_icon_list;

    static Achievement* Create();

    void onEnter() override;
    void onExit() override;

    // Selects and shows a tab.
    void click(int tab);
    void showData(int tab);
    // The row's value, goal and reward into curValue, curGoal and
    // curReward; 1 once the ladder is finished (reward 0), else 0.
    int calCurData(int tab, int k);
    // The accept button of row r: grants the shown reward, moves to the
    // next goal and saves. Does nothing unless the goal is reached.
    void accept(int row);

    static int rowsInTab(int tab);
    static int rowOf(int tab, int k) { return 4 * tab + k; }
    // The measured value of row r over the saved player state.
    static int measure(int row);
    static int getStageProgress();
    static int getSecretStages();
    static int getDiffStages();
    static int getGunTopLevel();
    static int getGunTopStar();
    static int getCountItems();
    static int getCountGunCls();

    int tab() const { return tab_; }
    int curValue() const { return curValue_; }
    int curGoal() const { return curGoal_; }
    int curReward() const { return curReward_; }
    engine::ui::ScrollView* list() const { return list_; }
    engine::ui::Button* tabButton(int tab) const { return tabButtons_[static_cast<std::size_t>(tab)]; }

private:
    void addRow(int k, int rows);

    int tab_ = 0;
    int curValue_ = 0;
    int curGoal_ = 0;
    int curReward_ = 0;
    bool built_ = false;
    engine::Sprite* background_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
    std::array<engine::ui::Button*, tabCount> tabButtons_{};
};
