/*
 * Checks what the HUD shows: where its elements sit, which texts and bar shares its setters
 * produce, how its tick drives the clock, the overlay and the respawn digit, and which music and
 * controls a battle starts with. Tests set fields or call a setter, then read labels and bars
 * back. Ticks are run by hand, so their counts are exact. Saved settings must be set before
 * enterBattle, because entering reads them. The layout tables find elements by child index, so
 * adding or reordering children shifts their rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle/Aimer.h"
#include "battle/JoyFireLayer.h"
#include "battle/Joystick.h"
#include "battle/MatchSettings.h"
#include "battle/Radar.h"
#include "content/Stats_Guns.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "frontend/toolkit/NumNode.h"

namespace {

class HudTest : public testsupport::HudFixture {
protected:
    // Leaves enterBattle to each test, since some must first choose the teams or the saved shoot
    // mode.
    void SetUp() override {
        HudFixture::SetUp();
        // One open stage: the first-stage pointer is shown.
        gVar::stages.fill(-1);
        // The layout test relies on this: the pointer is the last row of its table, and the
        // table's size must equal the HUD's child count.
        gVar::stages[0] = 0;
    }

    engine::Node* child(int index) const { return hud->getChildren().at(static_cast<std::size_t>(index)); }
};

// The expected transform of one child, found by its index. Positions are relative to the parent,
// so the same type serves the nested tables. A scaleX of -1 mirrors the node, as with the two move
// hands.
struct Placement {
    const char* what;
    int child;
    float x;
    float y;
    float scaleX;
    float scaleY;
    float rotation;
};

// The HUD's own children in the order they are made; W = 854, H = 480,
// the killstreak column K = 589.
const std::vector<Placement> kHudLayout = {
    {"low-health overlay", 0, 427, 240, 1, 1, 0},
    {"respawn digit", 1, 427, 60, 1, 1, 0},
    {"move stick", 2, 100, 100, 1, 1, 0},
    {"move hand 1", 3, 245, 100, -1, 1, 0},
    {"move hand 2", 4, 225, 31, -1, 1, 0},
    {"fire hand", 5, 639, 100, 1, 1, 0},
    {"fire stick", 6, 734, 100, 1, 1, 0},
    {"fire layer", 7, 754, 100, 1, 1, 0},
    {"shot-mode menu", 8, 814, 340, 1, 1, 0},
    {"melee button", 9, 704, 132, 0.9f, 0.9f, 0},
    {"swap hand", 10, 60, 310, 1, 1, 90},
    {"swap button", 11, 60, 240, 0.8f, 0.8f, 0},
    {"killstreak hand", 12, 589, 130, 1, 1, 90},
    {"killstreak button", 13, 589, 49, 0.8f, 0.8f, 0},
    {"killstreak progress", 14, 565, 25, 0.8f, 0.8f, 0},
    {"killstreak icon", 15, 564, 27, 0.8f, 0.8f, 0},
    {"killstreak cost", 16, 609, 29, 0.8f, 0.8f, 0},
    {"streak points", 17, 589, 29, 0.8f, 0.8f, 0},
    {"separator", 18, 599, 29, 0.8f, 0.8f, 0},
    {"jump hand", 19, 708, 240, 1, 1, 0},
    {"jump button", 20, 794, 240, 0.9f, 0.9f, 0},
    {"head frame", 21, 5, 414, 1, 1, 0},
    {"pause button", 22, 839, 460, 1, 1, 0},
    {"level number", 23, 8, 447, 0.8f, 0.8f, 0},
    {"radar", 24, 700, 384, 1, 1, 0},
    {"score bar", 25, 427, 460, 1, 1.1f, 0},
    {"clock label", 26, 427, 435, 1, 1, 0},
    {"first-stage hand", 27, 554, 30, 1, 1, 0},
};

// The head frame's children.
const std::vector<Placement> kHeadLayout = {
    {"mode name", 0, 19, 35, 1, 1, 0},  {"class icon", 1, 10, 5, 0.6f, 0.6f, 0}, {"armour bar", 2, 41, 26, 1, 1, 0},
    {"health bar", 3, 41, 26, 1, 1, 0}, {"ammo bar", 4, 41, 0, 1, 1, 0},         {"armour frame", 5, 0, 0, 1, 1, 0},
    {"health frame", 6, 0, 0, 1, 1, 0},
};

// The score bar's children.
const std::vector<Placement> kScoreBarLayout = {
    {"mode picture", 0, 75.5f, 10.5f, 0.384f, 0.28f, 0},
    {"left bar", 1, 30, 10, 1, 0.9f, 0},
    {"right bar", 2, 120, 10, 1, 0.9f, 0},
};

// Accepts more children than rows, so a caller that needs the exact count must check it itself. A
// failed ASSERT leaves this helper before a missing child is read, but the calling test carries
// on.
void expectLayout(const engine::Node& parent, const std::vector<Placement>& layout) {
    ASSERT_GE(parent.getChildrenCount(), layout.size());
    for (const Placement& p : layout) {
        const engine::Node& node = *parent.getChildren().at(static_cast<std::size_t>(p.child));
        EXPECT_FLOAT_EQ(node.getPositionX(), p.x) << p.what;
        EXPECT_FLOAT_EQ(node.getPositionY(), p.y) << p.what;
        EXPECT_FLOAT_EQ(node.getScaleX(), p.scaleX) << p.what;
        EXPECT_FLOAT_EQ(node.getScaleY(), p.scaleY) << p.what;
        EXPECT_FLOAT_EQ(node.getRotation(), p.rotation) << p.what;
    }
}

TEST_F(HudTest, TheLayoutOnAn854By480WindowPlacesEveryElement) {
    enterBattle();
    // The table holds for this width only: the centred elements stand at 854 / 2 = 427, and the
    // fire stick at 734 is 120 from the right edge.
    ASSERT_FLOAT_EQ(engine::Director::getInstance()->getWinSize().width, 854);
    ASSERT_EQ(hud->getChildrenCount(), kHudLayout.size());
    expectLayout(*hud, kHudLayout);
    expectLayout(*child(21), kHeadLayout);
    expectLayout(*child(25), kScoreBarLayout);

    // Ties indexes to the pointers and tags that other code uses, so a different node at the right
    // place does not pass.
    EXPECT_EQ(child(24), static_cast<engine::Node*>(game->radar));
    EXPECT_EQ(child(26), static_cast<engine::Node*>(hud->clockLabel));
    EXPECT_EQ(child(9), hud->getChildByTag(Hud::kMeleeButtonTag));
    EXPECT_EQ(child(27), hud->getChildByTag(Hud::kFirstStageHandTag));
    // These nodes are placed by their lower-left corner, so their table positions are corners and
    // not centres.
    for (int anchoredAtCorner : {14, 15, 16, 17, 18, 21, 23, 24, 27})
        EXPECT_EQ(child(anchoredAtCorner)->getAnchorPoint(), engine::Vec2(0, 0)) << anchoredAtCorner;
    // Hidden from the start: the overlay, the digit, the melee button and the six hands.
    for (int hidden : {0, 1, 3, 4, 5, 9, 10, 12, 19}) EXPECT_FALSE(child(hidden)->isVisible()) << hidden;
}

// Each text lies half a unit left of and below its black shadow, as 19.5, 3.5 over 20, 4. Moving
// one of a pair means moving the other.
TEST_F(HudTest, TheValueLabelsSitOnTheirBarsAsShadowAndText) {
    enterBattle();
    struct LabelPlace {
        engine::Label* label;
        float x;
        float y;
        engine::Color3B colour;
    };
    const std::vector<LabelPlace> places = {
        {hud->armourShadowLabel, 20, 4, engine::Color3B::BLACK},   {hud->armourLabel, 19.5f, 3.5f, engine::Color3B::WHITE},
        {hud->healthShadowLabel, 20, 4, engine::Color3B::BLACK},   {hud->healthLabel, 19.5f, 3.5f, engine::Color3B::WHITE},
        {hud->clipShadowLabel, 20, 5, engine::Color3B::BLACK},     {hud->clipLabel, 19.5f, 4.5f, engine::Color3B::WHITE},
        {hud->reserveShadowLabel, 40, 5, engine::Color3B::BLACK},  {hud->reserveLabel, 39.5f, 4.5f, engine::Color3B::WHITE},
        {hud->leftScoreShadowLabel, 12, 0, engine::Color3B::BLACK}, {hud->leftScoreLabel, 11.5f, -0.5f, engine::Color3B::WHITE},
    };
    for (const LabelPlace& p : places) {
        ASSERT_NE(p.label, nullptr);
        EXPECT_FLOAT_EQ(p.label->getPositionX(), p.x);
        EXPECT_FLOAT_EQ(p.label->getPositionY(), p.y);
        EXPECT_EQ(p.label->getColor(), p.colour);
        EXPECT_EQ(p.label->getSystemFontName(), "Arial");
        EXPECT_FLOAT_EQ(p.label->getSystemFontSize(), 13);
    }
    // Label positions only mean something within their parent, so the bar that carries them is
    // checked too.
    EXPECT_EQ(hud->clipLabel->getParent(), hud->ammoBar);
    EXPECT_EQ(hud->reserveLabel->getParent(), hud->ammoBar);
    EXPECT_FLOAT_EQ(hud->clockLabel->getTTFConfig().fontSize, 14);
    // The clock stays blank until its first second has been counted off.
    EXPECT_EQ(hud->clockLabel->getString(), "");
}

// A clock second is 26 ticks: 25 leave 300 and a blank label, the 26th gives 299. The ticks go
// through the game, whose own tick stays 0, so a pause stops the battle but not the clock.
TEST_F(HudTest, TwentySixPausedTicksCostOneClockSecond) {
    enterBattle();
    game->paused = true;
    for (int i = 0; i < 25; ++i) game->EnterFrame(0);
    EXPECT_EQ(hud->clockSeconds, 300);
    EXPECT_EQ(hud->clockLabel->getString(), "");
    game->EnterFrame(0);
    EXPECT_EQ(hud->clockSeconds, 299);
    EXPECT_EQ(hud->clockLabel->getString(), "04:59");
    EXPECT_EQ(game->tick, 0);
}

// 300 seconds of 26 ticks make 7800. After 7799 ticks 299 seconds are gone, 7774 ticks, with 25
// ticks left over, so one second still shows. The match ends on the same tick that brings the
// clock to zero.
TEST_F(HudTest, TheClockRunsOutAfter7800TicksAndEndsTheMatch) {
    enterBattle();
    hudTicks(7799);
    EXPECT_EQ(hud->clockSeconds, 1);
    EXPECT_EQ(hud->clockLabel->getString(), "00:01");
    EXPECT_FALSE(game->ended);
    hudTicks(1);
    EXPECT_EQ(hud->clockSeconds, 0);
    EXPECT_EQ(hud->clockLabel->getString(), "00:00");
    EXPECT_TRUE(game->ended);
}

// 100 ticks would otherwise cost three seconds. clockTicks stays 0 as well, so no part of a second
// builds up meanwhile.
TEST_F(HudTest, TheClockStandsWhileTheBattleIsBeingLeft) {
    enterBattle();
    game->leaving = true;
    hudTicks(100);
    EXPECT_EQ(hud->clockSeconds, 300);
    EXPECT_EQ(hud->clockTicks, 0);
}

// Division and remainder both cut toward zero, so -61 splits into -1 and -1. Any part below 10
// gets a leading zero, negative ones included, which gives "0-1:0-1".
TEST(HudClockText, MinutesAndSecondsArePaddedAndNegativeCountsKeepTheirSigns) {
    const std::vector<std::pair<int, std::string>> cases = {
        {300, "05:00"}, {299, "04:59"}, {61, "01:01"}, {9, "00:09"}, {0, "00:00"}, {-1, "00:0-1"}, {-61, "0-1:0-1"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Hud::clockText(seconds), text) << seconds;
}

// A gun's ammunition state with the two texts and the bar percentage it must produce. The clip is
// a float because it can hold part of a round.
struct AmmoCase {
    const char* what;
    bool noAmmo;
    bool endlessReserve;
    float clip;
    int clipSize;
    int reserve;
    std::string clipText;
    std::string reserveText;
    float bar;
};

// The clip text rounds up while the bar keeps the fraction: 4.2 of 10 reads "5" at 42 percent.
// noAmmo overrides the counts and fills the bar. An endless reserve hides only the reserve count,
// so 6 of 12 still gives 50. A clip size of 0 gives an empty bar instead of a division by zero.
TEST_F(HudTest, ClipAndReserveTexts) {
    const std::vector<AmmoCase> cases = {
        {"no ammunition", true, false, 5, 10, 5, "-", "---", 100},
        {"empty clip", false, false, 0, 10, 7, "0", "007", 0},
        {"part clip rounds up", false, false, 4.2f, 10, 42, "5", "042", 42},
        {"three-digit reserve", false, false, 10, 10, 125, "10", "125", 100},
        {"endless reserve", false, true, 6, 12, 0, "6", "---", 50},
        {"no clip size", false, false, 3, 0, 3, "3", "003", 0},
    };
    enterBattle();
    for (const AmmoCase& c : cases) {
        Stats_Guns gun;
        gun.noAmmo = c.noAmmo;
        gun.endlessReserve = c.endlessReserve;
        gun.clipAmmo = c.clip;
        gun.clipSize = c.clipSize;
        gun.reserveAmmo = c.reserve;
        hud->setAmmoCount(&gun);
        EXPECT_EQ(hud->clipLabel->getString(), c.clipText) << c.what;
        EXPECT_EQ(hud->clipShadowLabel->getString(), c.clipText) << c.what;
        EXPECT_EQ(hud->reserveLabel->getString(), c.reserveText) << c.what;
        EXPECT_EQ(hud->reserveShadowLabel->getString(), c.reserveText) << c.what;
        EXPECT_FLOAT_EQ(hud->ammoBar->getPercentage(), c.bar) << c.what;
    }
}

// The labels do not exist until the HUD has entered, so both setters must cope with null ones. The
// score is still stored, here 3, although nothing can show it yet.
TEST_F(HudTest, AmmunitionBeforeTheHudHasEnteredChangesNothing) {
    Hud* loose = Hud::Create(nullptr);
    Stats_Guns gun;
    loose->setAmmoCount(&gun);
    loose->setScoreBar(1, 3, 2, 4);
    EXPECT_EQ(loose->clipLabel, nullptr);
    EXPECT_EQ(loose->leftScore, 3);
}

// Each bar is the score's share of useScore: 5 of 20 is 25 percent and 12 of 20 is 60.
TEST_F(HudTest, TheScoreBarShowsBothScoresAndTheirSharesAndALimitOfZeroShowsEmptyBars) {
    enterBattle();
    MatchSettings::useScore = 20;
    hud->setScoreBar(1, 5, 2, 12);
    EXPECT_EQ(hud->leftScoreLabel->getString(), "5");
    EXPECT_EQ(hud->leftScoreShadowLabel->getString(), "5");
    EXPECT_EQ(hud->rightScoreLabel->getString(), "12");
    EXPECT_FLOAT_EQ(hud->leftScoreBar->getPercentage(), 25);
    EXPECT_FLOAT_EQ(hud->rightScoreBar->getPercentage(), 60);
    MatchSettings::useScore = 0;
    // The limit is read when the scores are set, so the call is repeated after changing it.
    hud->setScoreBar(1, 5, 2, 12);
    EXPECT_FLOAT_EQ(hud->leftScoreBar->getPercentage(), 0);
    EXPECT_FLOAT_EQ(hud->rightScoreBar->getPercentage(), 0);
}

// The limit is inclusive: 30 of 100 shows the overlay and 31 does not. A maximum of 0 shows it
// whatever the health, here 50.
TEST_F(HudTest, TheLowHealthOverlayShowsAtThirtyPercentOrLessAndWithoutAMaximum) {
    enterBattle();
    struct HealthCase {
        float health;
        float max;
        bool shown;
    };
    for (const HealthCase& c : {HealthCase{31, 100, false}, HealthCase{30, 100, true}, HealthCase{0, 100, true},
                                HealthCase{50, 0, true}}) {
        player->status->health = c.health;
        player->status->maxHealth = c.max;
        // The tick compares the values and sets the visibility, so changing the status alone is
        // not enough.
        hudTicks(1);
        EXPECT_EQ(hud->lowHealthOverlay->isVisible(), c.shown) << c.health << "/" << c.max;
    }
    hud->setbloodyscreen();
    EXPECT_EQ(hud->lowHealthOverlay->getOpacity(), 100);
}

// Texts round up and bars round down to whole percents. Armour of 0.2 out of 50 reads "1" over an
// empty bar and still counts as left; health of 42.2 reads "43" at 42 percent. The health values
// are updated even while their bar is hidden.
TEST_F(HudTest, TheHeadPanelShowsArmourWhileAnyIsLeftElseHealth) {
    enterBattle();
    hud->showHealth(42.2f, 100, 0.2f, 50);
    EXPECT_TRUE(hud->armourBar->isVisible());
    EXPECT_TRUE(hud->armourFrame->isVisible());
    EXPECT_FALSE(hud->healthBar->isVisible());
    EXPECT_FALSE(hud->healthFrame->isVisible());
    EXPECT_EQ(hud->healthLabel->getString(), "43");
    EXPECT_EQ(hud->armourShadowLabel->getString(), "1");
    EXPECT_FLOAT_EQ(hud->healthBar->getPercentage(), 42);
    EXPECT_FLOAT_EQ(hud->armourBar->getPercentage(), 0);

    // With no armour the health side returns, and a maximum of 0 gives an empty bar rather than a
    // division by zero.
    hud->showHealth(10, 0, 0, 0);
    EXPECT_FALSE(hud->armourBar->isVisible());
    EXPECT_TRUE(hud->healthFrame->isVisible());
    EXPECT_FLOAT_EQ(hud->healthBar->getPercentage(), 0);
}

TEST_F(HudTest, TheStreakCounterShowsPointsTowardTheCost) {
    enterBattle();
    hud->showStreak(3, 6);
    EXPECT_EQ(hud->streakPoints->getNum(), 3);
    EXPECT_FLOAT_EQ(hud->killstreakProgress->getPercentage(), 50);
    // A cost of 0 counts as reached and fills the bar, the reverse of a score limit of 0, which
    // empties its bars.
    hud->showStreak(2, 0);
    EXPECT_FLOAT_EQ(hud->killstreakProgress->getPercentage(), 100);
}

// The countdown of 90 is 1 after 89 HUD ticks; the next one hides the digit.
TEST_F(HudTest, ARespawnDigitThatIsNotRenewedHidesOnTheNinetiethTick) {
    enterBattle();
    hud->setRespawnText("2");
    EXPECT_TRUE(hud->respawnDigit->isVisible());
    // The text passed in becomes part of the frame name, so "2" selects respawn2.png.
    EXPECT_EQ(hud->respawnFrame, "respawn2.png");
    hudTicks(89);
    EXPECT_EQ(hud->respawnCountdown, 1);
    EXPECT_TRUE(hud->respawnDigit->isVisible());
    hudTicks(1);
    EXPECT_FALSE(hud->respawnDigit->isVisible());
    // The frame name is cleared together with the digit, so it never names a picture that is no
    // longer shown.
    EXPECT_EQ(hud->respawnFrame, "");
}

// The player and its teammate get a colour each. The other side, the unit with team 0 and a null
// unit share the third, so callers may pass null.
TEST_F(HudTest, UnitColoursTellThePlayerItsSideAndTheRest) {
    enterBattle({1, 1, 2, 0});
    EXPECT_EQ(hud->getUnitColour(game->units[0]), 0x99CCFFu);
    EXPECT_EQ(hud->getUnitColour(game->units[1]), 0x6699FFu);
    EXPECT_EQ(hud->getUnitColour(game->units[2]), 0xFF6600u);
    EXPECT_EQ(hud->getUnitColour(game->units[3]), 0xFF6600u);
    EXPECT_EQ(hud->getUnitColour(nullptr), 0xFF6600u);
}

// The street map picks its track by difficulty 1 to 3, and a value outside that, here 7, falls
// back to the track for 1. The caves maps give one track for 2 and 3.
TEST(HudMusic, MusicByMapAndDifficulty) {
    struct MusicCase {
        const char* map;
        int difficulty;
        const char* track;
    };
    const std::vector<MusicCase> cases = {
        {"street", 1, "M_QiangHuo"}, {"street", 2, "M_QiangHuo2"}, {"street", 3, "M_Sun"},
        {"street", 7, "M_QiangHuo"}, {"canyon", 1, "M_Action"},    {"caves", 2, "M_Rush"},
        {"cavesb", 3, "M_Rush"},     {"construction", 1, "M_Rage"}, {"cqc", 1, "M_Epic"},
        {"frigate", 1, "M_CuanYunStore"}, {"forest", 1, "M_Speed"}, {"gorge", 1, "M_HuoXian"},
        {"junkyard", 1, "M_French"}, {"temple", 1, "M_Rocket"},     {"volcano", 1, "M_French"},
    };
    for (const MusicCase& c : cases) EXPECT_EQ(Hud::musicOf(c.map, c.difficulty), c.track) << c.map << c.difficulty;
}

// The saved mode is set first because entering applies it. It must still be 1 afterwards:
// switching the shot mode also saves it, so landing on a mode must not flip the stored value.
TEST_F(HudTest, EnteringStartsTheMapsMusicAndLandsOnTheSavedShootMode) {
    gVar::shootMode = 1;
    enterBattle();
    EXPECT_EQ(SH::playingMusic, "M_Rage");
    EXPECT_EQ(game->aimer->mode, 1);
    EXPECT_TRUE(hud->fireLayer->isVisible());
    EXPECT_FALSE(hud->fireStick->isVisible());
    EXPECT_EQ(gVar::shootMode, 1);
}

// The saved mode is static, so it is set to 0 here instead of relying on what another test left.
// In this mode the fire stick shows and the fire layer is hidden.
TEST_F(HudTest, TheSticksAreSetUpAsTheirControlsNeed) {
    gVar::shootMode = 0;
    enterBattle();
    EXPECT_FLOAT_EQ(hud->moveStick->knobRadius, 120);
    EXPECT_FLOAT_EQ(hud->moveStick->deadZoneRadius, 30);
    EXPECT_FALSE(hud->moveStick->fireButtonMode);
    EXPECT_FLOAT_EQ(hud->fireStick->knobRadius, 100);
    EXPECT_TRUE(hud->fireStick->fireButtonMode);
    EXPECT_FALSE(hud->fireStick->ring->isVisible());
    EXPECT_TRUE(hud->fireStick->isVisible());
    EXPECT_FLOAT_EQ(hud->fireLayer->deadZoneRadius, 20);
    EXPECT_FALSE(hud->fireLayer->ring->isVisible());
    EXPECT_FALSE(hud->fireLayer->isVisible());
}

} // namespace
