/*
 * Checks the rules that score and end a match without playing one: the tests put fighters with
 * chosen teams, scores or lives into a bare battle, call Init, then drive the rules by hand
 * through updateScores, EnterFrame, checkEndGame or the HUD's clock. The outcome is read from the
 * battle's ended flag, the HUD's won flag, scores and clock, and the bars of the score board.
 * Fighters have to be added before Init, which sorts them into sides and also checks the scores it
 * finds. Mode, limit and stage progress are global state, so the fixture saves them before each
 * test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/NodeHoldpoint.h"
#include "battle/Score.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frontend/shell/TalkDialog.h"
#include "frontend/toolkit/NumNode.h"
#include "fighters/AI.h"

namespace {

// A bare battle layer with a HUD and fighters whose teams and scores the
// tests set directly; the first fighter is the player's.
class MatchRulesTest : public testsupport::EngineFixture {
protected:
    // The globals are saved before anything here changes them, and setMode comes last, so a test
    // that sets no mode of its own runs as "tdm" with a limit of 25.
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        useGeneratedAssets();
        savedMode_ = MatchSettings::useMode;
        savedScore_ = MatchSettings::useScore;
        savedTeams_ = MatchSettings::useTeams;
        savedStages_ = gVar::stages;
        savedStory_ = gVar::guide_story;
        gVar::stages.fill(-1);
        game_ = new Game();
        // The qualified call runs the base layer's init and bypasses any override in Game, which
        // keeps the battle bare.
        game_->engine::Layer::init();
        // The RefPtr holds a reference of its own, so this gives up the one that came with new and
        // leaves game_ as the owner.
        game_->release();
        hud_ = Hud::Create(game_.get());
        game_->hud = hud_.get();
        game_->matchRules = std::make_unique<MatchSettings>(game_.get());
        setMode("tdm", 25);
    }

    // Things go in the order in which they point at each other: the battle, which lists the
    // fighters, before the fighters, and the fighters before the records, because each fighter's
    // info points into records_.
    void TearDown() override {
        game_->units.clear();
        game_.reset();
        hud_.reset();
        fighters_.clear();
        records_.clear();
        FightLoading::clearRegistries();
        MatchSettings::useMode = savedMode_;
        MatchSettings::useScore = savedScore_;
        MatchSettings::useTeams = savedTeams_;
        gVar::stages = savedStages_;
        gVar::guide_story = savedStory_;
        EngineFixture::TearDown();
    }

    // Sets the three globals together, since useTeams has to agree with the mode. A mode outside
    // this list, even an unknown one such as "zzz", is treated as a free-for-all.
    static void setMode(const std::string& mode, int limit) {
        MatchSettings::useMode = mode;
        MatchSettings::useScore = limit;
        MatchSettings::useTeams = mode == "tdm" || mode == "tgg" || mode == "dom" || mode == "ctf" || mode == "telim";
    }

    // A fighter of the battle's list; the first one made is the player's.
    AI* addFighter(int team, int score = 0) {
        // Each record has its own heap allocation, so the pointer kept in fighter->info stays good
        // while records_ grows.
        records_.push_back(std::make_unique<UnitInfo>());
        UnitInfo& record = *records_.back();
        record.team = team;
        // The record is already in the list when its size is read, so numbering starts at 1: the
        // fighter at units[3] is "bot4" with the look "hero4".
        record.name = "bot" + std::to_string(records_.size());
        record.look = "hero" + std::to_string(records_.size());
        record.classKey = "eng";
        auto* fighter = new AI();
        fighters_.emplace_back(fighter);
        // fighters_ keeps the fighter alive from here on; the list of the battle and the sides of
        // the rules refer to the same object.
        fighter->release();
        fighter->info = &record;
        fighter->score = std::make_unique<Score>(fighter);
        fighter->team = team;
        fighter->matchScore = score;
        if (!game_->player) {
            game_->player = fighter;
            fighter->playerControlled = true;
        }
        game_->units.push_back(fighter);
        return fighter;
    }

    // Fighters of teams 1 and 2 with the given scores, the player first.
    void addSides(const std::vector<int>& team1, const std::vector<int>& team2) {
        // Team 1 fills the first places of the battle's list, so after addSides({0, 0}, {0}) the
        // mate is units[1] and the only opponent units[2]. Tests rely on these positions.
        for (int score : team1) addFighter(1, score);
        for (int score : team2) addFighter(2, score);
    }

    // Only sets the flag. Nothing ends until the rules look again, through EnterFrame or
    // updateScores.
    static void knockOut(AI* fighter) { fighter->eliminated = true; }

    MatchSettings& rules() { return *game_->matchRules; }
    Game& game() { return *game_; }
    Hud& hud() { return *hud_; }

private:
    engine::RefPtr<Game> game_;
    engine::RefPtr<Hud> hud_;
    std::vector<engine::RefPtr<AI>> fighters_;
    std::vector<std::unique_ptr<UnitInfo>> records_;
    // The global settings as they stood before the test, so that later tests in the same process
    // find them unchanged.
    std::string savedMode_;
    int savedScore_ = 0;
    bool savedTeams_ = false;
    decltype(gVar::stages) savedStages_{};
    decltype(gVar::guide_story) savedStory_{};
};

TEST_F(MatchRulesTest, ScoresBeforeInitChangeNothing) {
    // The 30 is already above the limit of 25, so the missing Init is all that keeps the match
    // open.
    addSides({30}, {0});
    rules().updateScores();
    EXPECT_FALSE(game().ended);
    EXPECT_EQ(rules().team1Total(), 0);
}

TEST_F(MatchRulesTest, InitSortsTheSidesByTeam) {
    AI* player = addFighter(1);
    AI* neutral = addFighter(0);
    AI* orange = addFighter(2);
    AI* third = addFighter(3);
    rules().Init();
    EXPECT_EQ(rules().team1(), (std::vector<AI*>{player}));
    // The fighter of team 3 lands beside team 2, while team 0 belongs to neither side and goes
    // into the separate list of fighters.
    EXPECT_EQ(rules().team2(), (std::vector<AI*>{orange, third}));
    EXPECT_EQ(rules().fighters(), (std::vector<AI*>{neutral}));
}

// One start position and what the HUD should show for it. The shown numbers are side totals capped
// at the limit of 25: {20, 6} adds up to 26 and appears as 25.
struct TeamLimitCase {
    const char* name;
    std::vector<int> team1;
    std::vector<int> team2;
    bool ended;
    bool won;
    int shownLeft;
    int shownRight;
};

class MatchRulesTeamLimitTest : public MatchRulesTest, public ::testing::WithParamInterface<TeamLimitCase> {};

// Init alone must give the result, with no score change afterwards. When both sides stand at the
// limit the player's side wins, unlike a tie on the clock, which it loses.
TEST_P(MatchRulesTeamLimitTest, ASideAtTheLimitEndsTheMatchCapped) {
    const TeamLimitCase& c = GetParam();
    addSides(c.team1, c.team2);
    rules().Init();
    EXPECT_EQ(game().ended, c.ended);
    EXPECT_EQ(hud().won, c.won);
    EXPECT_EQ(hud().leftScore, c.shownLeft);
    EXPECT_EQ(hud().rightScore, c.shownRight);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, MatchRulesTeamLimitTest,
    ::testing::Values(TeamLimitCase{"below", {10, 4}, {20}, false, false, 14, 20},
                      TeamLimitCase{"team1Over", {20, 6}, {3}, true, true, 25, 3},
                      TeamLimitCase{"bothAtLimit", {25}, {20, 5}, true, true, 25, 25},
                      TeamLimitCase{"team2Over", {2}, {30}, true, false, 2, 25}),
    [](const ::testing::TestParamInfo<TeamLimitCase>& info) { return std::string(info.param.name); });

TEST_F(MatchRulesTest, TheScoreBarShowsSharesOfTheLimit) {
    addSides({10}, {5});
    rules().Init();
    // The shares are percentages of the limit: 10 of 25 is 40 and 5 of 25 is 20.
    EXPECT_FLOAT_EQ(hud().leftScoreShare, 40);
    EXPECT_FLOAT_EQ(hud().rightScoreShare, 20);
}

TEST_F(MatchRulesTest, ALimitOfZeroShowsEmptyBars) {
    setMode("tdm", 0);
    addSides({0}, {0});
    rules().Init();
    // A score of 0 already reaches a limit of 0, so the match ends at once. The bars must still
    // read 0: a floating-point 0 / 0 would give NaN, which fails these comparisons.
    EXPECT_TRUE(game().ended);
    EXPECT_FLOAT_EQ(hud().leftScoreShare, 0);
    EXPECT_FLOAT_EQ(hud().rightScoreShare, 0);
}

TEST_F(MatchRulesTest, ABotAtTheLimitLosesAFreeForAll) {
    setMode("dm", 10);
    addFighter(0, 3);
    AI* bot = addFighter(0, 12);
    addFighter(0, 5);
    rules().Init();
    EXPECT_TRUE(game().ended);
    EXPECT_FALSE(hud().won);
    // The cap is written back to the fighter itself, 12 becoming 10, and not just to the number on
    // the HUD.
    EXPECT_EQ(bot->matchScore, 10);
    EXPECT_EQ(hud().leftScore, 3);
    EXPECT_EQ(hud().rightScore, 10);
}

TEST_F(MatchRulesTest, ThePlayerFirstInTheListWinsASharedLimit) {
    setMode("dm", 10);
    // Both fighters have reached the limit of 10 and the bot has more, but the place in the list
    // decides, not the higher score.
    addFighter(0, 10);
    addFighter(0, 11);
    rules().Init();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, TheBestBotIsShownBesideThePlayer) {
    setMode("gg", 20);
    addFighter(0, 4);
    addFighter(0, 2);
    AI* best = addFighter(0, 9);
    addFighter(0, 9);
    rules().Init();
    EXPECT_FALSE(game().ended);
    // A score set directly goes unnoticed until updateScores runs, which then looks for the best
    // bot afresh and shows 11 instead of 9.
    best->matchScore = 11;
    rules().updateScores();
    EXPECT_EQ(hud().leftScore, 4);
    EXPECT_EQ(hud().rightScore, 11);
}

TEST_F(MatchRulesTest, AFreeForAllWithoutOtherFightersIsWonAtOnce) {
    setMode("dm", 10);
    addFighter(0, 0);
    rules().Init();
    // The player has 0 of 10 points, so it is the lack of opponents that ends the match, not the
    // limit.
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
    EXPECT_EQ(hud().rightScore, 0);
}

// Scores at the moment the clock runs out; the first entry of playerSide is the player. Sides are
// compared by their sum, {6, 5} beating {10} by 11 to 10. In a free-for-all the player is measured
// against the best single opponent: 8 beats {7, 3} although those add up to 10.
struct TimeOutCase {
    const char* name;
    const char* mode;
    std::vector<int> playerSide;
    std::vector<int> others;
    bool won;
};

class MatchRulesTimeOutTest : public MatchRulesTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(MatchRulesTimeOutTest, TheClockEndsTheMatchAndATieLoses) {
    const TimeOutCase& c = GetParam();
    // A limit of 50 is above every total in the table, so only the clock can end these matches.
    setMode(c.mode, 50);
    const int ownTeam = MatchSettings::useTeams ? 1 : 0;
    const int otherTeam = MatchSettings::useTeams ? 2 : 0;
    // The mode's score: lives in "telim", the match score elsewhere.
    for (int score : c.playerSide) addFighter(ownTeam, score)->score->lives = score;
    for (int score : c.others) addFighter(otherTeam, score)->score->lives = score;
    rules().Init();
    // Having no lives does not put a fighter out: "telimTie" starts with 0 on both sides and still
    // has to be running here. Being out is the eliminated flag.
    ASSERT_FALSE(game().ended);
    rules().checkEndGame();
    EXPECT_TRUE(game().ended);
    EXPECT_EQ(hud().won, c.won);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MatchRulesTimeOutTest,
    ::testing::Values(TimeOutCase{"tdmTie", "tdm", {6, 4}, {10}, false},
                      TimeOutCase{"tdmAhead", "tdm", {6, 5}, {10}, true},
                      TimeOutCase{"ctfBehind", "ctf", {1}, {2}, false},
                      TimeOutCase{"dmTie", "dm", {7}, {7, 3}, false},
                      TimeOutCase{"dmAhead", "dm", {8}, {7, 3}, true},
                      TimeOutCase{"elimTie", "elim", {3}, {3}, false},
                      TimeOutCase{"elimAhead", "elim", {3}, {2, 1}, true},
                      TimeOutCase{"telimTie", "telim", {0, 0}, {0}, false},
                      TimeOutCase{"telimAhead", "telim", {2}, {1}, true}),
    [](const ::testing::TestParamInfo<TimeOutCase>& info) { return std::string(info.param.name); });

// ---- the match clock ----

// The HUD's clock ticks, as the battle runs it once a tick.
void runClock(Hud& hud, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) hud.EnterFrame();
}

// The clock starts at 300 and loses one every 26 ticks, and 300 * 26 = 7800. One tick earlier it
// still shows 1 and the match is open. The player's side leads 6 to 4, so time running out wins
// it.
TEST_F(MatchRulesTest, TheClockEndsTheMatchOnItsSevenThousandEightHundredthTick) {
    addSides({6}, {4});
    rules().Init();
    runClock(hud(), 7799);
    EXPECT_EQ(hud().clockSeconds, 1);
    EXPECT_FALSE(game().ended);
    runClock(hud(), 1);
    EXPECT_EQ(hud().clockSeconds, 0);
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, TheClockRunsWhilePausedButNotWhileTheBattleIsLeft) {
    addSides({0}, {0});
    rules().Init();
    game().paused = true;
    // This goes through the battle's own frame rather than runClock, because the pause belongs to
    // the battle and must not hold up the clock.
    for (int tick = 0; tick < Hud::ticksPerClockSecond; ++tick) game().EnterFrame(0);
    EXPECT_EQ(hud().clockSeconds, 299);
    game().leaving = true;
    // 100 ticks would be more than three clock seconds. Exactly one full second has passed before,
    // so clockTicks stands at 0 and any tick counted while leaving would show.
    runClock(hud(), 100);
    EXPECT_EQ(hud().clockSeconds, 299);
    EXPECT_EQ(hud().clockTicks, 0);
}

// A mode without an end rule goes on below 0 and is asked again every clock
// second.
TEST_F(MatchRulesTest, AModeTheTimeOutCannotEndKeepsTheClockGoingBelowZero) {
    setMode("zzz", 5);
    addFighter(0, 0);
    rules().Init();
    // 7800 ticks bring the clock to 0 and two more clock seconds to -2. A lone fighter does not
    // win here as he would in "dm", since the mode has no rule for it.
    runClock(hud(), 7800 + 2 * Hud::ticksPerClockSecond);
    EXPECT_FALSE(game().ended);
    EXPECT_EQ(hud().clockSeconds, -2);
}

TEST_F(MatchRulesTest, ElimEndsWhenThePlayerIsOut) {
    setMode("elim", 3);
    AI* player = addFighter(0, 3);
    addFighter(0, 3);
    rules().Init();
    rules().EnterFrame();
    // Both match scores equal the limit of 3, yet the match goes on: in "elim" it is fighters
    // being out that ends it, not the score.
    EXPECT_FALSE(game().ended);
    knockOut(player);
    rules().EnterFrame();
    EXPECT_TRUE(game().ended);
    EXPECT_FALSE(hud().won);
}

TEST_F(MatchRulesTest, ElimIsWonWhenEveryOpponentIsOut) {
    setMode("elim", 3);
    addFighter(0, 3);
    AI* first = addFighter(0, 3);
    AI* second = addFighter(0, 3);
    rules().Init();
    knockOut(first);
    rules().EnterFrame();
    EXPECT_FALSE(game().ended);
    knockOut(second);
    rules().EnterFrame();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, FightersSharingARecordAreOutOnTheirOwn) {
    setMode("elim", 3);
    AI* player = addFighter(0, 3);
    AI* opponent = addFighter(0, 3);
    // If being out were kept in the shared record, knocking out the opponent would put the player
    // out as well and the match would be lost.
    opponent->info = player->info;
    rules().Init();
    knockOut(opponent);
    rules().EnterFrame();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, ElimWithoutOpponentsIsWonAtTheFirstCheck) {
    setMode("elim", 3);
    addFighter(0, 3);
    rules().Init();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, TeamElimIsLostOnlyWhenTheWholeSideIsOut) {
    setMode("telim", 2);
    addSides({0, 0}, {0});
    rules().Init();
    // The player being out does not lose the match while his mate, units[1], still stands; in
    // "elim" the same knock-out ends it.
    knockOut(game().player);
    rules().EnterFrame();
    EXPECT_FALSE(game().ended);
    knockOut(game().units[1]);
    rules().EnterFrame();
    EXPECT_TRUE(game().ended);
    EXPECT_FALSE(hud().won);
}

TEST_F(MatchRulesTest, TeamElimIsWonWhenTheOtherSideIsOut) {
    setMode("telim", 2);
    addSides({0}, {0, 0});
    rules().Init();
    knockOut(game().units[1]);
    knockOut(game().units[2]);
    // A score change checks too, before the next tick.
    rules().updateScores();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

// The match scores stay 0 in "telim"; lives below 0 count as none.
TEST_F(MatchRulesTest, TeamElimOnTimeComparesTheLivesLeftNotTheMatchScores) {
    setMode("telim", 3);
    // By match scores the player's side would lose 0 to 10. By lives it wins 2 to 1, the -4
    // counting as 0.
    addSides({0}, {5, 5});
    game().units[0]->score->lives = 2;
    game().units[1]->score->lives = 1;
    game().units[2]->score->lives = -4;
    rules().Init();
    rules().checkEndGame();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, HeldPointsCreditTheirCapturerEvery90Ticks) {
    setMode("dom", 100);
    addSides({0}, {0});
    AI* blue = game().player;
    AI* orange = game().units[1];
    auto* held = new NodeHoldpoint();
    auto* neutral = new NodeHoldpoint();
    FightLoading::holdpoints = {held, neutral};
    // The registry holds its own references by now. Releasing before the assignment would have
    // destroyed both points.
    held->release();
    neutral->release();
    held->owner = 2;
    held->capturer = orange;
    // This point has a capturer but is given no owner, and must earn nothing: the owner decides
    // whether a point pays, the capturer who is paid.
    neutral->capturer = blue;
    rules().Init();
    // Counting from 1 stops one frame short of the interval, after 89 frames, so the single
    // EnterFrame further down is the 90th and brings the first credit.
    for (int tick = 1; tick < MatchSettings::holdCreditTicks; ++tick) rules().EnterFrame();
    EXPECT_EQ(orange->matchScore, 0);
    rules().EnterFrame();
    EXPECT_EQ(orange->matchScore, 1);
    EXPECT_EQ(hud().rightScore, 1);
    EXPECT_EQ(blue->matchScore, 0);
    // Retaken by the other side: the new capturer earns from then on.
    held->owner = 1;
    held->capturer = blue;
    for (int tick = 0; tick < MatchSettings::holdCreditTicks; ++tick) rules().EnterFrame();
    EXPECT_EQ(orange->matchScore, 1);
    EXPECT_EQ(blue->matchScore, 1);
    EXPECT_EQ(hud().leftScore, 1);
}

TEST_F(MatchRulesTest, HeldPointsEarnNothingOutsideDom) {
    setMode("tdm", 100);
    addSides({0}, {0});
    auto* held = new NodeHoldpoint();
    FightLoading::holdpoints = {held};
    held->release();
    held->owner = 2;
    // The point is held just as in the "dom" test and the full 90 frames are run, so only the mode
    // can withhold the credit.
    held->capturer = game().units[1];
    rules().Init();
    for (int tick = 0; tick < MatchSettings::holdCreditTicks; ++tick) rules().EnterFrame();
    EXPECT_EQ(game().units[1]->matchScore, 0);
}

struct TintCase {
    const char* key;
    engine::Color3B colour;
};

TEST_F(MatchRulesTest, BoardTintsByKey) {
    // A colour that none of the known keys gives, so a sprite left alone by an unknown key such as
    // "team3_ai" can be told from a tinted one.
    const engine::Color3B untouched{1, 2, 3};
    for (const TintCase& c : {TintCase{"team1_player", {0, 153, 255}}, TintCase{"team1_ai", {38, 228, 229}},
                              TintCase{"team2_ai", {229, 152, 38}}, TintCase{"team2_player", {255, 102, 0}},
                              TintCase{"ffa_player", {255, 204, 0}}, TintCase{"ffa_ai", {229, 229, 229}},
                              TintCase{"team3_ai", untouched}, TintCase{"", untouched}}) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setColor(untouched);
        MatchSettings::setColor(sprite, c.key);
        EXPECT_EQ(sprite->getColor(), c.colour) << c.key;
    }
}

// The board's bars in the order they were added.
std::vector<engine::Sprite*> boardBars(engine::Node& board) {
    // Children of other types are passed over, so the indices used by the tests count bars alone.
    std::vector<engine::Sprite*> bars;
    for (engine::Node* child : board.getChildren())
        if (auto* bar = dynamic_cast<engine::Sprite*>(child)) bars.push_back(bar);
    return bars;
}

// The numbers in the order they were added to the bar: score, kills and deaths on a fighter's row,
// the side's total alone on a header.
std::vector<int> barNumbers(engine::Sprite& bar) {
    std::vector<int> numbers;
    for (engine::Node* child : bar.getChildren())
        if (auto* number = dynamic_cast<NumNode*>(child)) numbers.push_back(number->getNum());
    return numbers;
}

// The white text of a bar: the second label.
std::string barText(engine::Sprite& bar) {
    std::vector<engine::Label*> labels;
    for (engine::Node* child : bar.getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    // A bar without exactly two labels gives "?", so a changed layout fails the text comparison
    // instead of reading past the list.
    return labels.size() == 2 ? labels[1]->getString() : "?";
}

TEST_F(MatchRulesTest, TheBoardOfTwoASideHasSixBars28Apart) {
    addSides({3, 8}, {20, 30});
    rules().Init();
    ASSERT_TRUE(game().ended);
    // units[3] is the orange fighter with 30 points. His kills and deaths differ from each other
    // and from his score, so swapped columns would show up.
    game().units[3]->score->kills = 7;
    game().units[3]->score->deaths = 2;
    engine::Node* board = engine::Node::create();
    rules().showScores(board, 40, 300);
    EXPECT_EQ(MatchSettings::barX, 40);
    const std::vector<engine::Sprite*> bars = boardBars(*board);
    // Two headers and four fighters. The first bar sits at y 300 and the sixth at 300 - 28 * 5 =
    // 160.
    ASSERT_EQ(bars.size(), 6u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_FLOAT_EQ(bars[i]->getPositionX(), 40);
        EXPECT_FLOAT_EQ(bars[i]->getPositionY(), 300 - 28 * static_cast<float>(i));
        EXPECT_EQ(bars[i]->getLocalZOrder(), MatchSettings::scoreBarZOrder);
    }
    // The leading side first, its total capped; rows by score.
    EXPECT_EQ(barText(*bars[0]), "Orange Team");
    EXPECT_EQ(barNumbers(*bars[0]), (std::vector<int>{25}));
    EXPECT_EQ(bars[0]->getColor(), (engine::Color3B{255, 102, 0}));
    EXPECT_EQ(barText(*bars[1]), "bot4");
    EXPECT_EQ(barNumbers(*bars[1]), (std::vector<int>{30, 7, 2}));
    EXPECT_EQ(bars[1]->getColor(), (engine::Color3B{229, 152, 38}));
    EXPECT_EQ(barNumbers(*bars[2]), (std::vector<int>{20, 0, 0}));
    EXPECT_EQ(barText(*bars[3]), "Blue Team");
    EXPECT_EQ(barNumbers(*bars[3]), (std::vector<int>{11}));
    EXPECT_EQ(bars[3]->getColor(), (engine::Color3B{0, 153, 255}));
    // The player's own side by hero name.
    EXPECT_EQ(barText(*bars[4]), "Bram");
    // The look "hero1" reads as Ada and "hero2" as Bram, so the mate with 8 points stands above
    // the player with 3.
    EXPECT_EQ(barText(*bars[5]), "Ada");
    EXPECT_EQ(bars[4]->getColor(), (engine::Color3B{38, 228, 229}));
    EXPECT_EQ(barNumbers(*bars[4])[0], 8);
    EXPECT_EQ(bars[5]->getColor(), (engine::Color3B{0, 153, 255}));
    EXPECT_EQ(barNumbers(*bars[5])[0], 3);
}

TEST_F(MatchRulesTest, TheBoardLeadsWithBlueOnATieAndSkipsFightersOut) {
    setMode("telim", 3);
    addSides({0, 0}, {0, 0});
    rules().Init();
    knockOut(game().units[2]);
    engine::Node* board = engine::Node::create();
    rules().showScores(board, 0, 200);
    const std::vector<engine::Sprite*> bars = boardBars(*board);
    // Two headers, both blue fighters and one orange. The fighter who is out leaves no gap: "bot4"
    // moves up to the fifth place, at y 200 - 112 = 88.
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_EQ(barText(*bars[0]), "Blue Team");
    EXPECT_EQ(barText(*bars[3]), "Orange Team");
    EXPECT_EQ(barText(*bars[4]), "bot4");
    EXPECT_FLOAT_EQ(bars[4]->getPositionY(), 200 - 28 * 4);
}

TEST_F(MatchRulesTest, AFreeForAllBoardHasNoHeaders) {
    setMode("dm", 20);
    addFighter(0, 2);
    addFighter(0, 5);
    addFighter(0, 4);
    rules().Init();
    engine::Node* board = engine::Node::create();
    rules().showScores(board, 10, 100);
    const std::vector<engine::Sprite*> bars = boardBars(*board);
    ASSERT_EQ(bars.size(), 3u);
    // Everybody is on the player's team 0: every row by hero name.
    EXPECT_EQ(barText(*bars[0]), "Bram");
    EXPECT_EQ(barText(*bars[2]), "Ada");
    EXPECT_EQ(barNumbers(*bars[0])[0], 5);
    EXPECT_EQ(barNumbers(*bars[1])[0], 4);
    EXPECT_EQ(barNumbers(*bars[2])[0], 2);
    EXPECT_EQ(bars[0]->getColor(), (engine::Color3B{229, 229, 229}));
    EXPECT_EQ(bars[2]->getColor(), (engine::Color3B{255, 204, 0}));
    // The board's order leaves the rules' walk alone: the player stays first.
    for (AI* fighter : game().units) fighter->matchScore = 20;
    // All three now stand at the limit of 20, so whoever comes first in the walk takes the match.
    // Had showScores sorted the rules' own list, the bot that led with 5 would come first and the
    // player would lose.
    rules().updateScores();
    EXPECT_TRUE(game().ended);
    EXPECT_TRUE(hud().won);
}

TEST_F(MatchRulesTest, OrangeFlagsBringTheTwoStorySpeeches) {
    // With a limit of 3, the one and two orange flags set below leave the match running.
    setMode("ctf", 3);
    for (int stage = 0; stage < 7; ++stage) gVar::stages[static_cast<std::size_t>(stage)] = 0;
    gVar::guide_story[19] = 3;
    addSides({0, 0}, {0});
    // The look follows from the order of adding, so this stops the test at once if that numbering
    // changes.
    ASSERT_EQ(game().units[1]->info->look, "hero2");
    rules().Init();
    EXPECT_EQ(game().guideStep, 0);
    game().units[2]->matchScore = 1;
    rules().updateScores();
    EXPECT_EQ(game().guideStep, 1);
    EXPECT_FALSE(game().speechAllowed);
    int speeches = 0;
    // The dialogs are looked for among the scene's direct children, not inside the battle.
    for (engine::Node* child : scene->getChildren())
        if (auto* talk = dynamic_cast<TalkDialog*>(child)) {
            ++speeches;
            EXPECT_EQ(talk->textKey, "girl_ctf1");
            EXPECT_EQ(talk->getAnchorPoint(), engine::Vec2(0, 0));
        }
    EXPECT_EQ(speeches, 1);
    // The second needs more than three lost flag matches before.
    game().units[2]->matchScore = 2;
    // Two orange flags with the story count still at 3 bring nothing. Raised to 4, the same score
    // brings the second speech on the next call, without another flag.
    rules().updateScores();
    EXPECT_EQ(game().guideStep, 1);
    gVar::guide_story[19] = 4;
    // The first speech turned this off, so the test turns it on again by hand before asking for
    // the second.
    game().speechAllowed = true;
    rules().updateScores();
    EXPECT_EQ(game().guideStep, 2);
    // The first dialog may still hang in the scene, so this counts by text key and not by dialogs.
    int secondSpeeches = 0;
    for (engine::Node* child : scene->getChildren())
        if (auto* talk = dynamic_cast<TalkDialog*>(child)) secondSpeeches += talk->textKey == "girl_ctf2" ? 1 : 0;
    EXPECT_EQ(secondSpeeches, 1);
}

} // namespace
