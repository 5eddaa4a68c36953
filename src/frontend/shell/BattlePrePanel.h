#pragma once

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Node.h"

class GunNode;
class NumNode;

// The stage panel of the campaign map: number, mode, map, team sizes, enemy
// level, difficulty with its two buttons, and the stage's reward.
class BattlePrePanel : public engine::Node {
public:
    static BattlePrePanel* Create(int unused, int stage);
    using engine::Node::init;
    bool init(int stage);
    void onEnter() override;

    void switchTo(int stage);
    void showRewardLevel();
    void showRewardItem();
    // The difficulty before and after d, 1 to 3 round.
    static int previousDifficulty(int d);
    static int nextDifficulty(int d);

    int stage() const { return stage_; }
    // The enemy level shown; 0 while none is.
    int enemyLevel() const;
    const std::string& rewardName() const { return reward_; }
    engine::Node* elements() const { return elements_; }

private:
    engine::Node* addElement(engine::Node* parent, const std::string& picture, float x, float y, bool anchored);
    void showTitle();
    void showTeams();

    int stage_ = 0;
    std::string reward_;
    engine::Node* elements_ = nullptr;
    engine::Node* levelPart_ = nullptr;
    engine::Sprite* rewardSlot_ = nullptr;
    engine::Label* rewardNames_[2] = {nullptr, nullptr};
    NumNode* enemyLevel_ = nullptr;
    GunNode* preview_ = nullptr;
};
