/*
 * Puts fighters into a running battle and checks how UnitMC, the view of a fighter, changes its
 * labels, runs its animation events, dresses its guns and tints its skin. A test calls
 * startBattle, picks a fighter and its view by index, then either steps frames until a condition
 * holds or calls a script or EnterFrame directly. Stepping lets the animations raise their own
 * events, while a direct call isolates one event or one tick. Results are read back from the
 * fighter's status, movement and guns, from the armature slots and from the recorded audio calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "UnitFixture.h"
#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/UnitInfo.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/Animation.h"
#include "fighters/AI.h"
#include "fighters/UnitMC.h"

namespace {

using engine::skeleton::Armature;

// The battle is not made in SetUp, so a test can change the match type or the open stages first.
// Until startBattle has run, `game` is null and unit() and view() must not be called.
class UnitMCTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UnitMC::loadAssets();
        audio = engine::AudioEngine::getInstance()->recording();
    }

    void TearDown() override {
        // The match type is static and would carry over into the next test. Resetting it here also
        // covers a test that a failed ASSERT ended early.
        MatchSettings::matchType = MatchSettings::campaignMatch;
        BattleFixture::TearDown();
    }

    // The player is units[0]; then one fighter per further team entry.
    void startBattle(const std::vector<int>& teams = {1, 2}, const std::string& botLook = "") {
        // The fighters and their looks go into MatchSettings before the Game is created from them.
        // The loop starts at 1, so entry 0 keeps its look, and an empty botLook changes nobody.
        setFighters(teams);
        if (!botLook.empty())
            for (std::size_t bot = 1; bot < MatchSettings::useBots.size(); ++bot) MatchSettings::useBots[bot]->look = botLook;
        game = Game::create();
        game->startGame();
        scene->addChild(game);
    }

    // A negative index becomes a huge one in the cast, so at() rejects it just like one past the
    // end.
    AI& unit(int index) const { return *game->units.at(static_cast<std::size_t>(index)); }
    UnitMC& view(int index) const { return *unit(index).view; }

    static int framesOf(const Armature& armature, const std::string& animation) {
        return testsupport::directorFramesOf(armature, animation);
    }

    // Steps until `done` holds; the frames it took, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit) {
        // The condition is checked before the first step, so one that already holds returns 0
        // without moving the battle. With a limit of 3 it is checked after 0, 1, 2 and 3 steps;
        // the step after the last check is not looked at any more.
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) return frame;
            step();
        }
        return -1;
    }

    // Every fighter out of its spawn animation.
    void endAllSpawns() {
        // One spawn length serves as the limit for each fighter in turn. The waits share the same
        // running battle, so a fighter whose guard ended during an earlier wait returns 0 at once.
        // A failed ASSERT leaves only this helper, not the test that called it.
        const int limit = framesOf(*view(0).bodyArmature(), "spawn");
        for (AI* fighter : game->units)
            ASSERT_GE(stepUntil([fighter] { return fighter->status->spawnGuard == 0; }, limit), 0);
    }

    int soundsPlayed(const std::string& name) const {
        // Counts over everything the recorder holds, not just since the last action, and matches
        // the path exactly.
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/" + name + ".mp3") ++count;
        return count;
    }

    // The fighter's gun in hand, made a `gunName`.
    static Stats_Guns& armed(AI& fighter, const std::string& gunName) {
        // The returned reference is the gun the fighter holds, so a test can change its name,
        // type, rarity or reload animation and the view works with the new value.
        fighter.setGuns(gunName, "", 0, false);
        Stats_Guns* gun = fighter.guns->current();
        EXPECT_NE(gun, nullptr) << gunName;
        // The EXPECT has already failed the test when the gun is null; the fallback only spares a
        // null dereference.
        return gun ? *gun : fallbackGun();
    }
    static Stats_Guns& fallbackGun() {
        // One object for the whole run, so writes to it persist; it is reached only after armed()
        // has reported a failure.
        static Stats_Guns none;
        return none;
    }

    void onScreen(AI& fighter) const {
        // The fighter sits inside the arena, so the arena's offset is taken off. With the arena at
        // -300 the fighter goes to 500, which lands at 200 when nothing is scaled.
        fighter.setPosition(200 - game->arena->getPositionX(), 200 - game->arena->getPositionY());
    }

    Game* game = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

// ---- body animations by label ----

struct LabelCase {
    // Label and animation the body is in when the request arrives.
    const char* current;
    const char* requested;
    // A forced request skips the rules: "landhard" refuses "idle", but gives way to it when
    // forced.
    bool force;
    // Expected both as the label and as the name of the last animation played.
    const char* result;
};

// The rows fall into groups. Held labels refuse unforced requests. A jump ignores "fall" and
// "runback2" but yields to "duck". Leaving a crouch passes through "getup", while "duck" from a
// crouched run goes straight to "duckloop". A forward run turns "duckrun" into "slide", a backward
// one turns "duckrunback" into "duck". An empty request counts as "idle".
const std::vector<LabelCase> kLabelCases = {
    {"landhard", "idle", false, "landhard"},
    {"landhard", "idle", true, "idle"},
    {"spawn", "run1", false, "spawn"},
    {"climbsmall", "idle", false, "climbsmall"},
    {"climbbig", "fall", false, "climbbig"},
    {"run1", "run1", false, "run1"},
    {"jump", "fall", false, "jump"},
    {"jump", "runback2", false, "jump"},
    {"jump", "duck", false, "duck"},
    {"tuck", "fall", false, "tuck"},
    {"tuck", "idle", false, "idle"},
    {"land", "idle", false, "land"},
    {"land", "run1", false, "run1"},
    {"landrun1", "run1", false, "landrun1"},
    {"landrunback1", "runback1", false, "landrunback1"},
    {"duckloop", "duck", false, "duckloop"},
    {"duckrun", "duck", false, "duckloop"},
    {"duckrunback", "duck", false, "duckloop"},
    {"slide", "duck", false, "slide"},
    {"slide", "idle", false, "slide"},
    {"duck", "idle", false, "getup"},
    {"duck", "idle", true, "idle"},
    {"run1", "duckrun", false, "slide"},
    {"landrun1", "duckrun", false, "slide"},
    {"runback1", "duckrunback", false, "duck"},
    {"duckrun", "run1", false, "getup"},
    {"duckrunback", "runback1", false, "getup"},
    {"duck", "duckrun", false, "duck"},
    {"duck", "duckrunback", false, "duck"},
    {"getup", "run1", false, "getup"},
    {"getup", "runback1", false, "getup"},
    {"getup", "idle", false, "getup"},
    {"getup", "duck", false, "duck"},
    {"duckloop", "idle", false, "getup"},
    {"run1", "", false, "idle"},
    {"fall", "jump", false, "jump"},
};

TEST_F(UnitMCTest, GotoAKeepsOrRewritesTheRequestByTheCurrentLabel) {
    startBattle();
    UnitMC& body = view(0);
    for (const LabelCase& c : kLabelCases) {
        // The label is written directly, because reaching it through gotoA would apply the rules
        // to whatever the previous row left. The animation is started as well, so a refused
        // request can be checked by its animation name too.
        body.label = c.current;
        body.bodyArmature()->getAnimation()->gotoAndPlay(c.current);
        body.gotoA(c.requested, c.force);
        EXPECT_EQ(body.label, c.result) << c.current << " + " << c.requested << (c.force ? " forced" : "");
        EXPECT_EQ(body.bodyArmature()->getAnimation()->getLastAnimationName(), c.result)
            << c.current << " + " << c.requested;
    }
}

// ---- body scripts ----

TEST_F(UnitMCTest, TheSpawnReadiesTheFighterThenEndsTheSpawnGuardAndGoesIdle) {
    startBattle();
    AI& fighter = unit(1);
    UnitMC& body = view(1);
    // The battle's own spawn has to finish first, or its events would mix with those of the spawn
    // started below.
    endAllSpawns();
    body.prepareSpawn(true);
    EXPECT_EQ(body.label, "spawn");
    EXPECT_EQ(fighter.status->spawnGuard, UnitMC::kSpawnGuardTicks);
    EXPECT_FALSE(fighter.spawnReady);

    const int limit = framesOf(*body.bodyArmature(), "spawn");
    ASSERT_GE(stepUntil([&] { return fighter.spawnReady; }, limit), 0);
    // The guard still has its full value here, so the fighter becomes ready while still guarded,
    // and a later event of the same animation drops the guard to 0.
    EXPECT_EQ(fighter.status->spawnGuard, UnitMC::kSpawnGuardTicks) << "ready before the guard ends";
    ASSERT_GE(stepUntil([&] { return fighter.status->spawnGuard == 0; }, limit), 0);
    EXPECT_EQ(body.label, "idle");

    // Without the animation the fighter is ready and idle at once, with no step in between.
    body.prepareSpawn(false);
    EXPECT_TRUE(fighter.spawnReady);
    EXPECT_EQ(body.label, "idle");
}

TEST_F(UnitMCTest, ClimbsAndHardLandingsEndOnTheirLastEvent) {
    startBattle();
    endAllSpawns();
    AI& fighter = unit(1);
    UnitMC& body = view(1);
    struct Case {
        const char* label;
        int climbDir;
        bool hardLanding;
    };
    for (const Case& c : {Case{"climbsmall", 1, false}, Case{"climbbig", -1, false}, Case{"landhard", 0, true}}) {
        // Set by hand to what the movement would hold at this point; the last event of the
        // animation has to clear both. The two climbs use opposite directions, so a reset for one
        // sign only would show.
        fighter.movement->climbDir = c.climbDir;
        fighter.movement->hardLanding = c.hardLanding;
        // Forced, since a held label left by a stuck earlier case would refuse the change.
        body.gotoA("idle", true);
        body.gotoA(c.label, false);
        ASSERT_EQ(body.label, c.label);
        const int frames = stepUntil([&] { return body.label != c.label; }, framesOf(*body.bodyArmature(), c.label));
        EXPECT_GE(frames, 0) << c.label << " stuck";
        EXPECT_EQ(body.label, "idle") << c.label;
        EXPECT_EQ(fighter.movement->climbDir, 0) << c.label;
        EXPECT_FALSE(fighter.movement->hardLanding) << c.label;
    }
}

TEST_F(UnitMCTest, BodyEventsChainTheMovementAnimationsAndUnknownOnesDoNothing) {
    startBattle();
    endAllSpawns();
    UnitMC& body = view(1);
    struct Case {
        const char* current;
        const char* event;
        const char* result;
    };
    // The same event can act differently by label: "frame269" turns "idle" into "fall" but leaves
    // "jump" alone, and "frame355" moves "duck" on to "duckloop" but leaves "slide".
    for (const Case& c : {Case{"landrun1", "frame86", "run1"}, Case{"landrunback2", "frame221", "runback2"},
                          Case{"jump", "frame269", "jump"}, Case{"idle", "frame269", "fall"},
                          Case{"duck", "frame351", "duckloop"}, Case{"duck", "frame355", "duckloop"}, Case{"slide", "frame355", "slide"},
                          Case{"getup", "frame441", "idle"}, Case{"fall", "frame325", "fall"},
                          Case{"run1", "frame2", "run1"}}) {
        // Must be forced. The first "duck" case ends in "duckloop", and an unforced "duck" from
        // there would stay "duckloop", so the next case would pass without its event doing
        // anything.
        body.gotoA(c.current, true);
        body.runBodyScript(c.event);
        EXPECT_EQ(body.label, c.result) << c.current << " " << c.event;
    }
    // Here label and animation part ways: the label stays "fall" while the looping animation
    // plays, so the animation name needs its own check.
    body.gotoA("fall", true);
    body.runBodyScript("frame325");
    EXPECT_EQ(body.bodyArmature()->getAnimation()->getLastAnimationName(), "fallloop");
}

// ---- first-arm scripts ----

TEST_F(UnitMCTest, AReloadPlaysItsSoundSwapsTheClipAndEndsOnlyOnTheFirstArmsEvent) {
    startBattle();
    endAllSpawns();
    AI& fighter = unit(0);
    UnitMC& body = view(0);
    onScreen(fighter);
    Stats_Guns& gun = armed(fighter, "AK12");
    gun.armReload = "rifle";
    const Armature& arm1 = *body.arm(0).armature;
    const int limit = framesOf(arm1, "rifle_reload");

    // The second arm's events end nothing.
    fighter.guns->reloading = true;
    // Runs the same reload on the other arm for its full length. The flag staying true and the
    // missing sound show that the reload is driven by the first arm's events alone.
    body.arm2Play("rifle_reload");
    step(limit);
    EXPECT_TRUE(fighter.guns->reloading);
    EXPECT_EQ(soundsPlayed("S_RifleReload"), 0);

    // Placed again because the steps above let the battle run on.
    onScreen(fighter);
    body.arm1Play("rifle_reload");
    auto* clipSlot = body.arm(0).gun.gun->getSlot("clip");
    ASSERT_NE(clipSlot, nullptr);
    // Latches the hidden clip during the stepping, as the clip is visible again by the end and a
    // final look would miss it.
    bool clipWasOut = false;
    const int frames = stepUntil(
        [&] {
            // Updated before the return value, so the frame that ends the reload is looked at too.
            clipWasOut = clipWasOut || !clipSlot->isVisible();
            return !fighter.guns->reloading;
        },
        limit);
    EXPECT_GE(frames, 0) << "the reload never ended";
    EXPECT_EQ(soundsPlayed("S_RifleReload"), 1);
    EXPECT_TRUE(clipWasOut);
    EXPECT_TRUE(clipSlot->isVisible());
    EXPECT_EQ(body.arm(0).gun.clip->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("clip_AK12.png"));
}

TEST_F(UnitMCTest, ReloadSoundsFollowTheGunsReloadAnimation) {
    startBattle();
    AI& fighter = unit(0);
    onScreen(fighter);
    struct Case {
        const char* animation;
        const char* sound;
    };
    for (const Case& c : {Case{"pistol", "S_PistolReload"}, Case{"magnum", "S_PistolReload"},
                          Case{"smg2", "S_MpistolBReload"}, Case{"bottom", "S_SMGReload"},
                          Case{"judgement", "S_ShotgunReload"}, Case{"launcher", "S_RocketReload"},
                          Case{"hbullpup", "S_BulpupBReload"}, Case{"thrower", nullptr}}) {
        // The sound follows armReload and not the gun's name: the gun is an AK12 in each row.
        armed(fighter, "AK12").armReload = c.animation;
        // Earlier rows stay in the recording, so each row compares the count before and after its
        // own event.
        const std::size_t before = audio->calls().size();
        view(0).runArm1Script("frame100");
        const std::size_t played = audio->calls().size() - before;
        // A null sound marks a reload animation that must stay silent.
        if (!c.sound) {
            EXPECT_EQ(played, 0U) << c.animation;
            continue;
        }
        // Exactly one new call means that back() below belongs to this row.
        ASSERT_EQ(played, 1U) << c.animation;
        EXPECT_EQ(audio->calls().back().path, std::string("sound/") + c.sound + ".mp3") << c.animation;
    }
}

TEST_F(UnitMCTest, ShotAndReloadEventsEndTheArmsFrame) {
    startBattle();
    AI& fighter = unit(0);
    for (const char* event : {"frame36", "frame1343", "frame1263"}) {
        // Raised again for each event, as the one before has just cleared it.
        fighter.guns->reloading = true;
        view(0).runArm1Script(event);
        EXPECT_FALSE(fighter.guns->reloading) << event;
    }
    // Raised once for the four events: if one of them cleared the flag, it would still be down at
    // the check after the loop.
    fighter.guns->reloading = true;
    for (const char* event : {"frame7", "frame1267", "frame2", "frame242"}) view(0).runArm1Script(event);
    EXPECT_TRUE(fighter.guns->reloading);
}

struct OverlayCase {
    const char* gun;
    int rarity;
    const char* which;
    const char* picture;
};

TEST_F(UnitMCTest, OverlayPicturesFollowTheGunsNameAndRarity) {
    startBattle();
    UnitMC& body = view(0);
    Stats_Guns* gun = &armed(unit(0), "AK12");
    // Rarity 5 adds "_1" for some guns and not for others: the Desert Eagle's part and the MK48's
    // clip change, the TAC 12's part and the AK12's clip do not. A gun without such an overlay
    // gets "part_empty.png", for clips as well.
    for (const OverlayCase& c : {
             OverlayCase{"Desert Eagle", 0, "part1", "part_Desert Eagle.png"},
             OverlayCase{"Desert Eagle", 5, "part2", "part_Desert Eagle_1.png"},
             OverlayCase{"TAC 12", 5, "part1", "part_TAC 12.png"},
             OverlayCase{"Desert Eagle", 0, "clip1", "part_empty.png"},
             OverlayCase{"AK12", 5, "clip2", "clip_AK12.png"},
             OverlayCase{"MK48", 5, "clip1", "clip_MK48_1.png"},
             OverlayCase{"Knife", 0, "part2", "part_empty.png"},
         }) {
        gun->name = c.gun;
        gun->rarity = c.rarity;
        body.setClipFrame(c.which);
        const std::string which = c.which;
        // The last character picks the arm and the prefix picks the overlay: "clip2" means the
        // clip on arm 1, counted from 0.
        const UnitMC::GunView& armGun = body.arm(which.back() == '1' ? 0 : 1).gun;
        engine::Sprite* overlay = which.starts_with("part") ? armGun.part.get() : armGun.clip.get();
        engine::SpriteFrame* expected = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.picture);
        // A picture missing from the cache would be null and could match an overlay with no frame,
        // so it is ruled out first.
        ASSERT_NE(expected, nullptr) << c.picture;
        EXPECT_EQ(overlay->getSpriteFrame(), expected) << c.gun << " " << c.which;
        EXPECT_FLOAT_EQ(overlay->getScaleX(), 2.0f);
    }
}

// ---- holsters, dressing and tints ----

TEST_F(UnitMCTest, TheHolsteredGunHangsOnTheHolderOfItsLegPose) {
    startBattle();
    struct Case {
        const char* legPose;
        int holder;
    };
    // A pose with no name falls to the second leg holder.
    for (const Case& c : {Case{"body", UnitMC::kBodyHolder}, Case{"legup1", UnitMC::kLegup1Holder},
                          Case{"legup2", UnitMC::kLegup2Holder}, Case{"", UnitMC::kLegup2Holder}})
        EXPECT_EQ(UnitMC::holderFor(c.legPose), c.holder) << c.legPose;
    const UnitMC& body = view(0);
    // Listed in the order of the holder indices, because the loop uses one index for both the slot
    // and the holder.
    const std::vector<engine::skeleton::Slot*> slots{body.getBodyGun(), body.getLegup1Gun(), body.getLegup2Gun()};
    for (int holder = 0; holder < 3; ++holder) {
        ASSERT_NE(slots[static_cast<std::size_t>(holder)], nullptr) << holder;
        EXPECT_EQ(slots[static_cast<std::size_t>(holder)]->getDisplay(), body.holder(holder).gun.gun.get());
        EXPECT_EQ(body.holder(holder).gun.gun->getArmatureName(), "Sprite/gun");
    }
}

TEST_F(UnitMCTest, TheViewWearsTheSkinAndHoldsTheArmsAndGuns) {
    startBattle();
    const UnitMC& body = view(1);
    Armature* armature = body.bodyArmature();
    EXPECT_EQ(armature->getArmatureName(), "UnitMC");
    EXPECT_FLOAT_EQ(armature->getScaleX(), 0.5f);
    // The arms are armatures of their own, shown as the display of a body slot, and the second gun
    // hangs in a slot of its arm in the same way.
    EXPECT_EQ(armature->getSlot("armhold1")->getDisplay(), body.arm(0).armature.get());
    EXPECT_EQ(armature->getSlot("armhold2")->getDisplay(), body.arm(1).armature.get());
    EXPECT_EQ(body.arm(0).armature->getArmatureName(), "Sprite/arm1");
    EXPECT_EQ(body.arm(1).armature->getArmatureName(), "arm2");
    EXPECT_EQ(armature->getSlot("headhold")->getDisplay(), body.skinSprite(0));
    EXPECT_EQ(body.arm(1).armature->getSlot("gun2")->getDisplay(), body.arm(1).gun.gun.get());
    // As children of the gun armatures the sights move and turn with the guns.
    EXPECT_EQ(body.laserSight1->getParent(), body.arm(0).gun.gun.get());
    EXPECT_EQ(body.laserSight2->getParent(), body.arm(1).gun.gun.get());
}

TEST_F(UnitMCTest, ThePlayersLaserSightsFollowTheGunAndDimWhileItCannotShoot) {
    startBattle();
    endAllSpawns();
    AI& player = unit(0);
    ASSERT_TRUE(player.playerControlled);
    UnitMC& body = view(0);
    Stats_Guns& gun = armed(player, "AK12");
    struct Case {
        int type;
        bool firstShown;
        float y;
    };
    // Exactly one of the two sights shows at a time; type 8 is the one that uses the second. Type
    // 9 stands last because it moves the first sight to -13.
    for (const Case& c : {Case{3, true, 20}, Case{8, false, 20}, Case{9, true, -13}}) {
        gun.type = c.type;
        body.EnterFrame();
        EXPECT_EQ(body.laserSight1->isVisible(), c.firstShown) << c.type;
        EXPECT_EQ(body.laserSight2->isVisible(), !c.firstShown) << c.type;
        EXPECT_FLOAT_EQ(body.laserSight1->getPositionY(), c.y) << c.type;
    }
    gun.type = 3;
    // Undoes the height left by the type 9 case before the dot is tested.
    body.laserSight1->setPositionY(20);
    // If the gun could not shoot here, the dot would be dim for another reason and the recoil
    // checks would prove nothing.
    ASSERT_TRUE(player.guns->checkCanShoot(false));
    body.EnterFrame();
    EXPECT_TRUE(body.laserSight1->dot->isVisible());

    // EnterFrame takes one off per call: the first leaves 1 and the dot dark, and after two more
    // calls the recoil has run out and the dot is back.
    player.guns->heavyRecoil = 2;
    body.EnterFrame();
    EXPECT_EQ(player.guns->heavyRecoil, 1);
    EXPECT_FALSE(body.laserSight1->dot->isVisible()) << "dim under heavy recoil";
    body.EnterFrame();
    body.EnterFrame();
    EXPECT_TRUE(body.laserSight1->dot->isVisible());

    gun.type = 2;
    body.EnterFrame();
    EXPECT_FALSE(body.laserSight1->dot->isVisible()) << "a blade's sight is always dim";
}

TEST_F(UnitMCTest, TheMuzzleLightShowsTheLitPicturesWhileTheGlowTimerRuns) {
    startBattle();
    AI& fighter = unit(1);
    UnitMC& body = view(1);
    engine::skeleton::Slot* head = body.bodyArmature()->getSlot("headhold");
    // Each EnterFrame shows the lit pictures and takes one off: 2 to 1, then 1 to 0. The next call
    // finds 0 and puts the plain clothes back.
    fighter.glowTimer = 2;
    body.EnterFrame();
    EXPECT_FALSE(body.plainClothesShown());
    EXPECT_NE(head->getDisplay(), body.skinSprite(0));
    EXPECT_EQ(fighter.glowTimer, 1);
    body.EnterFrame();
    EXPECT_EQ(fighter.glowTimer, 0);
    body.EnterFrame();
    EXPECT_TRUE(body.plainClothesShown());
    EXPECT_EQ(head->getDisplay(), body.skinSprite(0));
}

TEST_F(UnitMCTest, ATintShowsFiveTicksAndANewOneWaitsTenMore) {
    startBattle();
    UnitMC& body = view(1);
    const engine::Color3B white{255, 255, 255};
    body.GlowFilter(2);
    EXPECT_TRUE(body.isTinted());
    EXPECT_EQ(body.skinSprite(3)->getColor(), (engine::Color3B{102, 102, 255}));
    // Tint 1 is requested after each tick. Ticks 1 to 4 still show tint 2, tick 5 turns the skin
    // white, and the requests from 5 to 14 are refused. The one at tick 15 is the first to be
    // accepted.
    for (int tick = 1; tick <= 15; ++tick) {
        body.EnterFrame();
        body.GlowFilter(1);
        const engine::Color3B shown = body.skinSprite(3)->getColor();
        if (tick < 5) EXPECT_EQ(shown, (engine::Color3B{102, 102, 255})) << tick;
        else if (tick < 15) EXPECT_EQ(shown, white) << tick;
        else EXPECT_EQ(shown, (engine::Color3B{204, 255, 255})) << "a new tint after the cool-down";
    }
}

TEST_F(UnitMCTest, AnArenaOpponentWearsTheTeamColourAndNeverTakesATint) {
    // Has to be set before startBattle, since the opponent is already in the team colour when the
    // battle has started.
    MatchSettings::matchType = MatchSettings::arenaMatch;
    startBattle({1, 2});
    UnitMC& opponent = view(1);
    const engine::Color3B teamColour{168, 255, 0};
    for (int part = 0; part < UnitMC::kSkinParts; ++part) EXPECT_EQ(opponent.skinSprite(part)->getColor(), teamColour);
    opponent.GlowFilter(2);
    EXPECT_FALSE(opponent.isTinted());
    // The player in the same match still takes the tint, so the refusal belongs to the opponent
    // and not to the match type.
    view(0).GlowFilter(2);
    EXPECT_TRUE(view(0).isTinted());
}

TEST_F(UnitMCTest, TheJuggernautTakesOnlyItsOwnTint) {
    startBattle();
    AI& fighter = unit(1);
    // Sets the flag alone, without setJug, so the view has no juggernaut tint yet and the refusal
    // of tint 2 can be seen first.
    fighter.isJug = true;
    view(1).GlowFilter(2);
    EXPECT_FALSE(view(1).isTinted());
    view(1).GlowFilter(UnitMC::kJugTint);
    EXPECT_TRUE(view(1).isTinted());
    // Twenty ticks outlast the fifteen after which an ordinary tint has ended and a new one is
    // accepted.
    for (int tick = 0; tick < 20; ++tick) view(1).EnterFrame();
    EXPECT_TRUE(view(1).isTinted()) << "stays tinted until dressed again";
    EXPECT_EQ(view(1).skinSprite(0)->getColor(), (engine::Color3B{255, 0, 0}));

    // Naming a new juggernaut clears the flag on the old one and dresses it again, which is what
    // removes the lasting tint.
    unit(0).setJug();
    EXPECT_FALSE(fighter.isJug);
    EXPECT_EQ(view(1).skinSprite(0)->getColor(), (engine::Color3B{255, 255, 255})) << "the old juggernaut's own clothes";
}

TEST_F(UnitMCTest, ABotWithHero5AfterStageTwoWearsAnotherHerosSkin) {
    for (const int stagesOpen : {2, 3}) {
        // Both rounds start from -1 in each stage, then set the first two or three to 0, so
        // nothing is left over from the round before.
        gVar::stages.fill(-1);
        for (int stage = 0; stage < stagesOpen; ++stage) gVar::stages[static_cast<std::size_t>(stage)] = 0;
        startBattle({1, 2}, "hero5");
        // Copied as a string, because the battle is removed on the next line and the view should
        // not be used after that.
        const std::string skin = view(1).skin();
        game->removeFromParent();
        if (stagesOpen == 2) {
            EXPECT_EQ(skin, "hero5");
            continue;
        }
        // "hero" is four characters long, so a longer name leaves something for stoi to read:
        // "hero12" gives 12.
        ASSERT_TRUE(skin.starts_with("hero") && skin.size() > 4) << skin;
        const int number = std::stoi(skin.substr(4));
        EXPECT_TRUE(number >= 3 && number <= 12) << skin;
    }
}

} // namespace
