/*
 * Checks how a stage, a match type and the player state turn into a ready battle. The tests write
 * a line-up and the stage globals, call MatchSettings::setupMatchNew(), then read the outcome from
 * MatchSettings::useBots, SD::squad and SD::soloTired. useBots holds raw pointers, the player's
 * heroes in front and the opponents behind them, and the helpers split it by that order. This
 * state is global, as is the mission table, so the fixture resets the settings and a test that
 * edits a mission row has to put it back. Levels are drawn at random, hence the fixed srand48
 * seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "content/TExtra.h"
#include "content/TMissionExtra.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/gVar.h"

namespace {

using LineUp = std::array<int, gVar::lineUpSize>;

// For one scope: a mission row's squad and level bonus set aside, then put
// back as they were.
class RowChange {
public:
    // Binds to the row in the shared mission table itself, so a set-up run inside the scope sees
    // the change at once. The stage must be a valid index, as nothing checks it here.
    explicit RowChange(int stage) : row_(*Stats_Missions::itemAr[static_cast<std::size_t>(stage)]) {
        savedSquad_ = std::move(row_.squad);
        // A moved-from container has no promised content; clear() makes sure the squad is empty,
        // which is what turns the stage's opponents into random bots.
        row_.squad.clear();
        savedBonus_ = row_.extra->levelBonus;
    }
    ~RowChange() {
        row_.squad = std::move(savedSquad_);
        row_.extra->levelBonus = savedBonus_;
    }
    // Copying is barred because two objects would each write the saved state back, and the later
    // one could undo a change made in between.
    RowChange(const RowChange&) = delete;
    RowChange& operator=(const RowChange&) = delete;

    void setLevelBonus(int bonus) { row_.extra->levelBonus = bonus; }

private:
    Stats_Missions& row_;
    Stats_Missions::Squad savedSquad_;
    int savedBonus_ = 0;
};

class MatchSetupTest : public testsupport::PlayerStateFixture {
protected:
    // The first-run data goes on top of the base fixture's state and leaves hero 0 as the one
    // owned hero. The seed makes the draws of each test repeatable; a test that compares two
    // set-ups has to seed again before each of them.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        gVar::InitFirstGameData();
        srand48(1);
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::campaign = false;
    }

    // useBots does not own its fighters, so it is emptied here; otherwise the next test would
    // start with pointers to records of this one. The base fixture goes last, in reverse of
    // SetUp().
    void TearDown() override {
        MatchSettings::setQmSquadCodeBots({});
        MatchSettings::useBots.clear();
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::campaign = false;
        PlayerStateFixture::TearDown();
    }

    // Owned heroes without guns or perks (hero 0 keeps its first-run guns).
    static void ownHeroes(std::initializer_list<int> heroes) {
        for (const int h : heroes) gVar::hero_unlock[static_cast<std::size_t>(h)] = gVar::heroOwned;
    }

    // Entries count heroes from one and zero is an empty place: 3 names hero 2 as a member, -3
    // names the same hero as leader. The other helpers and SD::squad count heroes from zero.
    static void setLineUp(int stage, const LineUp& entries) { gVar::array_list[static_cast<std::size_t>(stage)] = entries; }

    static const Stats_Missions& row(int stage) { return *Stats_Missions::itemAr[static_cast<std::size_t>(stage)]; }

    // The first stage whose row passes the test.
    template <class Test>
    static int firstStage(Test test) {
        // Returns the row's own index, which row() and setLineUp() then use as a position, so the
        // table must be ordered by index.
        for (const auto& r : Stats_Missions::itemAr) {
            if (test(*r)) return r->index;
        }
        // ASSERT macros need a void function, so the failure is recorded without stopping and
        // stage 0 is returned to let the caller go on with a valid index.
        ADD_FAILURE() << "no stage fits";
        return 0;
    }

    // Stage and match type have to be set before setupMatchNew(), which reads both. SD::curDiff is
    // left alone, so a test that depends on the level requirement sets it beforehand.
    static void setUpCampaign(int stage) {
        SD::curStage = stage;
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::setupMatchNew();
    }

    static std::vector<UnitInfo*> opponents() {
        // The number of heroes serves as the offset of the first opponent, which holds as long as
        // heroes come first. The count goes by isMyTeam() and not by the team number, since
        // without teams both sides have number 0.
        const std::size_t heroes = std::count_if(MatchSettings::useBots.begin(), MatchSettings::useBots.end(),
                                                 [](const UnitInfo* bot) { return bot->isMyTeam(); });
        return {MatchSettings::useBots.begin() + static_cast<std::ptrdiff_t>(heroes), MatchSettings::useBots.end()};
    }

    static std::vector<int> levelsOf(const std::vector<UnitInfo*>& fighters) {
        std::vector<int> levels;
        for (const UnitInfo* fighter : fighters) levels.push_back(fighter->level);
        return levels;
    }

    static std::vector<std::string> namesOf(const std::vector<UnitInfo*>& fighters) {
        std::vector<std::string> names;
        for (const UnitInfo* fighter : fighters) names.push_back(fighter->name);
        return names;
    }

    // Reads every fighter of the set-up, so a freed record would show.
    static int readEveryFighter() {
        int total = 0;
        for (const UnitInfo* bot : MatchSettings::useBots) total += bot->level + bot->team + static_cast<int>(bot->name.size());
        return total;
    }

    static MatchSettings::Squad arenaSquad(std::initializer_list<const char*> classes) {
        MatchSettings::Squad squad;
        for (const char* classKey : classes) {
            auto hero = Stats_Classes::newHero(classKey, "", "");
            // The arena test looks for this 7 again to prove that the set-up leaves the level of a
            // given opponent as it was.
            hero->setupLevelStats(7);
            squad.push_back(std::move(hero));
        }
        return squad;
    }
};

// One line-up with the stage's number of allies and the expected result. In squad the leader
// stands first and -1 marks an empty place; its length is the larger of allies and named heroes.
// The tired factor is 1 plus 0.2 for each empty place, so two empty places of five give 1.4 and
// three of three give 1.6.
struct LineUpCase {
    const char* what;
    LineUp entries;
    int allies;
    std::vector<int> squad;
    float tired;
};

TEST_F(MatchSetupTest, LineUpGivesSquadFightersAndTiredFactor) {
    // Two cases are easy to misread. In {1, -2, -4, 0, 0} the second negative entry is dropped,
    // not demoted to member, so hero 3 stays out. In {13, -40, -2, 99, 1} the entry -40 names no
    // hero and therefore does not use up the leader's place, which goes to hero 1.
    const std::vector<LineUpCase> cases{
        {"leader first, members in row order", {-3, 0, 2, 5, 0}, 5, {2, 1, 4, -1, -1}, 1.4f},
        {"only the first negative entry leads", {1, -2, -4, 0, 0}, 2, {1, 0}, 1.0f},
        {"more heroes than allies all fight", {-1, 2, 3, 4, 0}, 2, {0, 1, 2, 3}, 1.0f},
        {"no leader: the first member leads", {0, 3, 2, 0, 0}, 2, {2, 1}, 1.0f},
        {"no hero: every place empty", {0, 0, 0, 0, 0}, 3, {-1, -1, -1}, 1.6f},
        {"entries naming no hero slot are empty", {13, -40, -2, 99, 1}, 3, {1, 0, -1}, 1.2f},
        {"a hero named twice fights once", {-2, 2, 1, 1, 0}, 3, {1, 0, -1}, 1.2f},
    };
    // All heroes that the cases validly name are owned, so the line-up rules alone decide who
    // fights.
    ownHeroes({0, 1, 2, 3, 4});
    for (const LineUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The stage is picked by its allies because that number sets how many places the squad is
        // filled up to with -1.
        const int stage = firstStage([&](const Stats_Missions& r) { return r.allies == c.allies; });
        setLineUp(stage, c.entries);
        setUpCampaign(stage);

        EXPECT_EQ(SD::squad, c.squad);
        EXPECT_NEAR(SD::soloTired, c.tired, 1e-5);
        std::vector<std::string> heroNames;
        for (const int h : c.squad) {
            // Names count from one, so squad entry 2 expects "hero3". An empty place adds no
            // fighter to useBots and is skipped.
            if (h != -1) heroNames.push_back("hero" + std::to_string(h + 1));
        }
        std::vector<UnitInfo*> heroes(MatchSettings::useBots.begin(),
                                      MatchSettings::useBots.begin() + static_cast<std::ptrdiff_t>(heroNames.size()));
        EXPECT_EQ(namesOf(heroes), heroNames);
        EXPECT_EQ(opponents().size(), static_cast<std::size_t>(row(stage).enemies));
    }
}

TEST_F(MatchSetupTest, ALockedHeroHoldsHisPlaceButStaysOutOfTheBattle) {
    ownHeroes({1});
    const int stage = firstStage([](const Stats_Missions& r) { return r.allies == 3; });
    setLineUp(stage, {-2, 6, 0, 0, 0}); // hero 5 is locked
    setUpCampaign(stage);

    // Place and fighter are separate: hero 5 keeps his place in SD::squad and does not count as
    // empty for the tired factor. One empty place of three gives 1.2, although a single hero goes
    // into battle.
    EXPECT_EQ(SD::squad, (std::vector<int>{1, 5, -1}));
    EXPECT_NEAR(SD::soloTired, 1.2f, 1e-5);
    ASSERT_FALSE(MatchSettings::useBots.empty());
    EXPECT_EQ(MatchSettings::useBots[0]->name, "hero2");
    EXPECT_EQ(MatchSettings::useBots.size(), 1 + opponents().size());
}

TEST_F(MatchSetupTest, FirstStageOpponentsAreLevelZero) {
    // The expected level rests on this table value: a drawn 1 plus a bonus of -1 makes 0. The
    // assert stops the test with a clear cause if the mission data changes.
    ASSERT_EQ(row(0).extra->levelBonus, -1);
    SD::curDiff = 1; // level requirement 1: every spread rounds to 1
    setUpCampaign(0);

    ASSERT_EQ(opponents().size(), static_cast<std::size_t>(row(0).enemies));
    for (const UnitInfo* bot : opponents()) EXPECT_EQ(bot->level, 0);
}

TEST_F(MatchSetupTest, OpponentLevelsAreClampedBeforeTheBonus) {
    const int stage = firstStage([](const Stats_Missions& r) { return r.squad.empty() && r.index > 30; });
    SD::curDiff = 3; // requirement 30, spread over 24 .. 36 and clamped to 35
    const int bonus = row(stage).extra->levelBonus;
    std::vector<int> levels;
    // One set-up has too few opponents to count on both ends of the spread, so the levels of
    // twenty are pooled. They run on from the seed of SetUp(), which keeps the outcome repeatable.
    for (int run = 0; run < 20; ++run) {
        setUpCampaign(stage);
        for (const int level : levelsOf(opponents())) levels.push_back(level);
    }
    // Random bots of the late stages are a fifth tougher.
    EXPECT_EQ(*std::min_element(levels.begin(), levels.end()), static_cast<int>((24 + bonus) * 1.2f));
    // The order is clamp, bonus, factor, then truncation. With a bonus of 2 the top would be (35 +
    // 2) * 1.2 = 44.4, so 44; clamping after the bonus would lose those two levels.
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), static_cast<int>((35 + bonus) * 1.2f));
}

TEST_F(MatchSetupTest, RandomBotsAfterStageTwentyFourAreAFifthTougher) {
    // Stages 24 and 25 ask for the same level, so the same draws give the
    // same spread; stage 24's squad is set aside so it makes random bots.
    ASSERT_EQ(Stats_Misc::getLevelReq(24, 1), Stats_Misc::getLevelReq(25, 1));
    // Both rows get an empty squad and the same bonus, so the factor is the one thing left to make
    // the levels differ. The guards restore the rows at the end, even when an assert leaves the
    // test early.
    RowChange stage24(24);
    RowChange stage25(25);
    stage24.setLevelBonus(2);
    stage25.setLevelBonus(2);
    SD::curDiff = 1;

    srand48(7);
    setUpCampaign(24);
    const std::vector<int> plain = levelsOf(opponents());
    // Seeding again with the same value replays the draws, which makes bot i of one stage
    // comparable with bot i of the other.
    srand48(7);
    setUpCampaign(25);
    const std::vector<int> tougher = levelsOf(opponents());

    ASSERT_EQ(plain.size(), static_cast<std::size_t>(row(24).enemies));
    // Stage 25 may have more enemies than stage 24; the extra ones have no partner and are not
    // compared. Fewer would make the loop read past the end.
    ASSERT_GE(tougher.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(plain[i], 6 + 2); // requirement 8 spread over 6 .. 10
        EXPECT_LE(plain[i], 10 + 2);
        EXPECT_EQ(tougher[i], static_cast<int>(plain[i] * 1.2f)); // 12 gives 14
    }
}

TEST_F(MatchSetupTest, RandomBotsAreEnemiesOfTheBasicClasses) {
    // Class and gun are checked on each bot, so a stage with at least five of them covers several
    // draws in one set-up.
    const int stage = firstStage([](const Stats_Missions& r) { return r.squad.empty() && r.enemies >= 5; });
    setUpCampaign(stage);

    ASSERT_EQ(opponents().size(), static_cast<std::size_t>(row(stage).enemies));
    for (const UnitInfo* bot : opponents()) {
        EXPECT_NE(std::find(Stats_Classes::classesBasic.begin(), Stats_Classes::classesBasic.end(), bot->classKey),
                  Stats_Classes::classesBasic.end())
            << bot->classKey;
        EXPECT_EQ(bot->look, "hero5");
        EXPECT_NE(bot->primary, nullptr);
        EXPECT_EQ(bot->primary->level, bot->level);
    }
}

TEST_F(MatchSetupTest, SquadLevelBonusIsAddedToTheDrawnLevelAndTruncated) {
    const int stage = firstStage([](const Stats_Missions& r) {
        return std::any_of(r.squad.begin(), r.squad.end(),
                           [](const auto& enemy) { return enemy->getExtra().squadLevelBonus == 5; });
    });
    const auto& squad = row(stage).squad;
    const auto hitman = std::find_if(squad.begin(), squad.end(),
                                     [](const auto& enemy) { return enemy->getExtra().squadLevelBonus == 5; });
    const auto place = static_cast<std::size_t>(hitman - squad.begin());
    // This is a reference into the shared mission record, so a write to it reaches the next set-up
    // directly and has to be reversed before the test ends.
    TExtra& extra = (*hitman)->getExtra();
    const auto levelWithBonus = [&](float bonus) {
        extra.squadLevelBonus = bonus;
        // The same seed before each set-up draws the same base level, so two results differ by the
        // bonus alone. A bonus of 2.5 adds 2, because the sum is cut to a whole number.
        srand48(3);
        setUpCampaign(stage);
        return opponents().at(place)->level;
    };
    const int plain = levelWithBonus(0);
    const std::vector<std::pair<float, int>> cases{{5, plain + 5}, {2.5f, plain + 2}, {-1, plain - 1}};
    for (const auto& [bonus, level] : cases) {
        SCOPED_TRACE(bonus);
        EXPECT_EQ(levelWithBonus(bonus), level);
    }
    // Puts back the value by which the record was found. The set-up of the last case still stands,
    // so the checks below look at its opponents.
    extra.squadLevelBonus = 5;
    EXPECT_EQ(opponents().size(), squad.size());
    EXPECT_EQ(opponents().at(place), hitman->get()); // the mission's own record fights
}

struct TeamCase {
    const char* mode;
    bool teams;
    int heroTeam;
    int opponentTeam;
};

TEST_F(MatchSetupTest, TeamModesSplitHeroesAndOpponents) {
    const std::vector<TeamCase> cases{{"tdm", true, 1, 2}, {"dm", false, 0, 0}};
    ownHeroes({0, 1});
    for (const TeamCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const int stage = firstStage([&](const Stats_Missions& r) { return r.mode == c.mode; });
        setLineUp(stage, {-1, 2, 0, 0, 0});
        // A leftover value is planted so that the empty useMod expected below proves the set-up
        // resets it.
        MatchSettings::useMod = "ammo";
        setUpCampaign(stage);

        const Stats_Missions& r = row(stage);
        EXPECT_EQ(MatchSettings::useMode, c.mode);
        EXPECT_EQ(MatchSettings::useTeams, c.teams);
        EXPECT_EQ(MatchSettings::useScore, r.score);
        EXPECT_EQ(MatchSettings::useMap, Stats_Maps::getMap(r.map));
        EXPECT_EQ(MatchSettings::useExtra, r.extra.get());
        EXPECT_EQ(MatchSettings::useMod, "");
        ASSERT_FALSE(MatchSettings::useBots.empty());
        for (const UnitInfo* bot : MatchSettings::useBots) {
            if (bot->isMyTeam()) {
                EXPECT_EQ(bot->team, c.heroTeam) << bot->name;
                // Addresses are compared: the heroes refer to the row's own heroExtra and not to a
                // copy with equal content.
                EXPECT_EQ(&bot->getExtra(), r.heroExtra.get()) << bot->name;
            } else {
                EXPECT_EQ(bot->team, c.opponentTeam) << bot->name;
            }
        }
    }
}

TEST_F(MatchSetupTest, TheStoryCampaignIsPlayedOnTheStoryMap) {
    // A stage with a different map of its own is needed, or the switch to the story map would not
    // show. The mode still comes from the row.
    const int stage = firstStage([](const Stats_Missions& r) { return r.map != "guide"; });
    MatchSettings::campaign = true;
    setUpCampaign(stage);
    EXPECT_EQ(MatchSettings::useMap, Stats_Maps::getMap("guide"));
    EXPECT_EQ(MatchSettings::useMode, row(stage).mode);
}

TEST_F(MatchSetupTest, HeroesAreRebuiltFromThePlayerState) {
    // Changed in the player state only; the old record knows nothing of it.
    gVar::hero_level[0] = 9;
    gVar::perks[0][4] = 2;
    gVar::perks[1][7] = 3;
    // The slot holds an index into perks, and the value found there picks the item: attachment 4
    // leads to perks[0][4], which is 2, so item 2 of group 0 is expected. Equipment takes the same
    // two steps through perks[1][7] to item 3.
    gVar::hero_wp[0][gVar::wpAttachment] = 4;
    gVar::hero_wp[0][gVar::wpEquipment] = 7;
    gVar::hero_skill[0][1] = gVar::skillActive;
    setLineUp(0, {-1, 0, 0, 0, 0});
    setUpCampaign(0);

    const UnitInfo& hero = *gVar::heroes[0];
    EXPECT_EQ(MatchSettings::useBots.at(0), &hero);
    EXPECT_EQ(hero.level, 9);
    ASSERT_NE(hero.primary, nullptr);
    EXPECT_EQ(hero.primary->name, "ARX 160");
    EXPECT_EQ(hero.primary->rarity, 1);
    EXPECT_NE(hero.secondary, nullptr);
    EXPECT_EQ(hero.attachment, Stats_Perks::getPerkItem(0, 2)->key);
    EXPECT_EQ(hero.equipment, Stats_Perks::getPerkItem(1, 3)->key);
    ASSERT_EQ(hero.perkTiers.size(), 3u);
    EXPECT_EQ(hero.perkTiers[0].second,
              Stats_Perks::getListItem(Stats_Perks::perk0Ar, gVar::def_hero_upgrade[0][1])->key);
    // Heroes who are not owned get no record, so code that walks gVar::heroes must expect null
    // entries.
    for (std::size_t h = 1; h < gVar::heroes.size(); ++h) EXPECT_EQ(gVar::heroes[h], nullptr) << h;
}

TEST_F(MatchSetupTest, AReferenceToASoldGunIsNoGun) {
    const int sold = gVar::hero_wp[0][gVar::wpSecondary];
    // The hero's weapon slot holds an index into guns_lvl, and a level of -1 there makes the
    // set-up treat the slot as empty. The primary gun is not affected.
    gVar::guns_lvl[static_cast<std::size_t>(sold)] = -1; // sold; the reference stays until saved
    setLineUp(0, {-1, 0, 0, 0, 0});
    setUpCampaign(0);

    EXPECT_NE(gVar::heroes[0]->primary, nullptr);
    EXPECT_EQ(gVar::heroes[0]->secondary, nullptr);
}

TEST_F(MatchSetupTest, ATriedHeroFightsOnceAndIsLockedAgain) {
    gVar::tryHero(3);
    setLineUp(60, {-4, 1, 0, 0, 0});
    SD::curStage = 60;
    MatchSettings::setQmSquadCodeBots(arenaSquad({"gun", "sni"}));
    MatchSettings::matchType = MatchSettings::arenaMatch;

    // This set-up uses up the trial: hero 3 stands in useBots, while his unlock state is already
    // locked again and stored that way.
    MatchSettings::setupMatchNew(); // the fight reply
    EXPECT_EQ(gVar::hero_unlock[3], gVar::heroLocked);
    EXPECT_EQ(stored("hero_unlock"), "0|" + repeated(-1, 11));
    ASSERT_EQ(namesOf(MatchSettings::useBots).at(0), "hero4");

    MatchSettings::setupMatchNew(); // the loading scene, right before the battle
    // The second set-up rebuilds the heroes from the locked state. Hero 3 keeps the leader's place
    // in SD::squad but has no record, so hero 0 comes first in useBots.
    EXPECT_EQ(gVar::heroes[3], nullptr);
    EXPECT_EQ(SD::squad.at(0), 3);
    EXPECT_EQ(namesOf(MatchSettings::useBots).at(0), "hero1");
}

TEST_F(MatchSetupTest, ArenaAndDuelOpponentsFollowTheSquadInOrder) {
    for (const int type : {MatchSettings::arenaMatch, MatchSettings::chatDuel}) {
        SCOPED_TRACE(type);
        auto squad = arenaSquad({"gun", "med"});
        squad.insert(squad.begin() + 1, nullptr); // an empty record is dropped
        // The addresses are taken before the squad is moved away. Moving hands over ownership
        // without relocating the records, so they can be compared with useBots later. Index 1 is
        // the null entry.
        const std::vector<const UnitInfo*> given{squad[0].get(), squad[2].get()};
        MatchSettings::setQmSquadCodeBots(std::move(squad));
        setLineUp(60, {-1, 0, 0, 0, 0});
        SD::curStage = 60;
        MatchSettings::matchType = type;
        MatchSettings::setupMatchNew();

        const Stats_Missions& arena = row(60);
        EXPECT_EQ(MatchSettings::useMode, arena.mode);
        EXPECT_EQ(MatchSettings::useMap, Stats_Maps::getMap(arena.map));
        EXPECT_EQ(MatchSettings::useScore, arena.score);
        ASSERT_EQ(MatchSettings::useBots.size(), 3u);
        EXPECT_EQ(MatchSettings::useBots[0], gVar::heroes[0].get());
        // The arena row decides whether there are teams, so the expected number follows useTeams
        // instead of being fixed.
        const int team = MatchSettings::useTeams ? MatchSettings::enemyTeam : MatchSettings::noTeam;
        for (std::size_t i = 0; i < given.size(); ++i) {
            EXPECT_EQ(MatchSettings::useBots[i + 1], given[i]);
            EXPECT_EQ(given[i]->team, team);
            EXPECT_EQ(given[i]->level, 7); // taken unchanged
        }
    }
}

TEST_F(MatchSetupTest, NextSetUpFreesTheRandomBotsAfterUseBotsLetsGo) {
    ownHeroes({1});
    // Different enemy counts, 7 and 3, make fighters left over from the earlier set-up show up in
    // the size of useBots.
    const int first = firstStage([](const Stats_Missions& r) { return r.squad.empty() && r.enemies == 7; });
    const int second = firstStage([](const Stats_Missions& r) { return r.squad.empty() && r.enemies == 3; });
    setLineUp(first, {-1, 2, 0, 0, 0});
    setLineUp(second, {-2, 0, 0, 0, 0});

    setUpCampaign(first);
    EXPECT_EQ(MatchSettings::useBots.size(), 2u + 7u);
    readEveryFighter();

    // The random bots of the last set-up must be gone from useBots here, and the read that follows
    // touches the two heroes left.
    MatchSettings::initSelfHero(); // alone: only the rebuilt heroes
    EXPECT_EQ(MatchSettings::useBots.size(), 2u);
    readEveryFighter();

    setUpCampaign(second);
    EXPECT_EQ(MatchSettings::useBots.size(), 1u + 3u);
    EXPECT_GT(readEveryFighter(), 0);

    MatchSettings::setQmSquadCodeBots(arenaSquad({"jug", "eng", "med"}));
    SD::curStage = 60;
    MatchSettings::matchType = MatchSettings::arenaMatch;
    MatchSettings::setupMatchNew(); // frees the campaign's bots
    // Counted through opponents(), because no line-up is set for stage 60 here and the number of
    // heroes is beside the point.
    EXPECT_EQ(opponents().size(), 3u);
    readEveryFighter();

    // Replacing the squad destroys the records useBots was pointing to. Their pointers have to go
    // first, and no opponents are listed until the next set-up takes in the new squad.
    MatchSettings::setQmSquadCodeBots(arenaSquad({"sni"})); // the old squad leaves useBots first
    EXPECT_TRUE(opponents().empty());
    readEveryFighter();
    MatchSettings::setupMatchNew();
    EXPECT_EQ(opponents().size(), 1u);
    readEveryFighter();
}

TEST_F(MatchSetupTest, AStageNoRowHasPlaysTheFirstRow) {
    SD::curStage = 99;
    MatchSettings::setupMatchNew();
    EXPECT_EQ(MatchSettings::useExtra, row(0).extra.get());
    EXPECT_EQ(MatchSettings::useMode, row(0).mode);
    EXPECT_EQ(SD::squad.size(), static_cast<std::size_t>(row(0).allies));
}

} // namespace
