/*
 * Keeps the score of a running battle, decides when it ends and who wins, and draws the score
 * board. Init sorts the fighters into sides and opens the gate for the rules; after that
 * EnterFrame and updateScores choose their rule by the mode's family, and checkEndGame settles the
 * match when the clock runs out. The side lists keep the battle's order, while the board works on
 * sorted copies. Team totals are recomputed from the fighters' match scores whenever they are
 * needed, so a capped total lasts only until the next sum.
 */
#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/NodeHoldpoint.h"
#include "battle/Score.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fighters/AI.h"
#include "frontend/shell/TalkDialog.h"
#include "frontend/toolkit/NumNode.h"

int MatchSettings::barX = 0;

namespace {

struct BoardTint {
    std::string_view key;
    engine::Color3B colour;
};

// The keys have to match the ones addScoreBar and showScores build; setColor leaves a sprite
// untinted when no key fits.
constexpr std::array<BoardTint, 6> kBoardTints{{
    {"team1_player", {0, 153, 255}},
    {"team1_ai", {38, 228, 229}},
    {"team2_ai", {229, 152, 38}},
    {"team2_player", {255, 102, 0}},
    {"ffa_player", {255, 204, 0}},
    {"ffa_ai", {229, 229, 229}},
}};

constexpr engine::Color3B kClassIconTint{207, 183, 183};

// Flag speeches come only in the early stages.
constexpr int kFlagSpeechStages = 7;
constexpr int kLostFlagMatchesStory = 19;
constexpr float kSpeechSeconds = 10;

bool isOut(const AI* fighter) { return fighter->eliminated; }

// An empty list counts as out, because all_of is true for no elements.
bool allOut(const std::vector<AI*>& list) { return std::all_of(list.begin(), list.end(), isOut); }

template <class Value>
int sumOf(const std::vector<AI*>& list, Value value) {
    int total = 0;
    for (const AI* fighter : list) total += value(*fighter);
    return total;
}

int totalScore(const std::vector<AI*>& list) {
    return sumOf(list, [](const AI& fighter) { return fighter.matchScore; });
}

int livesLeft(const std::vector<AI*>& list) {
    // Lives below zero count as none, so fighters with 2 and -1 give their side 2 and not 1.
    return sumOf(list, [](const AI& fighter) { return std::max(fighter.score->lives, 0); });
}

// The board's order; the rules keep walking the sides in the battle's order,
// so the player stays first at a shared limit.
std::vector<AI*> byScore(std::vector<AI*> list) {
    // Fighters with equal scores keep the battle's order. The list is a copy, so the caller's side
    // is not reordered.
    std::stable_sort(list.begin(), list.end(), MatchSettings::sortpscore);
    return list;
}

bool hasLook(const Unit* fighter, std::string_view look) { return fighter->info->look == look; }

// Digits on a board bar, at the given x.
void addBoardNumber(engine::Sprite* bar, int style, int value, float x) {
    NumNode* number = NumNode::Create(style, value, engine::Color3B::WHITE);
    number->setPosition(x, 5);
    number->setScale(0.75f);
    bar->addChild(number);
}

// The text twice: a black shadow, then the white text half a step up left.
void addBoardText(engine::Sprite* bar, const std::string& text) {
    for (const auto& [colour, x, y] : {std::tuple{engine::Color3B::BLACK, 19.0f, 2.0f},
                                       std::tuple{engine::Color3B::WHITE, 18.0f, 1.0f}}) {
        engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 12);
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(x, y);
        label->setColor(colour);
        bar->addChild(label);
    }
}

} // namespace

