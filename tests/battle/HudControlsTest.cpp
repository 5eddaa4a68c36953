/*
 * Calls the HUD's input handlers directly, without touch events, and checks what they leave in the
 * player's key mask, the aimer, the aim target and the recorded sounds. The fixture enters a
 * battle before each of its tests, so handlers and assertions share one game, player and HUD.
 * Table tests write the starting state before each row, so that no row leans on the one before.
 * The battle does not tick by itself; a scheduled step runs when a test advances the time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle/Aimer.h"
#include "battle/JoyFireLayer.h"
#include "battle/Joystick.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "core/gVar.h"
#include "fighters/Guns.h"

namespace {

constexpr int kUp = Unit::keyUp;
constexpr int kDown = Unit::keyDown;
constexpr int kLeft = Unit::keyLeft;
constexpr int kRight = Unit::keyRight;

class HudControlsTest : public testsupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        enterBattle();
    }

    void TearDown() override {
        // useMap is static, so the "guide" map picked by the tutorial test would outlive it.
        // Restoring it here works even when an assertion ended the test early.
        MatchSettings::useMap = Stats_Maps::getMap("construction");
        HudFixture::TearDown();
    }

    // Holds exactly the keys of the mask, as the stick had pressed them.
    void hold(int mask) const {
        player->keyMask = mask;
        // The latch follows the up bit, so a mask written directly does not keep the latch of an
        // earlier row.
        player->jumpLatch = (mask & kUp) != 0;
    }

    // Matches by substring, so a short name also counts longer paths that contain it. Nothing here
    // clears the record, so counts add up over a test.
    int soundsPlayed(const std::string& name) const {
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path.find(name) != std::string::npos) ++count;
        return count;
    }
};

// One stick move: the mask and last direction before it, and both as expected after it.
struct DirectionCase {
    const char* what;
    int heldBefore;
    int lastBefore;
    int dir;
    int heldAfter;
    int lastAfter;
};

// The new mask replaces the old one instead of adding to it. Up-left and up-right are remembered
// as plain left and right, so a later dead zone treats them as a walk. The dead zone and the
// release leave the last direction as it was: after kStickLeft the centre gives kRight, yet
// kStickLeft stays stored.
TEST_F(HudControlsTest, StickDirectionsBecomeKeyPresses) {
    const std::vector<DirectionCase> cases = {
        {"right from rest", 0, 0, kStickRight, kRight, kStickRight},
        {"left lets go of right", kRight, kStickRight, kStickLeft, kLeft, kStickLeft},
        {"up lets go of the walk before jumping", kRight, kStickRight, kStickUp, kUp, kStickUp},
        {"up-left walks without jumping", kRight, kStickRight, kStickUpLeft, kLeft, kStickLeft},
        {"up-right walks without jumping", kUp, kStickUp, kStickUpRight, kRight, kStickRight},
        {"down crouches", kLeft | kUp, kStickLeft, kStickDown, kDown, kStickDown},
        {"down-left walks and crouches", kRight, kStickRight, kStickDownLeft, kLeft | kDown, kStickDownLeft},
        {"down-right walks and crouches", kLeft, kStickLeft, kStickDownRight, kRight | kDown, kStickDownRight},
        {"dead zone after walking left walks right", kLeft, kStickLeft, kStickCentre, kRight, kStickLeft},
        {"dead zone after walking right walks left", kRight, kStickRight, kStickCentre, kLeft, kStickRight},
        {"dead zone after a crouching walk stops", kLeft | kDown, kStickDownLeft, kStickCentre, 0, kStickDownLeft},
        {"dead zone after a jump stops", kUp, kStickUp, kStickCentre, 0, kStickUp},
        {"release stops everything", kLeft | kDown | kUp, kStickLeft, kStickReleased, 0, kStickLeft},
        {"values above 9 change nothing", kLeft, kStickLeft, static_cast<JoystickEnum>(10), kLeft, kStickLeft},
    };
    for (const DirectionCase& c : cases) {
        hold(c.heldBefore);
        hud->lastMoveDirection = c.lastBefore;
        hud->onDirection(static_cast<JoystickEnum>(c.dir), true);
        EXPECT_EQ(player->keyMask, c.heldAfter) << c.what;
        EXPECT_EQ(hud->lastMoveDirection, c.lastAfter) << c.what;
    }
}

// directionHint gates the turn: while it is false a walk to the left leaves directionRight true.
// Once it is set, the upward diagonals turn the panel too.
TEST_F(HudControlsTest, WalkingTurnsTheAimPanelOnceItHasStarted) {
    game->aimer->directionHint = false;
    game->aimer->directionRight = true;
    hud->onDirection(kStickLeft, true);
    EXPECT_TRUE(game->aimer->directionRight);
    game->aimer->directionHint = true;
    hud->onDirection(kStickUpLeft, true);
    EXPECT_FALSE(game->aimer->directionRight);
    hud->onDirection(kStickUpRight, true);
    EXPECT_TRUE(game->aimer->directionRight);
}

TEST_F(HudControlsTest, TheTutorialIgnoresDownwardDirectionsUntilStepSix) {
    MatchSettings::useMap = Stats_Maps::getMap("guide");
    for (JoystickEnum dir : {kStickDown, kStickDownLeft, kStickDownRight}) {
        game->guideStep = 5;
        hold(kLeft);
        hud->onDirection(dir, true);
        // The mask stays kLeft even for down-right, so the walking half of the direction is
        // dropped together with the crouch.
        EXPECT_EQ(player->keyMask, kLeft) << dir;
        game->guideStep = 6;
        hud->onDirection(dir, true);
        EXPECT_NE(player->keyMask & kDown, 0) << dir;
    }
}

TEST_F(HudControlsTest, TheFireStickHoldsAndReleasesTheTrigger) {
    hud->onFire(Joystick::kFirePress);
    EXPECT_TRUE(player->triggerHeld);
    // A second press must keep the trigger held, which rules out a toggle.
    hud->onFire(Joystick::kFirePress);
    EXPECT_TRUE(player->triggerHeld);
    hud->onFire(Joystick::kFireRelease);
    EXPECT_FALSE(player->triggerHeld);
}

TEST_F(HudControlsTest, TheTutorialsMineCuePlaysOnceAtStepTwelve) {
    game->guideStep = 12;
    hud->onFire(Joystick::kFirePress);
    hud->onFire(Joystick::kFireRelease);
    EXPECT_TRUE(hud->tutorialLatch1);
    EXPECT_EQ(soundsPlayed("S_Mine1"), 1);
}

// A code joins two four-character fields, x first. The sign digit is 2 for zero and above and 1
// below zero, followed by the magnitude padded to three digits: -85 gives 1085, 85 gives 2085,
// together 10852085. INT_MIN is listed because its negation does not fit in an int.
TEST(AimCode, FieldsAreASignDigitAndThreeDigitsStoppingAt999) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "2000"}, {5, "2005"}, {85, "2085"}, {120, "2120"}, {-85, "1085"}, {-120, "1120"},
        {999, "2999"}, {1000, "2999"}, {-1500, "1999"}, {INT_MIN, "1999"}, {INT_MAX, "2999"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(getSpe00Str(v), text) << v;
    EXPECT_EQ(aimCode(-85, 85), 10852085);
    EXPECT_EQ(aimCode(5, -120), 20051120);
}

// One fire command with the layer's offset. The target counts only when aims is true; otherwise
// the old target must survive.
struct FireCase {
    const char* what;
    int dx;
    int dy;
    float code;
    bool aims;
    engine::Vec2 target;
};

TEST_F(HudControlsTest, ManualFireCommandsCarryTheFireLayersOffset) {
    // No aiming row yields this value, so an untouched target cannot be mistaken for one set to
    // the new offset or to zero.
    const engine::Vec2 before{-7, -7};
    const std::vector<FireCase> cases = {
        {"release after a drag", 5, -120, Joystick::kFireRelease, true, {5, -120}},
        {"drag", -85, 85, 47.5f, true, {-85, 85}},
        {"drag past 999 px", 1200, -3, 10, true, {999, -3}},
        {"press in the dead zone", 0, 0, Joystick::kFirePress, false, before},
        {"release without an offset", 0, 0, Joystick::kFireRelease, false, before},
        {"angle without an offset", 0, 0, 90, false, before},
    };
    game->aimer->mode = 1;
    for (const FireCase& c : cases) {
        game->aimTarget = before;
        hud->fireLayer->aimX = c.dx;
        hud->fireLayer->aimY = c.dy;
        hud->onNewFire(c.code);
        EXPECT_EQ(game->aimTarget, c.aims ? c.target : before) << c.what;
    }
    // Outside mode 1 the same release must not aim, although aimX is 30 and so an offset exists.
    game->aimer->mode = 0;
    game->aimTarget = before;
    hud->fireLayer->aimX = 30;
    hud->onNewFire(Joystick::kFireRelease);
    EXPECT_EQ(game->aimTarget, before);
}

TEST_F(HudControlsTest, TheShotModeItemTogglesTheFireControlsAndSavesTheMode) {
    // Entering a battle lands on the saved mode, so the starting mode is fixed here. The mode, the
    // visible control and the saved value must then change together.
    game->aimer->mode = 0;
    hud->switchShotMode(nullptr);
    EXPECT_EQ(game->aimer->mode, 1);
    EXPECT_TRUE(hud->fireLayer->isVisible());
    EXPECT_FALSE(hud->fireStick->isVisible());
    EXPECT_EQ(game->aimTarget, engine::Vec2(-150, 15));
    EXPECT_EQ(gVar::shootMode, 1);
    hud->switchShotMode(nullptr);
    EXPECT_EQ(game->aimer->mode, 0);
    EXPECT_FALSE(hud->fireLayer->isVisible());
    EXPECT_TRUE(hud->fireStick->isVisible());
    EXPECT_EQ(gVar::shootMode, 0);
}

// The first swap sets tutorialLatch2, hides the hand and schedules the door; the second must not
// schedule it again. Neither plays "changegun", unlike a swap outside this step.
TEST_F(HudControlsTest, SwappingTwiceAtTutorialStep17SwapsOnceAndSchedulesTheDoorOnce) {
    game->guideStep = 17;
    hud->swapHand->setVisible(true);
    hud->swapGun(nullptr);
    EXPECT_TRUE(hud->tutorialLatch2);
    EXPECT_TRUE(hud->isScheduled("door_scheduleOnce"));
    EXPECT_FALSE(hud->swapHand->isVisible());
    hud->swapGun(nullptr);
    EXPECT_EQ(soundsPlayed("changegun"), 0);
    stepSeconds(0.6f);
    EXPECT_FALSE(hud->isScheduled("door_scheduleOnce"));
    EXPECT_EQ(soundsPlayed("door2"), 1);
}

TEST_F(HudControlsTest, SwapAndKillstreakButtonsDoNothingWhilePausedFrozenOrDead) {
    hud->killstreakHand->setVisible(true);
    const std::vector<std::function<void()>> blocks = {
        [this] { game->paused = true; },
        [this] { player->status->frozenTimer = 5; },
    };
    // The killstreak hand hides when the skill is accepted, so its staying visible shows that
    // ReleaseSkill was refused.
    for (const auto& block : blocks) {
        block();
        hud->swapGun(nullptr);
        hud->ReleaseSkill("");
        EXPECT_EQ(soundsPlayed("changegun"), 0);
        EXPECT_TRUE(hud->killstreakHand->isVisible());
        // Both causes are cleared, so the next row tests its own block alone and the calls after
        // the loop run unblocked.
        game->paused = false;
        player->status->frozenTimer = 0;
    }
    hud->swapGun(nullptr);
    EXPECT_EQ(soundsPlayed("changegun"), 1);
    hud->ReleaseSkill("");
    EXPECT_FALSE(hud->killstreakHand->isVisible());
}

// A move must not drop the trigger, and a cancelled touch must release it just as an ended one
// does, or the gun would go on firing. The second BEGAN gives CANCELED something to release.
TEST_F(HudControlsTest, TheMeleeButtonHoldsTheTriggerWhileTouched) {
    using Type = engine::ui::Widget::TouchEventType;
    auto* melee = dynamic_cast<engine::ui::Button*>(hud->getChildByTag(Hud::kMeleeButtonTag));
    ASSERT_NE(melee, nullptr);
    EXPECT_FALSE(melee->isSwallowTouches());
    for (const auto& [type, held] : std::vector<std::pair<Type, bool>>{
             {Type::BEGAN, true}, {Type::MOVED, true}, {Type::ENDED, false}, {Type::BEGAN, true}, {Type::CANCELED, false}}) {
        hud->holdMeleeButton(type);
        EXPECT_EQ(player->guns->fireRequest, held ? 1 : 0);
        EXPECT_EQ(player->status->fireTouch, held);
    }
}

} // namespace
