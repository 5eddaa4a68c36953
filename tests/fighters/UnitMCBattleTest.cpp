#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "LoadedBattleFixture.h"
#include "UnitFixture.h"
#include "battle/PhysActor.h"
#include "battle/PhysWorld.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "engine/skeleton/Animation.h"
#include "fighters/AI.h"
#include "fighters/TBulletExtra.h"
#include "fighters/UnitMC.h"

namespace {

constexpr int kFarScore = 100000;
// Longer than the test runs.
constexpr int kStandTicks = 100000;
// The labels that only their own last event ends.
const std::set<std::string> kHeldLabels{"spawn", "climbsmall", "climbbig", "landhard"};

// For every fighter and held label: the longest run of director frames
// the label stayed, and whether it was seen at all.
class LabelWatch {
public:
    void look(const AI& fighter) {
        Run& run = runs_[&fighter];
        const std::string& label = fighter.view->label;
        if (label != run.label) run = {label, 0};
        if (!kHeldLabels.contains(label)) return;
        ++run.frames;
        int& longest = longest_[{&fighter, label}];
        longest = std::max(longest, run.frames);
    }
    const std::map<std::pair<const AI*, std::string>, int>& longest() const { return longest_; }

private:
    struct Run {
        std::string label;
        int frames = 0;
    };
    std::map<const AI*, Run> runs_;
    std::map<std::pair<const AI*, std::string>, int> longest_;
};

class UnitMCBattleTest : public testsupport::LoadedBattleFixture {
protected:
    void stepWatching(Game& battle, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            step();
            for (const AI* fighter : battle.units) watch.look(*fighter);
        }
    }

    LabelWatch watch;
};

TEST_F(UnitMCBattleTest, EveryFighterLeavesTheSpawnClimbsAndHardLandingsWithinTheirAnimations) {
    ASSERT_NE(useStage([](const Stats_Missions& row) { return row.map == "construction"; }), nullptr);
    setScoreLimit(kFarScore);
    director->replaceScene(FightLoading::create(true));
    for (int frame = 0; frame < 3 * 60 && !runningBattle(); ++frame) step();
    Game* battle = runningBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_GE(battle->units.size(), 2U);
    stepWatching(*battle, 3 * 60);
    ASSERT_GT(battle->tick, 0) << "the battle never started its tick";

    // The bots stand, hold their fire and stop crouching: the climbs below
    // are the test's own, and the movement starts them only from standing.
    for (AI* fighter : battle->units) {
        fighter->pauseTicks = kStandTicks;
        fighter->fireMult = 0;
        fighter->crouchChance = 0;
        fighter->crouchTicks = 0;
    }
    // A hard landing, then a small and a big climb, for every fighter, as the movement asks for them.
    for (AI* fighter : battle->units) fighter->movement->hardLanding = true;
    stepWatching(*battle, 60);
    for (const char* climb : {"climbsmall", "climbbig"}) {
        for (AI* fighter : battle->units) {
            fighter->movement->climbDir = 1;
            fighter->view->gotoA(climb, false);
        }
        stepWatching(*battle, 60);
    }

    // A kill: the corpse lies until its time is up, the fighter spawns again.
    AI& victim = *battle->units.back();
    Stats_Guns gun;
    TBulletExtra shot;
    victim.status->damage(100000, battle->units.front(), &gun, &shot, true);
    ASSERT_TRUE(victim.isDead());
    ASSERT_NE(victim.corpse, nullptr);
    const PhysActor* corpse = victim.corpse;
    const int slot = corpse->slot;
    for (int tick = 0; tick < PhysActor::kLifeTicks && battle->physWorld->corpses.at(static_cast<std::size_t>(slot));
         ++tick)
        stepOneTick(*battle);
    EXPECT_EQ(battle->physWorld->corpses.at(static_cast<std::size_t>(slot)), nullptr) << "the corpse outlived its time";
    EXPECT_EQ(victim.corpse, nullptr);
    stepWatching(*battle, 10 * 60);

    for (const AI* fighter : battle->units) {
        for (const std::string& label : kHeldLabels) {
            const auto found = watch.longest().find({fighter, label});
            ASSERT_NE(found, watch.longest().end()) << fighter->info->name << " never played " << label;
            EXPECT_LE(found->second, testsupport::directorFramesOf(*fighter->view->bodyArmature(), label)) << fighter->info->name << " stuck in " << label;
        }
        EXPECT_EQ(fighter->movement->climbDir, 0) << fighter->info->name;
        EXPECT_FALSE(fighter->movement->hardLanding) << fighter->info->name;
    }
}

} // namespace