MatchSettings::Family MatchSettings::family() {
    static constexpr std::array<std::pair<std::string_view, Family>, 10> kFamilies{{
        {"dm", Family::freeForAll},
        {"gg", Family::freeForAll},
        {"zom", Family::freeForAll},
        {"one", Family::freeForAll},
        {"tdm", Family::teams},
        {"tgg", Family::teams},
        {"dom", Family::teams},
        {"ctf", Family::teams},
        {"elim", Family::lastStanding},
        {"telim", Family::lastSideStanding},
    }};
    for (const auto& [mode, modeFamily] : kFamilies)
        if (mode == useMode) return modeFamily;
    // A mode missing from the table has no score rule: neither updateScores nor checkEndGame ends
    // such a match.
    return Family::none;
}

void MatchSettings::Init() {
    // Set before the updateScores call below, which would otherwise return without doing anything.
    ready_ = true;
    if (useTeams) {
        sortSides();
        showScoreBar(playerTeam, 0, enemyTeam, 0);
    } else {
        fighters_ = game_->units;
        // The second fighter stands in as the rival on the first bar. In a free-for-all
        // updateScores replaces him at once with the best opponent; in the elimination mode it
        // sets no bar, so this one remains.
        const AI* second = fighters_.size() > 1 ? fighters_[1] : nullptr;
        showScoreBar(game_->player->team, game_->player->matchScore, second ? second->team : noTeam,
                     second ? second->matchScore : 0);
    }
    updateScores();
}

void MatchSettings::sortSides() {
    // Emptied first, so that sorting again does not list a fighter twice.
    fighters_.clear();
    team1_.clear();
    team2_.clear();
    for (AI* fighter : game_->units) {
        if (fighter->team == noTeam) fighters_.push_back(fighter);
        else if (fighter->team == playerTeam) team1_.push_back(fighter);
        else team2_.push_back(fighter);
    }
}

void MatchSettings::EnterFrame() {
    ++frameCount_;
    // With a step of 90 the credits fall on ticks 90, 180 and so on, and the scores are updated
    // right away so that a point credited here can end the match on the same tick.
    if (useMode == "dom" && frameCount_ % holdCreditTicks == 0) {
        creditHoldPoints();
        updateScores();
    }
    // Runs on every tick in every mode; it does nothing outside the elimination families.
    endByEliminations();
}

void MatchSettings::creditHoldPoints() {
    // The point goes to the capturing fighter and not to a team total, since sumTeams rebuilds the
    // totals from the fighters. A neutral point, or one without a capturer, earns nothing.
    for (const auto& point : FightLoading::holdpoints)
        if (point->owner != noTeam && point->capturer) ++point->capturer->matchScore;
}

void MatchSettings::updateScores() {
    // Before Init the side lists are empty, and the free-for-all rule would take that as having no
    // opponent and declare a win.
    if (!ready_) return;
    switch (family()) {
    case Family::freeForAll: {
        const AI* best = capScoresAndFindBest();
        // Nobody to play against: the match is won at once.
        if (!best) game_->endGame(true);
        showScoreBar(game_->player->team, game_->player->matchScore, best ? best->team : noTeam,
                     best ? best->matchScore : 0);
        break;
    }
    case Family::teams:
        sumTeams();
        // The player's side is tested first, so if both sides have reached the limit the match
        // counts as won. With a limit of 50, a total of 52 is shown as 50.
        if (team1Total_ >= useScore) {
            team1Total_ = useScore;
            game_->endGame(true);
        } else if (team2Total_ >= useScore) {
            team2Total_ = useScore;
            game_->endGame(false);
        }
        // Needs the fresh totals from sumTeams, because the speech depends on the number of flags
        // the other side has scored.
        showFlagSpeech();
        showScoreBar(playerTeam, team1Total_, enemyTeam, team2Total_);
        break;
    case Family::lastStanding:
    case Family::lastSideStanding:
        endByEliminations();
        break;
    case Family::none:
        break;
    }
}

AI* MatchSettings::capScoresAndFindBest() {
    // The walk does not stop at the first fighter over the limit, so each score is capped before
    // bestOther compares them.
    for (AI* fighter : fighters_) {
        if (fighter->matchScore >= useScore) {
            fighter->matchScore = useScore;
            game_->endGame(fighter->playerControlled);
        }
    }
    return bestOther();
}

