#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Button.h"

class MaskNode;
class NumNode;
class Stats_Classes;
class UnitInfo;

// The hero roster page: one hero slot at a time with its preview, stats,
// fixed abilities, six skills in three exclusive pairs, two gun slots and two
// perk slots, and a drawer listing all twelve slots. The page saves nothing
// itself: choosing a skill saves through the player state, and every dialog
// it opens does its own saving and reports back by refreshing the page.
class Hero : public engine::Layer {
public:
    // The drawer's closed and open heights.
    static int hero_list_Y;
    static int hero_list_Y2;

    static constexpr int statCount = 6;
    static constexpr int infoCount = 3;
    static constexpr int gunSlotCount = 2;
    static constexpr int perkSlotCount = 2;

    static Hero* Create();

    // The pair partner of a skill slot.
    static int skillPartner(int skill) { return skill ^ 1; }

    using engine::Layer::init;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void showHeroInfo();
    void refreshData(int hero);
    void setStat(int level, const std::string& key, const Stats_Classes* row);
    void setBar(int level, const std::string& key, int max, const Stats_Classes* row);
    void refreshLeftBtn();
    void clickGun(int slot);
    void moveHead(engine::Node* drawer);

    int getCurrentHero() const { return currentHero_; }
    engine::Sprite* getDrawer() const { return drawer_; }
    engine::ui::Button* getDrawerHandle() const { return handle_; }
    MaskNode* getMask() const { return mask_; }
    NumNode* getStatNumber(int row) const { return numbers_[static_cast<std::size_t>(row)]; }
    engine::ProgressTimer* getStatBar(int row) const { return bars_[static_cast<std::size_t>(row)]; }
    engine::ui::Button* getSkillButton(int skill) const { return skillButtons_[static_cast<std::size_t>(skill)]; }
    engine::skeleton::Armature* getSkillIcon(int skill) const { return skillIcons_[static_cast<std::size_t>(skill)]; }
    engine::skeleton::Armature* getInfoIcon(int info) const { return infoIcons_[static_cast<std::size_t>(info)]; }
    engine::ui::Button* getSlotButton(int slot) const { return slotButtons_[static_cast<std::size_t>(slot)]; }
    engine::skeleton::Armature* getPerkIcon(int perk) const { return perkIcons_[static_cast<std::size_t>(perk)]; }
    engine::Node* getPreview() const { return preview_; }

private:
    void clearHandles();
    void addPanels();
    void addDrawer();
    void addHeroList(engine::Node* drawer);
    void addStatRows();
    void addInfoButtons();
    void addSkillButtons();
    void removeHeroViews();
    void showGunSlot(int slot);
    void showPerkSlot(int perk);
    void showFigure();
    void showSkillIcons();

    void tapSkill(int skill);
    void openSkillDialog(int skill);
    void chooseSkill(int skill);
    void tapEmptySlot(int slot);
    void tapPerkSlot(int perk);
    void tapInfo(int info);
    void tapHandle();
    void toggleDrawer();
    void pickHero(int hero);
    bool tapsIgnored() const;
    void addDialog(engine::Node* dialog, int zOrder);
    void openBag(int slot);

    int currentHero_ = 0;
    UnitInfo* record_ = nullptr;
    const Stats_Classes* classRow_ = nullptr;
    engine::Sprite* rightPanel_ = nullptr;
    std::array<engine::ProgressTimer*, statCount> bars_{};
    std::array<NumNode*, statCount> numbers_{};
    std::array<engine::ui::Button*, 6> skillButtons_{};
    std::array<engine::skeleton::Armature*, 6> skillIcons_{};
    std::array<engine::skeleton::Armature*, infoCount> infoIcons_{};
    std::array<engine::ui::Button*, gunSlotCount + perkSlotCount> slotButtons_{};
    std::array<engine::skeleton::Armature*, perkSlotCount> perkIcons_{};
    engine::Node* preview_ = nullptr;
    // Everything rebuilt for each shown hero.
    std::vector<engine::Node*> heroViews_;
    engine::Sprite* drawer_ = nullptr;
    engine::ui::Button* handle_ = nullptr;
    MaskNode* mask_ = nullptr;
    // The drawer's slide holds the tutorial's lock only when it took it.
    bool drawerHoldsLock_ = false;
};
