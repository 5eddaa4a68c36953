#pragma once

#include <string>

class Game;

// Decides from the player's progress (the open stage count) whether a
// tutorial overlay is due on the screen just opened, and which step file
// it plays. With the release flag off only the arena's runs.
class GuideCheck {
public:
    GuideCheck() = delete;

    static constexpr int kGoldGrant = 600;
    static constexpr int kFirstStageGold = 600;
    static constexpr int kRestedCondition = 400;
    // The first inventory slots searched for a gun of the upgrade level.
    static constexpr int kUpgradeSearchSlots = 20;
    static constexpr int kUpgradedLevel = 2;
    static constexpr int kRifleType = 3;

    // The step file each hook would play now; empty for none. The campaign
    // map's may grant gold on the way, as its hook does.
    static std::string missionGuide();
    static std::string battleGuide();
    static std::string fightGuide();

    // The campaign map.
    static void RunMission();
    // The line-up page.
    static void RunBattle();
    // The arena page: once per player.
    static void RunPK();
    // The chat board: once per player with a server id.
    static void RunChat();
    // The battle.
    static void RunFight(Game* game);
};
