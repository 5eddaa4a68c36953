/*
 * Drives map pickups by hand: EnterFrame is one tick and getPickup is a fighter taking the item.
 * The slot name carries the kind and, after an underscore, the seconds the item stays away. Taking
 * it sets respawnTicks at 30 ticks a second; the following ticks remove the picture, count down to
 * 0 and then show the item again. An item is on offer while the counter is 0, whether or not its
 * picture has been made yet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "ObjectiveFixture.h"
#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/NodePickup.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"

namespace {

class PickupTest : public testsupport::ObjectiveFixture {
protected:
    // A pickup of the map, entered, at (100, 100).
    NodePickup* pickupOf(const std::string& slotName) {
        // The registry in FightLoading keeps the pickup, and the returned pointer is just a view
        // of it. onEnter is called by hand before the first tick.
        NodePickup* pickup = NodePickup::Create(game, slotName, 100, 100);
        FightLoading::pickups.emplace_back(pickup);
        pickup->onEnter();
        return pickup;
    }

    // Ticks the pickup directly and bypasses Game::EnterFrame, so a pause of the game does not
    // hold these ticks back.
    static void ticks(NodePickup* pickup, int count) {
        for (int i = 0; i < count; ++i) pickup->EnterFrame();
    }
};

TEST_F(PickupTest, TheSlotNameGivesKindAndRespawnAndTheNodeLiesOnTheBackLayer) {
    NodePickup* pickup = pickupOf("healthbig_20");
    EXPECT_EQ(pickup->kind, "healthbig");
    EXPECT_EQ(pickup->respawnSeconds, 20);
    EXPECT_EQ(pickup->respawnTicks, 0);
    EXPECT_EQ(pickup->getParent(), arena->backLayer);
    EXPECT_EQ(pickup->getLocalZOrder(), 2);
    ASSERT_NE(pickup->roll, nullptr);
    EXPECT_TRUE(loops(pickup->roll));
    // The item's picture is made by the first EnterFrame; until then just the base exists.
    EXPECT_EQ(pickup->display, nullptr);
}

TEST_F(PickupTest, TheItemBobsBetweenTwentySixAndThirtyFourEverySeventyTwoTicks) {
    NodePickup* pickup = pickupOf("ammo_10");
    pickup->EnterFrame();
    ASSERT_NE(pickup->display, nullptr);
    EXPECT_EQ(pickup->display->getAnimation()->getLastAnimationName(), "ammo");
    EXPECT_EQ(pickup->bobPhase, 5);
    float lowest = 100;
    float highest = 0;
    // The phase moves by 5 a tick, so 72 ticks make a full turn of 360. The heights fit a swing of
    // 4 around 30, and steps of 5 land exactly on 90 and 270, which is why the extremes can be
    // compared without a tolerance.
    for (int i = 0; i < 72; ++i) {
        pickup->EnterFrame();
        lowest = std::min(lowest, pickup->display->getPositionY());
        highest = std::max(highest, pickup->display->getPositionY());
    }
    EXPECT_EQ(lowest, 26);
    EXPECT_EQ(highest, 34);
    EXPECT_EQ(pickup->display->getPositionX(), 0);
}

TEST_F(PickupTest, TwentySecondsAreSixHundredTicksAwayAndThe601stTickOffersItAgain) {
    NodePickup* pickup = pickupOf("health_20");
    AI* fighter = fighterAt(100, 100, 1);
    // A fighter at full health still takes it.
    pickup->EnterFrame();
    pickup->getPickup(fighter);
    EXPECT_EQ(pickup->respawnTicks, 600);
    EXPECT_FLOAT_EQ(fighter->status->health, 100);

    // The first tick after the taking removes the picture and brings the counter to 599. 598 more
    // leave 1, so the item is still away; the 600th reaches 0 and makes it available, and the
    // 601st creates the picture again.
    pickup->EnterFrame();
    EXPECT_EQ(pickup->display, nullptr);
    EXPECT_FALSE(pickup->roll->getAnimation()->isPlaying());
    ticks(pickup, 598);
    EXPECT_FALSE(pickup->available());
    pickup->EnterFrame();
    EXPECT_TRUE(pickup->available());
    EXPECT_EQ(pickup->display, nullptr);

    pickup->EnterFrame();
    EXPECT_NE(pickup->display, nullptr);
    EXPECT_TRUE(loops(pickup->roll));
}

TEST_F(PickupTest, ThePaintRestartsTheBaseOnlyWhenItMakesTheItem) {
    NodePickup* pickup = pickupOf("armor_5");
    pickup->EnterFrame();
    auto* rollState = pickup->roll->getAnimation()->getLastAnimationState();
    std::vector<engine::skeleton::EventObject> events;
    // Moves the base's animation half a second on. A restart would show as another state object or
    // as a time set back to the beginning.
    pickup->roll->getAnimation()->advanceTime(0.5f, events);
    const float playedFor = rollState->getCurrentTime();
    pickup->EnterFrame();
    EXPECT_EQ(pickup->roll->getAnimation()->getLastAnimationState(), rollState);
    EXPECT_FLOAT_EQ(rollState->getCurrentTime(), playedFor);
}

TEST_F(PickupTest, HealthAndArmourAmountsFollowTheKindAndBothPickupSkills) {
    // The base amounts are 50 for the small kinds and 100 for the big ones, and each skill
    // multiplies them unless it is 0: 50 * 1.5 = 75 and 50 * 1.4 * 0.7 = 49. An unknown kind gives
    // nothing but still goes away for its 10 s, which is 300 ticks.
    struct Case {
        const char* slot;
        float pickup1;
        float pickup0;
        float expectedHealth;
        float expectedArmour;
    };
    const Case cases[] = {
        {"armor_10", 1.5f, 0, 0, 75},       {"armor_10", 0, 0, 0, 50},          {"armorbig_10", 0, 0, 0, 100},
        {"armor_10", 1.4f, 0.7f, 0, 49},    {"health_10", 0, 0, 50, 0},          {"healthbig_10", 0, 0, 100, 0},
        {"health_10", 0, 0.7f, 35, 0},      {"mystery_10", 1.5f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        NodePickup* pickup = pickupOf(c.slot);
        AI* fighter = fighterAt(100, 100, 1);
        fighter->info->activeSkills.setSkill("pickup1", c.pickup1);
        fighter->info->activeSkills.setSkill("pickup0", c.pickup0);
        // Close enough to 0 that the health afterwards equals the amount given within the
        // tolerance, yet still above 0.
        fighter->status->health = 0.001f;
        fighter->status->maxArmour = 100;
        pickup->getPickup(fighter);
        EXPECT_NEAR(fighter->status->health, c.expectedHealth, 0.01f) << c.slot << " " << c.pickup1;
        EXPECT_NEAR(fighter->status->armour, c.expectedArmour, 0.01f) << c.slot << " " << c.pickup1;
        EXPECT_EQ(pickup->respawnTicks, 300) << c.slot;
    }
}

TEST_F(PickupTest, AnEnergyFighterRefusesAmmunitionAndTheNextFighterTakesIt) {
    for (const char* slot : {"ammo_10", "ammobig_10"}) {
        NodePickup* pickup = pickupOf(slot);
        AI* energy = fighterAt(100, 100, 1);
        energy->info->activeSkills.setSkill("energy", 1);
        pickup->getPickup(energy);
        // A refusal must leave the counter at 0, or the item would vanish without anyone having
        // gained from it.
        EXPECT_TRUE(pickup->available()) << slot;
        pickup->getPickup(fighterAt(100, 100, 2));
        EXPECT_EQ(pickup->respawnTicks, 300) << slot;
    }
}

TEST_F(PickupTest, OnlyThePlayersFighterHearsThePickup) {
    gVar::game_conf[2] = 1;
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    const auto* audio = engine::AudioEngine::getInstance()->recording();
    // Counts over the whole log, which is not emptied between cases. That works because every case
    // plays a different file.
    const auto heard = [audio](const std::string& path) {
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == path) ++count;
        return count;
    };
    AI* bot = fighterAt(100, 100, 2);
    AI* player = fighterAt(100, 100, 1);
    player->playerControlled = true;
    for (const auto& [slot, sound] : {std::pair{"health_1", "S_Heal"}, {"armorbig_1", "S_Equip"}, {"ammo_1", "S_Ammo"}}) {
        const std::string path = std::string("sound/") + sound + ".mp3";
        // The bot and the player each get a new pickup, because one that has been taken is away
        // for its 30 ticks.
        pickupOf(slot)->getPickup(bot);
        EXPECT_EQ(heard(path), 0) << slot;
        pickupOf(slot)->getPickup(player);
        EXPECT_EQ(heard(path), 1) << slot;
    }
}

// No number means 0 seconds, so the counter stays at 0 after each taking. Every round adds the
// full 50 to a health of 10.
TEST_F(PickupTest, WithoutANumberItNeverGoesAwayAndAppliesEveryTime) {
    NodePickup* pickup = pickupOf("health");
    AI* fighter = fighterAt(100, 100, 1);
    for (int i = 0; i < 3; ++i) {
        fighter->status->health = 10;
        pickup->getPickup(fighter);
        EXPECT_FLOAT_EQ(fighter->status->health, 60);
        pickup->EnterFrame();
        EXPECT_TRUE(pickup->available());
        EXPECT_NE(pickup->display, nullptr);
    }
}

// A negative time counts as no wait. The huge one does not fit an int even before it is multiplied
// by 30, so the counter must stop at INT_MAX and not wrap round to a negative number.
TEST_F(PickupTest, ANegativeOrHugeTimeFromTheMapStaysInRange) {
    NodePickup* negative = pickupOf("health_-5");
    negative->getPickup(fighterAt(100, 100, 1));
    EXPECT_TRUE(negative->available());
    NodePickup* huge = pickupOf("health_99999999999");
    huge->getPickup(fighterAt(100, 100, 1));
    EXPECT_EQ(huge->respawnTicks, INT_MAX);
}

TEST_F(PickupTest, NothingMovesWhileTheBattleIsPausedOrBeingLeft) {
    NodePickup* pickup = pickupOf("health_20");
    pickup->getPickup(fighterAt(100, 100, 1));
    game->paused = true;
    for (int i = 0; i < 100; ++i) game->EnterFrame(Game::tickSeconds);
    EXPECT_EQ(pickup->respawnTicks, 600);

    game->paused = false;
    // Here the pickup is ticked directly, so the check for leaving has to be in its own
    // EnterFrame. With the counter then set to 0, an ordinary tick would make the picture and move
    // the phase to 5; neither may happen.
    game->leaving = true;
    ticks(pickup, 100);
    EXPECT_EQ(pickup->respawnTicks, 600);
    pickup->respawnTicks = 0;
    ticks(pickup, 3);
    EXPECT_EQ(pickup->bobPhase, 0);
    EXPECT_EQ(pickup->display, nullptr);
}

} // namespace
