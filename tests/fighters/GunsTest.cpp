/*
 * Tests how a fighter's guns count ammunition, time their shots, spread, reload, swap, probe for
 * the laser sight and choose pictures. Most tests shape a rifle and a pistol row, pass copies to
 * the fighter with arm, then drive shoot, EnterFrame and reloaded by hand and read the gun in
 * hand. Perks and modifiers that reshape a gun are set before arm, since they are worked into the
 * armed copies. The ammunition and picture tests call static functions and need no battle. Tables
 * of cases cover the rules that combine several factors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunsFixture.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Guns.h"
#include "fighters/Guns.h"
#include "fighters/Status.h"

namespace {

using testsupport::GunsFixture;

class GunsTest : public GunsFixture {};

// ---- ammunition ----

struct AmmoCase {
    // The first four values after the label go into the row, and the rest are what setAmmoAmount
    // must leave in it. clipOnly is the expected singleMagazine, which the call may switch on by
    // itself.
    const char* label;
    int clipSize;
    int spareClips;
    bool endlessReserve;
    bool singleMagazine;
    int fullAmmo;
    float clipAmmo;
    int reserveAmmo;
    int fullReserve;
    bool endless;
    bool clipOnly;
};

// setAmmoAmount is static and works on a row alone, so no fighter is set up.
class GunsAmmoTest : public ::testing::TestWithParam<AmmoCase> {};

TEST_P(GunsAmmoTest, FillsClipAndReserveFromClipSizeAndSpareClips) {
    const AmmoCase& c = GetParam();
    Stats_Guns row;
    row.clipSize = c.clipSize;
    row.spareClips = c.spareClips;
    row.endlessReserve = c.endlessReserve;
    row.singleMagazine = c.singleMagazine;
    Guns::setAmmoAmount(row);
    EXPECT_EQ(row.fullAmmo, c.fullAmmo);
    EXPECT_FLOAT_EQ(row.clipAmmo, c.clipAmmo);
    EXPECT_EQ(row.reserveAmmo, c.reserveAmmo);
    EXPECT_EQ(row.fullReserve, c.fullReserve);
    EXPECT_EQ(row.noAmmo, c.endless);
    EXPECT_EQ(row.singleMagazine, c.clipOnly);
}

// With 30 rounds and two spare clips the total is 30 * 3 = 90, of which 60 are reserve. The cap
// cuts 500 * 3 = 1500 to 999, leaving 499 beside the full clip. Without spare clips the reserve
// still holds one clip of 5, though its full reserve is 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, GunsAmmoTest,
    ::testing::Values(AmmoCase{"spareClips", 30, 2, false, false, 90, 30, 60, 60, false, false},
                      AmmoCase{"endlessReserve", 12, 2, true, false, 12, 12, 0, 0, false, false},
                      AmmoCase{"noSpareClipsReloadsOnce", 5, 0, false, false, 5, 5, 5, 0, false, true},
                      AmmoCase{"clipOnlyDropsItsSpares", 20, 3, false, true, 20, 20, 20, 0, false, true},
                      AmmoCase{"cappedAt999", 500, 2, false, false, 999, 500, 499, 499, false, false},
                      AmmoCase{"clipSizeZeroIsEndless", 0, 2, false, false, 0, 0, 0, 0, true, true}),
    [](const auto& info) { return std::string(info.param.label); });
// The clip reads 0 throughout, which for another gun would mean a reload. The frame still being
// "fire" after the last shot shows that none began.
TEST_F(GunsTest, AClipSizeOfZeroNeverRunsDryNorReloads) {
    Stats_Guns gun = rifle();
    gun.clipSize = 0;
    arm(gun, pistol());
    for (int shot = 0; shot < 20; ++shot) fireOnce();
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 0);
    EXPECT_FALSE(guns().reloading);
    EXPECT_EQ(guns().frameName, "fire");
}

// The order and the float type both matter. 0.7f lies slightly below 0.7, and 90 * 0.7f rounds up
// to 63 in float, while a double product would stay under 63 and truncate to 62. Multiplying 3 *
// 0.7f first and then by 30 also gives 62. The two spare clips are folded into the one large clip,
// so none remain.
TEST_F(GunsTest, Ammo3MakesOneClipOfTheFloatProductInPrintedOrder) {
    setPerk("ammo3", 0.7f);
    arm(rifle(), pistol());
    const int expected = static_cast<int>(30.0f * 3.0f * 0.7f);
    EXPECT_EQ(expected, 63);
    EXPECT_EQ(guns().primary()->clipSize, 63);
    EXPECT_EQ(guns().primary()->spareClips, 0);
    EXPECT_FLOAT_EQ(guns().primary()->clipAmmo, 63);
    EXPECT_TRUE(guns().primary()->singleMagazine);
}

// The primary takes dmg1 and ammo1: damage 10 * 2 = 20 and clip 30 * 2 = 60. The knife takes dmg2
// alone, 10 * 3 = 30, and keeps its clip of 30.
TEST_F(GunsTest, MeleeGunsTakeOnlyTheMeleeDamagePerk) {
    setPerk("dmg1", 2);
    setPerk("dmg2", 3);
    setPerk("ammo1", 2);
    Stats_Guns knife = rifle();
    knife.melee = true;
    knife.damage = 10;
    Stats_Guns gun = rifle();
    gun.damage = 10;
    arm(gun, knife);
    EXPECT_FLOAT_EQ(guns().primary()->damage, 20);
    EXPECT_EQ(guns().primary()->clipSize, 60);
    EXPECT_FLOAT_EQ(guns().secondary()->damage, 30);
    EXPECT_EQ(guns().secondary()->clipSize, 30);
}

// Both slots hold the same rifle, so the slot is the one thing that can explain the different fire
// modes.
TEST_F(GunsTest, AutoAndBurstPerksChangeOnlyThePrimary) {
    setPerk("burst", 1);
    arm(rifle(), rifle());
    EXPECT_EQ(guns().primary()->fireMode, 2);
    EXPECT_EQ(guns().secondary()->fireMode, 1);
}

TEST_F(GunsTest, ModifierAmmoKeepsTheClipFull) {
    MatchSettings::useMod = "ammo";
    arm(rifle(), pistol());
    for (int shot = 0; shot < 5; ++shot) fireOnce();
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
}

// reloaded is called by hand to end the reload. An ordinary reload of 30 rounds would leave 30 in
// reserve, but here the 60 stay.
TEST_F(GunsTest, ModifierClipsReloadsWithoutTakingReserve) {
    MatchSettings::useMod = "clips";
    arm(rifle(), pistol());
    for (int shot = 0; shot < 30; ++shot) fireOnce();
    ASSERT_TRUE(guns().reloading);
    guns().reloaded();
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
    EXPECT_EQ(inHand().reserveAmmo, 60);
}

// ---- trigger ----

struct DelayCase {
    const char* label;
    bool speedBuff;
    bool rateBoost;
    float rof1;
    int ticks;
};

class GunsDelayTest : public GunsFixture, public ::testing::WithParamInterface<DelayCase> {};

// The delay of 10.9 counts as 10 ticks before other factors. With rof1 at 0.5 the result is 5, and
// the 4 ticks left by both buffs become 2.
TEST_P(GunsDelayTest, EachFactorOfTheFireDelayTruncates) {
    const DelayCase& c = GetParam();
    Stats_Guns gun = rifle();
    gun.fireDelay = 10.9f;
    arm(gun, pistol());
    fighter->status->speedBuffTimer = c.speedBuff ? 60 : 0;
    fighter->status->rateBoostTimer = c.rateBoost ? 60 : 0;
    // The perk is set after arm and still counts, so it is read when the shot is fired, not worked
    // into the gun when it is armed.
    if (c.rof1 != 0) setPerk("rof1", c.rof1);
    guns().shoot(false);
    EXPECT_EQ(guns().fireDelay, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Factors, GunsDelayTest,
                         ::testing::Values(DelayCase{"plain", false, false, 0, 10},
                                           DelayCase{"reloadBuff", true, false, 0, 7},
                                           DelayCase{"rateBoost", false, true, 0, 6},
                                           DelayCase{"both", true, true, 0, 4},
                                           DelayCase{"rof1", false, false, 0.5f, 5},
                                           DelayCase{"allThree", true, true, 0.5f, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

// The second shot falls inside the delay of 4 and is dropped, not queued: the clip stays at 29
// until four ticks have passed and the trigger is pulled again.
TEST_F(GunsTest, TheFireDelayHoldsTheTriggerUntilItRunsOut) {
    arm(rifle(), pistol());
    guns().shoot(false);
    guns().shoot(false);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 29);
    for (int tick = 0; tick < 4; ++tick) guns().EnterFrame();
    guns().shoot(false);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 28);
}

TEST_F(GunsTest, ASemiAutomaticGunOfThePlayerNeedsAFreshPull) {
    Stats_Guns gun = rifle();
    gun.fireMode = 0;
    arm(gun, pistol());
    fighter->playerControlled = true;
    guns().shoot(false);
    // Ten ticks outlast the rifle's delay of 4, so what blocks the next shot is the trigger that
    // was not released.
    for (int tick = 0; tick < 10; ++tick) guns().EnterFrame();
    guns().shoot(false);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 29);
    guns().releaseMouse();
    guns().shoot(false);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 28);
}

TEST_F(GunsTest, ABurstFiresItsOtherShotsThreeTicksApartAfterTheTriggerIsReleased) {
    Stats_Guns gun = rifle();
    gun.fireMode = 2;
    gun.fireDelay = 1;
    arm(gun, pistol());
    guns().shoot(false);
    guns().releaseMouse();
    std::vector<float> clip;
    for (int tick = 0; tick < 9; ++tick) {
        guns().EnterFrame();
        clip.push_back(inHand().clipAmmo);
    }
    // The first shot leaves 29 before the loop starts. The others come on ticks 3 and 6, and the
    // steady 27 afterwards shows that the burst ends at its length of 3.
    EXPECT_EQ(clip, (std::vector<float>{29, 29, 28, 28, 28, 27, 27, 27, 27}));
}

// Even shoot(true), which gets past the fire delay, must not fire here. The guard is cleared
// before the freeze is set, so each is tested on its own.
TEST_F(GunsTest, NothingFiresUnderTheSpawnGuardOrFrozen) {
    arm(rifle(), pistol());
    fighter->status->spawnGuard = 5;
    guns().shoot(true);
    fighter->status->spawnGuard = 0;
    fighter->status->frozenTimer = 5;
    guns().shoot(true);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
    EXPECT_FALSE(guns().checkCanShoot(false));
}

// ---- spread ----

TEST_F(GunsTest, BloomGrowsByTheRecoilUpToItsCapAndDecaysToTheFloor) {
    Stats_Guns gun = rifle();
    gun.spread = 2;
    arm(gun, pistol());
    // Two swaps bring the rifle back into the hand with its bloom set to its own spread, 2, which
    // is also the floor of the decay.
    guns().swapGuns();
    guns().swapGuns();
    ASSERT_FLOAT_EQ(guns().bloom, 2);
    for (int shot = 0; shot < 20; ++shot) {
        // Forced shots follow each other with no tick between them, so no decay interferes with
        // the growth towards 3.4.
        guns().shoot(true);
        EXPECT_LE(guns().bloom, 3.4f);
    }
    EXPECT_FLOAT_EQ(guns().bloom, 3.4f);
    guns().EnterFrame();
    EXPECT_NEAR(guns().bloom, 3.35f, 1e-5f);
    // One tick takes off 0.05. At that pace the remaining 1.35 needs 27 ticks, so 40 reach the
    // floor and also check that the bloom does not sink below it.
    for (int tick = 0; tick < 40; ++tick) guns().EnterFrame();
    EXPECT_FLOAT_EQ(guns().bloom, 2);
}

TEST_F(GunsTest, BotsNeverBloom) {
    arm(rifle(), pistol());
    // Bloom belongs to the battle's selected fighter. Clearing game->player turns this one into a
    // bot for that purpose.
    game->player = nullptr;
    const float before = guns().bloom;
    for (int shot = 0; shot < 5; ++shot) guns().shoot(true);
    EXPECT_FLOAT_EQ(guns().bloom, before);
}

struct PostureCase {
    const char* label;
    const char* perk;
    bool crouched;
    bool airborne;
    float vx;
    float factor;
};

class GunsPostureTest : public GunsFixture, public ::testing::WithParamInterface<PostureCase> {};

TEST_P(GunsPostureTest, PostureScalesTheBloomIntoTheSpread) {
    const PostureCase& c = GetParam();
    Stats_Guns gun = rifle();
    gun.spread = 4;
    arm(gun, pistol());
    // The bloom equals the gun's spread, its floor, so the tick does not decay it and the result
    // is 4 times the factor, such as 2.4 when crouching.
    guns().bloom = 4;
    if (*c.perk) setPerk(c.perk, 1);
    fighter->movement->crouched = c.crouched;
    fighter->movement->airborne = c.airborne;
    fighter->movement->vx = c.vx;
    guns().EnterFrame();
    EXPECT_FLOAT_EQ(guns().spread, 4 * c.factor);
}

// aim3 halves the crouching factor, aim2 removes the penalty in the air but leaves crouching as it
// is, and aim0 adds 0.2 in the air and when moving. The case with vx -3 checks that moving left
// counts too.
INSTANTIATE_TEST_SUITE_P(Postures, GunsPostureTest,
                         ::testing::Values(PostureCase{"standing", "", false, false, 0, 1},
                                           PostureCase{"crouching", "", true, false, 0, 0.6f},
                                           PostureCase{"crouchingAim3", "aim3", true, false, 0, 0.3f},
                                           PostureCase{"air", "", false, true, 0, 1.2f},
                                           PostureCase{"moving", "", false, false, 3, 1.1f},
                                           PostureCase{"airAim2", "aim2", false, true, 0, 1},
                                           PostureCase{"crouchingAim2", "aim2", true, false, 0, 0.6f},
                                           PostureCase{"airAim0", "aim0", false, true, 0, 1.4f},
                                           PostureCase{"movingAim0", "aim0", false, false, -3, 1.3f}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- reloads ----

TEST_F(GunsTest, AnEmptyClipStartsTheReloadAndItsEndFillsTheClipFromTheReserve) {
    arm(rifle(), pistol());
    for (int shot = 0; shot < 30; ++shot) fireOnce();
    EXPECT_TRUE(guns().reloading);
    EXPECT_EQ(guns().frameName, "reload");
    EXPECT_EQ(guns().armAnim, "rifle_reload");
    EXPECT_FALSE(guns().checkCanShoot(false));
    // A reload in progress also stops a forced shot, so the clip stays at 0 until reloaded moves
    // 30 of the 60 reserve rounds into it.
    guns().shoot(true);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 0);
    guns().reloaded();
    EXPECT_FALSE(guns().reloading);
    EXPECT_EQ(guns().frameName, "idle");
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
    EXPECT_EQ(inHand().reserveAmmo, 30);
}

// With 7 rounds for an empty clip of 30, the clip takes the 7 and the reserve ends at 0 rather
// than below it.
TEST_F(GunsTest, AShortReserveGoesWholeIntoTheClip) {
    arm(rifle(), pistol());
    inHand().reserveAmmo = 7;
    for (int shot = 0; shot < 30; ++shot) fireOnce();
    guns().reloaded();
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 7);
    EXPECT_EQ(inHand().reserveAmmo, 0);
}

// A full clip ignores the request. After one shot the reload takes just the missing round, so the
// reserve goes from 60 to 59.
TEST_F(GunsTest, AManualReloadNeedsAMissingRoundAndReserve) {
    arm(rifle(), pistol());
    guns().manualReload(false);
    EXPECT_FALSE(guns().reloading);
    fireOnce();
    guns().manualReload(false);
    EXPECT_TRUE(guns().reloading);
    guns().reloaded();
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
    EXPECT_EQ(inHand().reserveAmmo, 59);
}

// The thrower's reload completes inside manualReload, so the clip is full with no call to
// reloaded.
TEST_F(GunsTest, AThrowerReloadsAtOnce) {
    Stats_Guns gun = rifle();
    gun.armReload = "thrower";
    arm(gun, pistol());
    fireOnce();
    guns().manualReload(false);
    EXPECT_FALSE(guns().reloading);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
}

TEST_F(GunsTest, ButterNeverJamsWhileSixOrFewerStagesAreOpen) {
    setPerk("butter", 1);
    arm(rifle(), pistol());
    openStages(6);
    fireOnce();
    guns().manualReload(false);
    guns().reloaded();
    EXPECT_FALSE(guns().reloading);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
}

// With the perk at 1 and a seventh stage open, the jam is certain. The end of the reload then
// leaves the clip at 29 and starts another reload.
TEST_F(GunsTest, ASureJamStartsANewReload) {
    setPerk("butter", 1);
    openStages(7);
    arm(rifle(), pistol());
    fireOnce();
    guns().manualReload(false);
    guns().reloaded();
    EXPECT_TRUE(guns().reloading);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 29);
}

// An instant reload finishes within the call, so if its repeat could jam again, a certain jam
// would never let it end. The repeat must go through and fill the clip.
TEST_F(GunsTest, AnInstantReloadJamsOnlyOnce) {
    setPerk("butter", 1);
    openStages(7);
    Stats_Guns thrower = rifle();
    thrower.armReload = "thrower";
    arm(thrower, pistol());
    fireOnce();
    guns().manualReload(true);
    EXPECT_FALSE(guns().reloading);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
}

// The 60 ticks go into the timer that shortens the fire delay, as in the reloadBuff case above,
// where 10 ticks become 7.
TEST_F(GunsTest, TheReloadPerkSpeedsTheNextShots) {
    setPerk("reload", 1);
    arm(rifle(), pistol());
    fireOnce();
    guns().manualReload(false);
    guns().reloaded();
    EXPECT_EQ(fighter->status->speedBuffTimer, 60);
}

TEST_F(GunsTest, ReloadOtherRefillsTheHolsteredGun) {
    arm(rifle(), pistol());
    guns().other()->clipAmmo = 3;
    guns().reloadOther();
    EXPECT_FLOAT_EQ(guns().other()->clipAmmo, 12);
}

// A pickup adds a share of the full reserve, not of what is left: 10 + 0.5 * 60 = 40. A whole
// share would make 100 and is cut to 60.
TEST_F(GunsTest, AmmoPickupsFillTheReserveUpToItsCap) {
    arm(rifle(), pistol());
    inHand().reserveAmmo = 10;
    guns().addAmmo(0.5f, false);
    EXPECT_EQ(inHand().reserveAmmo, 40);
    guns().addAmmo(1, false);
    EXPECT_EQ(inHand().reserveAmmo, 60);
}

// ---- swaps and killstreak guns ----

TEST_F(GunsTest, SwapsTakeTheOtherGunAndResetItsBloomAndFrames) {
    arm(rifle(), pistol());
    guns().bloom = 1.5f;
    guns().burstLeft = 2;
    guns().swapGuns();
    EXPECT_EQ(inHand().name, "TAC 45");
    EXPECT_EQ(guns().other()->name, "AK12");
    // 1 is the pistol's own spread, so the bloom of the rifle does not carry over.
    EXPECT_FLOAT_EQ(guns().bloom, 1);
    EXPECT_EQ(guns().burstLeft, 0);
    EXPECT_EQ(guns().frameName, "idle");
    guns().swapGuns();
    EXPECT_EQ(inHand().name, "AK12");
}

// A trigger held through the swap must not fire the new gun, so the pistol's clip is still full at
// 12.
TEST_F(GunsTest, SwappingWithTheTriggerHeldLatchesIt) {
    arm(rifle(), pistol());
    fighter->triggerHeld = true;
    guns().swapGuns();
    guns().shoot(false);
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 12);
}

TEST_F(GunsTest, SwappingToASecondaryNamedEmptyDoesNothing) {
    Stats_Guns empty;
    empty.name = "Empty";
    arm(rifle(), empty);
    guns().swapGuns();
    EXPECT_EQ(inHand().name, "AK12");
}

TEST_F(GunsTest, ReArmingKeepsTheHandAndKeepsOldRowsValid) {
    arm(rifle(), pistol());
    guns().swapGuns();
    const Stats_Guns* old = guns().current();
    arm(rifle(), pistol());
    EXPECT_EQ(guns().current(), guns().secondary());
    // This reads through a pointer taken before the second arm, so setGuns must keep replaced rows
    // alive instead of freeing them at once.
    EXPECT_EQ(old->name, "TAC 45");
}

TEST_F(GunsTest, ABotWithBothGunsEmptySwapsOnceAndStops) {
    Stats_Guns dry = rifle();
    dry.singleMagazine = true;
    arm(dry, dry);
    game->player = nullptr;
    for (Stats_Guns* gun : {guns().primary(), guns().secondary()}) gun->clipAmmo = gun->reserveAmmo = 0;
    guns().checkReload(false);
    // Two dry guns could hand over to each other without end. Finishing on the secondary means the
    // swap was not undone.
    EXPECT_EQ(guns().current(), guns().secondary());
}

class GunsTempTest : public GunsFixture {
protected:
    void SetUp() override {
        GunsFixture::SetUp();
        // setTempGun looks a gun up by name, so the row has to be in the shared table; arm takes
        // its rows directly.
        Stats_Guns row = rifle();
        row.name = "Betsy";
        row.type = Stats_Guns::specialType;
        row.clipSize = 3;
        row.singleMagazine = true;
        row.locked = true;
        Stats_Guns::itemAr.push_back(std::make_unique<Stats_Guns>(row));
    }
};

TEST_F(GunsTempTest, AKillstreakGunCannotBeSwappedAwayAndEndsTheStreakWhenEmpty) {
    arm(rifle(), pistol());
    fighter->streakTimer = 100;
    guns().setTempGun("Betsy", 0);
    ASSERT_EQ(inHand().name, "Betsy");
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 3);
    guns().swapGuns();
    EXPECT_EQ(inHand().name, "Betsy");
    // The clip holds 3 rounds and has no reserve to draw on, so the third shot gives the primary
    // back and ends the streak.
    for (int shot = 0; shot < 3; ++shot) fireOnce();
    EXPECT_EQ(inHand().name, "AK12");
    EXPECT_EQ(fighter->streakTimer, 0);
}

// In this mode the call hands out no gun, yet it still sets the streak timer to 0.
TEST_F(GunsTempTest, GunGameTemporaryGunsOnlyEndTheStreak) {
    MatchSettings::useMode = "gg";
    arm(rifle(), pistol());
    fighter->streakTimer = 100;
    guns().setTempGun("Betsy", 0);
    EXPECT_EQ(inHand().name, "AK12");
    EXPECT_EQ(fighter->streakTimer, 0);
}

TEST_F(GunsTempTest, ARespawnDropsTheKillstreakGunAndRefillsBothGuns) {
    arm(rifle(), pistol());
    guns().setTempGun("Betsy", 0);
    guns().primary()->clipAmmo = 1;
    guns().reset();
    EXPECT_EQ(inHand().name, "AK12");
    EXPECT_FLOAT_EQ(inHand().clipAmmo, 30);
}

// Outside this mode dmg1 at 2 would double the damage to 20. Here it stays 10.
TEST_F(GunsTest, GunGameGivesThePrimaryAnEndlessReserveAndNoPerks) {
    MatchSettings::useMode = "gg";
    setPerk("dmg1", 2);
    Stats_Guns gun = rifle();
    gun.damage = 10;
    arm(gun, pistol());
    EXPECT_TRUE(guns().primary()->endlessReserve);
    EXPECT_FLOAT_EQ(guns().primary()->damage, 10);
}

// ---- the laser sight's probe ----

TEST_F(GunsTest, TheProbeStopsOnAnEnemyInFrontAndMarksTheMuzzle) {
    // The shooter stands at 100, 50 and aims right, so the probe keeps y 50 and must end within 15
    // px of the enemy's x of 160.
    arm(rifle(), pistol());
    aimRightWithoutSpread();
    AI* enemy = addFighter(160, 20);
    enemy->status->spawnGuard = 0;
    EXPECT_EQ(guns().checkLaserTouch(), Guns::probeEnemy);
    EXPECT_GT(guns().probeEndX, 145);
    EXPECT_LT(guns().probeEndX, 175);
    EXPECT_EQ(guns().probeEndY, 50);
    EXPECT_FLOAT_EQ(fighter->laserX, 100);
    EXPECT_FLOAT_EQ(fighter->laserY, 50);
}

TEST_F(GunsTest, TheProbeRunsItsRangeWhenNothingIsHit) {
    arm(rifle(), pistol());
    aimRightWithoutSpread();
    addFighter(160, 20)->team = 0;
    fighter->team = 1;
    // Both fighters end on team 1. An enemy at this spot stops the probe in the test above, while
    // a teammate lets it pass.
    game->units.back()->team = 1;
    EXPECT_EQ(guns().checkLaserTouch(), Guns::probeNothing);
    // One half step of 5 px, then 20 steps of 10 px.
    EXPECT_NEAR(guns().probeEndX, 305, 1);
}

TEST_F(GunsTest, NoProbeWhileReloading) {
    arm(rifle(), pistol());
    guns().reloading = true;
    EXPECT_EQ(guns().checkLaserTouch(), Guns::probeNothing);
}

TEST_F(GunsTest, ASniperShotDimsThePlayersLaserSightForTenViewTicks) {
    Stats_Guns sniper = rifle();
    sniper.type = 5;
    arm(sniper, pistol());
    fighter->playerControlled = true;
    guns().shoot(false);
    EXPECT_EQ(guns().heavyRecoil, Guns::heavyRecoilTicks);
    // The count runs down in the view's EnterFrame, not in that of the guns: four calls take 10 to
    // 6, and further ones stop at 0.
    for (int tick = 0; tick < 4; ++tick) fighter->view->EnterFrame();
    EXPECT_EQ(guns().heavyRecoil, 6);
    for (int tick = 0; tick < 10; ++tick) fighter->view->EnterFrame();
    EXPECT_EQ(guns().heavyRecoil, 0);
}

class GunsRedWallTest : public GunsFixture {
protected:
    // SetUp asks ground for the map colour, so this override alone turns the whole map red.
    engine::Color4B ground() const override { return {255, 0, 0, 255}; }
};

TEST_F(GunsRedWallTest, PureRedStopsTheProbeUnlessTheWallhackRuns) {
    arm(rifle(), pistol());
    aimRightWithoutSpread();
    EXPECT_EQ(guns().checkLaserTouch(), Guns::probeWall);
    // The first half step of 5 px from x 100 already lands on red, hence 105.
    EXPECT_NEAR(guns().probeEndX, 105, 1);
    fighter->status->wallhackTimer = 10;
    EXPECT_EQ(guns().checkLaserTouch(), Guns::probeNothing);
}

// ---- pictures ----

struct PictureCase {
    // Name and rarity are the inputs, and the other three are the expected pictures.
    const char* name;
    int rarity;
    const char* rarityAnimation;
    const char* part;
    const char* clip;
};

class GunsPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GunsPictureTest, PartAndClipPicturesFollowTheNameLists) {
    const PictureCase& c = GetParam();
    const Guns::Pictures pictures = Guns::picturesOf(c.name, c.rarity);
    EXPECT_EQ(pictures.animation, c.name);
    EXPECT_EQ(pictures.rarityAnimation, c.rarityAnimation);
    EXPECT_EQ(pictures.part, c.part);
    EXPECT_EQ(pictures.clip, c.clip);
}

// The animation suffix is one below the rarity in the cases for 2, 3 and 5, but Lynx at 4 takes 2
// and Knife at 9 takes none. Names without a part or clip picture of their own fall back to
// part_empty.png for either. At rarity 5 the clip changes for MK48 and Vector but not for AK12.
INSTANTIATE_TEST_SUITE_P(
    Names, GunsPictureTest,
    ::testing::Values(PictureCase{"MK48", 0, "MK48", "part_MK48.png", "clip_MK48.png"},
                      PictureCase{"MK48", 5, "MK48_4", "part_MK48_1.png", "clip_MK48_1.png"},
                      PictureCase{"TAC 12", 5, "TAC 12_4", "part_TAC 12.png", "part_empty.png"},
                      PictureCase{"AK12", 2, "AK12_1", "part_empty.png", "clip_AK12.png"},
                      PictureCase{"AK12", 5, "AK12_4", "part_empty.png", "clip_AK12.png"},
                      PictureCase{"Vector", 5, "Vector_4", "part_empty.png", "clip_Vector_1.png"},
                      PictureCase{"Bizon", 3, "Bizon_2", "part_empty.png", "clip_Bizon.png"},
                      PictureCase{"Lynx", 4, "Lynx_2", "part_empty.png", "clip_Lynx.png"},
                      PictureCase{"ARX 160", 5, "ARX 160_4", "part_empty.png", "part_empty.png"},
                      PictureCase{"FAL OSW", 1, "FAL OSW", "part_empty.png", "part_empty.png"},
                      PictureCase{"Knife", 9, "Knife", "part_empty.png", "part_empty.png"}));

} // namespace
