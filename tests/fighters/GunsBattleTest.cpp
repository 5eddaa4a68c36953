#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadedBattleFixture.h"
#include "battle/Game.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/Guns.h"

namespace {

constexpr int kFarScore = 100000;
// Ticks between two rows' shots, and the most a last shot may take to end.
constexpr int kTicksBetweenRows = 3;
constexpr int kEndTicks = 300;

bool firesShots(const Stats_Guns& row) { return row.bulletKind >= 1 && row.bulletKind <= 13; }

// A seeded team battle in which the fighters take turns to fire every gun
// row of the table once, each through a killstreak gun.
class GunsBattleTest : public testsupport::LoadedBattleFixture {
protected:
    void SetUp() override {
        LoadedBattleFixture::SetUp();
        srand48(7);
        ASSERT_NE(useStage([](const Stats_Missions& row) {
                      return row.map == "construction" && row.mode != "gg" && row.mode != "tgg";
                  }),
                  nullptr);
        setScoreLimit(kFarScore);
    }

    // A fighter alive and free to fire, taking turns by the row's number.
    static AI* shooterFor(Game& battle, int turn) {
        const auto count = static_cast<int>(battle.units.size());
        for (int i = 0; i < count; ++i) {
            AI* fighter = battle.units[static_cast<std::size_t>((turn + i) % count)];
            if (!fighter->isDead()) return fighter;
        }
        return nullptr;
    }

    static void readyToFire(AI& fighter) {
        fighter.status->spawnGuard = 0;
        fighter.status->frozenTimer = 0;
        fighter.guns->reloading = false;
        fighter.guns->fireDelay = 0;
    }
};

TEST_F(GunsBattleTest, EveryGunRowFiresAndEveryShotEnds) {
    Game* battle = startedBattle();
    ASSERT_NE(battle, nullptr);
    std::vector<std::string> silent;
    int turn = 0;
    for (const auto& row : Stats_Guns::itemAr) {
        if (!firesShots(*row)) continue;
        AI* shooter = shooterFor(*battle, turn++);
        ASSERT_NE(shooter, nullptr);
        readyToFire(*shooter);
        shooter->guns->setTempGun(row->name, 0);
        ASSERT_EQ(shooter->guns->current()->name, row->name);
        const std::size_t before = battle->bullets.size();
        shooter->guns->shoot(true);
        if (battle->bullets.size() <= before) silent.push_back(row->name);
        for (int tick = 0; tick < kTicksBetweenRows; ++tick) stepOneTick(*battle);
    }
    EXPECT_EQ(silent, std::vector<std::string>{});
    EXPECT_GT(turn, 50);

    // No fighter fires any more: the shots in flight end by themselves.
    for (AI* fighter : battle->units) fighter->status->frozenTimer = kEndTicks * 2;
    int ticks = 0;
    while (!battle->bullets.empty() && ticks < kEndTicks) {
        for (AI* fighter : battle->units) fighter->status->frozenTimer = kEndTicks * 2;
        stepOneTick(*battle);
        ++ticks;
    }
    EXPECT_TRUE(battle->bullets.empty()) << battle->bullets.size() << " shots still listed";
}

} // namespace