AI* MatchSettings::bestOther() const {
    AI* best = nullptr;
    for (AI* fighter : fighters_)
        if (!fighter->playerControlled && (!best || fighter->matchScore > best->matchScore)) best = fighter;
    return best;
}

void MatchSettings::sumTeams() {
    team1Total_ = totalScore(team1_);
    team2Total_ = totalScore(team2_);
}

// The player's fighter (or whole side) out loses; every opponent out wins.
void MatchSettings::endByEliminations() {
    // Without this an empty side would count as out before Init and the match would end as a loss.
    if (!ready_) return;
    const Family mode = family();
    if (mode == Family::lastStanding) {
        const AI* player = game_->player;
        const bool opponentsOut = std::all_of(fighters_.begin(), fighters_.end(), [player](const AI* fighter) {
            return fighter == player || isOut(fighter);
        });
        // The player is checked first, so if the last fighters go out together the match is lost.
        // If he has no opponents at all, opponentsOut is true and he wins.
        if (isOut(player)) game_->endGame(false);
        else if (opponentsOut) game_->endGame(true);
    } else if (mode == Family::lastSideStanding) {
        // Here too the player's side comes first: both sides out is a loss.
        if (allOut(team1_)) game_->endGame(false);
        else if (allOut(team2_)) game_->endGame(true);
    }
}

void MatchSettings::checkEndGame() {
    switch (family()) {
    case Family::freeForAll: {
        const AI* best = capScoresAndFindBest();
        // The player has to be strictly ahead: 10 against 10 is a loss, while having no opponent
        // is a win.
        game_->endGame(!best || game_->player->matchScore > best->matchScore);
        break;
    }
    case Family::lastStanding: {
        // The scores are not capped in this mode, because useScore holds the lives here and
        // measuring match scores against it would end the match by the wrong rule.
        const AI* best = bestOther();
        game_->endGame(!best || game_->player->matchScore > best->matchScore);
        break;
    }
    case Family::teams:
        sumTeams();
        // A draw between the sides goes against the player, as in the other families.
        game_->endGame(team1Total_ > team2Total_);
        break;
    // The fighters' match scores stay 0 here: the sides compare the lives
    // they have left.
    case Family::lastSideStanding:
        game_->endGame(livesLeft(team1_) > livesLeft(team2_));
        break;
    case Family::none:
        break;
    }
}

void MatchSettings::showScoreBar(int leftTeam, int left, int rightTeam, int right) {
    // The rules go on working without a HUD; only the display is skipped.
    if (game_->hud) game_->hud->setScoreBar(leftTeam, left, rightTeam, right);
}

void MatchSettings::showFlagSpeech() {
    if (gVar::getStageSize() > kFlagSpeechStages || useMode != "ctf" || !hasLook(game_->player, "hero1")) return;
    const bool girlFights =
        std::any_of(game_->units.begin(), game_->units.end(), [](const AI* u) { return hasLook(u, "hero2"); });
    if (!girlFights) return;
    std::string key;
    // guideStep lets each line come up once and in order: the first at one enemy flag, the second
    // at two, and only if the first step was taken. The step advances even when speechAllowed then
    // holds the line back, so that line is not made up later.
    if (team2Total_ == 1 && game_->guideStep == 0) {
        game_->guideStep = 1;
        key = "girl_ctf1";
    } else if (team2Total_ == 2 && gVar::guide_story[kLostFlagMatchesStory] > 3 && game_->guideStep == 1) {
        game_->guideStep = 2;
        key = "girl_ctf2";
    }
    if (key.empty() || !game_->speechAllowed) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    TalkDialog* talk = TalkDialog::Create("hero2", key, key);
    if (!talk) return;
    talk->setAnchorPoint({0, 0});
    scene->addChild(talk);
    // Cleared first: a panel that cannot show calls back at once.
    game_->speechAllowed = false;
    // The callback holds its own reference to the battle and does not capture this, so the Game is
    // still alive when the panel calls back, however late that is.
    talk->dispearDelay(kSpeechSeconds,
                       [battle = engine::RefPtr<Game>(game_)](engine::Node*) { battle->speechAllowed = true; });
}

// ---- the score board ----

bool MatchSettings::sortpscore(const AI* a, const AI* b) { return a->matchScore > b->matchScore; }

void MatchSettings::setColor(engine::Sprite* sprite, const std::string& key) {
    for (const BoardTint& tint : kBoardTints)
        if (tint.key == key) sprite->setColor(tint.colour);
}

void MatchSettings::showScores(engine::Node* node, int x, int y) {
    // Stored first because addScoreBar reads the column from here and not from a parameter.
    barX = x;
    if (!useTeams) {
        addFighterRows(node, y, byScore(fighters_));
        return;
    }
    sumTeams();
    // sumTeams has just replaced the capped totals, so the limit is applied again before the sides
    // are compared and shown.
    team1Total_ = std::min(team1Total_, useScore);
    team2Total_ = std::min(team2Total_, useScore);
    // The leading side is listed on top; at equal totals the blue one comes first.
    if (team1Total_ >= team2Total_) {
        addSide(node, y, "team1_player", "Blue Team", team1Total_, byScore(team1_));
        addSide(node, y, "team2_player", "Orange Team", team2Total_, byScore(team2_));
    } else {
        addSide(node, y, "team2_player", "Orange Team", team2Total_, byScore(team2_));
        addSide(node, y, "team1_player", "Blue Team", team1Total_, byScore(team1_));
    }
}

void MatchSettings::addSide(engine::Node* node, int& y, const std::string& key, const std::string& text, int total,
                            const std::vector<AI*>& side) {
    // y is passed by reference through all the rows: a header at 300 leaves 272 for the first
    // fighter and 244 for the second, and the next side carries on from there.
    addScoreBar(node, y, nullptr, key, text, total);
    addFighterRows(node, y, side);
}

// Fighters out of an elimination match get no row.
void MatchSettings::addFighterRows(engine::Node* node, int& y, const std::vector<AI*>& list) {
    for (AI* fighter : list)
        if (!isOut(fighter)) addScoreBar(node, y, fighter, "", "", 0);
}

void MatchSettings::addScoreBar(engine::Node* node, int& y, AI* fighter, const std::string& key,
                                const std::string& text, int value) {
    engine::Sprite* bar = engine::Sprite::create("ui/result/pause/bar.png");
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setPosition(static_cast<float>(barX), static_cast<float>(y));
    node->addChild(bar, scoreBarZOrder);
    if (!fighter) {
        setColor(bar, key);
        addBoardText(bar, text);
        addBoardNumber(bar, 2, value, 117);
    } else {
        // A computer-steered fighter of team 2 gets the key team2_ai, and the player in a
        // free-for-all gets ffa_player.
        const std::string side = fighter->team == noTeam ? "ffa" : "team" + std::to_string(fighter->team);
        setColor(bar, side + (fighter->playerControlled ? "_player" : "_ai"));
        engine::Sprite* icon =
            engine::Sprite::create("fight/class/" + fighter->info->classKey + ".png");
        icon->setScale(0.25f);
        icon->setColor(kClassIconTint);
        icon->setPosition(6, 15);
        bar->addChild(icon);
        addBoardText(bar, boardName(*fighter));
        addBoardNumber(bar, 2, fighter->matchScore, 117);
        addBoardNumber(bar, 3, fighter->score->kills, 187);
        addBoardNumber(bar, 3, fighter->score->deaths, 253);
    }
    // The engine's y axis points up, so subtracting moves the next bar below this one.
    y -= scoreBarStep;
}

// The player's own side by hero name, the others by their record's name.
std::string MatchSettings::boardName(const AI& fighter) const {
    if (fighter.team == game_->player->team) return UT::getConfStr("heroname", fighter.info->look);
    return fighter.info->name;
}
