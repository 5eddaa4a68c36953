/*
 * Runs the loading scene against a recorder in place of the real asset calls and compares the
 * recorded lines, in order, with lists written out here. A load brings in the current stage's map
 * and then waits to launch the battle; an unload frees the map that was loaded, brings back the
 * front end's animations and returns to the scene the match came from. The loaded map, its
 * collision image and the spawns are static and outlive a scene, so a load in one step is what the
 * next step's unload works on, and every test ends with an unload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/FightLoadingTestAssets.h"
#include "battle/MatchSettings.h"
#include "battle/NodeSpawn.h"
#include "content/GunInfo.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/HomeScene.h"

namespace {

using Lines = std::vector<std::string>;

// One recorded line for both files of an armature: "box1" in "ui/box/effect/box1" gives "load box1
// ui/box/effect/box1/skeleton.xml ui/box/effect/box1/texture.xml".
std::string armatureLoad(const std::string& name, const std::string& folder) {
    return "load " + name + " " + folder + "/skeleton.xml " + folder + "/texture.xml";
}

// Unlike a load, a drop is two lines, the data first and then its texture. Code that counts lines
// after a drop has to allow for the second one.
Lines armatureDrop(const std::string& name, const std::string& folder) {
    return {"drop " + name, "texture- " + folder + "/texture.png"};
}

// The two arguments must be different vectors, since inserting a vector's own range into itself is
// undefined.
void append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// The assets every battle loads after its map description, in order.
Lines sharedLoads() {
    Lines lines;
    for (int i = 1; i <= 6; ++i) {
        const std::string roll = "roll" + std::to_string(i);
        lines.push_back(armatureLoad(roll, "arena/Node/roll/" + roll));
    }
    for (const char* effect : {"pickups", "radar"}) lines.push_back(armatureLoad(effect, std::string("effects/") + effect));
    // "water3" has to stay last: the map tests take everything after its line as the map's own
    // assets.
    for (const char* node : {"hole_flaw", "light", "light2", "light3", "water1", "water4", "water3"})
        lines.push_back(armatureLoad(node, std::string("arena/map/node/") + node));
    return lines;
}

// The same groups in the same order as sharedLoads(), not reversed, with two lines for each
// armature. Here too the map tests cut the list after the texture of "water3".
Lines sharedUnloads() {
    Lines lines;
    for (int i = 1; i <= 6; ++i) {
        const std::string roll = "roll" + std::to_string(i);
        append(lines, armatureDrop(roll, "arena/Node/roll/" + roll));
    }
    for (const char* effect : {"pickups", "radar"}) append(lines, armatureDrop(effect, std::string("effects/") + effect));
    for (const char* node : {"hole_flaw", "light", "light2", "light3", "water1", "water4", "water3"})
        append(lines, armatureDrop(node, std::string("arena/map/node/") + node));
    return lines;
}

// The front end's four box and slot animations. A load drops them to make way for the battle and
// an unload loads them again, in this same order.
const Lines kFrontEndLoads{
    armatureLoad("box1", "ui/box/effect/box1"),
    armatureLoad("box2", "ui/box/effect/box2"),
    armatureLoad("slotmachine", "ui/box/slotmachine/slot"),
    armatureLoad("slot", "ui/box/slotmachine"),
};

// Construction: both backgrounds and no assets of its own.
Lines ordinaryLoad() {
    // The collision image comes first, then the background sheets. The map's own "_point"
    // description follows directly on the two lines that drop the campaign map's "map_point", and
    // the map tests find it by that place.
    Lines lines{
        "image arena/map/construction/color.png",
        "frames+ arena/bg/construction2.plist arena/bg/construction2.pvr.ccz",
        "frames+ arena/bg/construction1.plist arena/bg/construction1.pvr.ccz",
        "drop box1", "texture- ui/box/effect/box1/texture.png",
        "drop box2", "texture- ui/box/effect/box2/texture.png",
        "drop slotmachine", "texture- ui/box/slotmachine/slot/texture.png",
        "drop slot", "texture- ui/box/slotmachine/texture.png",
        "frames+ fight/joystick_thumb.plist fight/joystick_thumb.png",
        armatureLoad("start_game", "fight/effect/start_game"),
        "frames+ arena/map/node/drop_water/drop_water00.plist arena/map/node/drop_water/drop_water00.png",
        armatureLoad("Turret", "fight/steak/Turret"),
        armatureLoad("Sentry", "fight/steak/Sentry"),
        "frames+ fight/respawn/respawn.plist fight/respawn/respawn.png",
        "frames+ fight/domination/nodeFlagteam.plist fight/domination/nodeFlagteam.png",
        "frames+ fight/domination/nodeFlag.plist fight/domination/nodeFlag.png",
        "drop map_point", "texture- ui/main/map/texture.png",
        armatureLoad("construction_point", "arena/map/construction"),
    };
    append(lines, sharedLoads());
    return lines;
}

Lines ordinaryUnload() {
    // The sheets go one by one, each with its texture, before the whole pictures of the
    // backgrounds and the sky. The respawn and flag sheets differ: all three frame files go first
    // and then the three textures. "start_game" has no line here although a load brings it in, so
    // the unload leaves it loaded.
    Lines lines{
        "frames- arena/bg/construction2.plist", "texture- arena/bg/construction2.pvr.ccz",
        "frames- arena/bg/construction1.plist", "texture- arena/bg/construction1.pvr.ccz",
        "texture- arena/bg/construction2.png", "texture- arena/bg/construction1.png",
        "texture- arena/sky/construction.png",
    };
    append(lines, kFrontEndLoads);
    append(lines, {
        "frames- fight/joystick_thumb.plist", "texture- fight/joystick_thumb.png",
        "frames- arena/map/node/drop_water/drop_water00.plist", "texture- arena/map/node/drop_water/drop_water00.png",
        "drop Turret", "texture- fight/steak/Turret/texture.png",
        "drop Sentry", "texture- fight/steak/Sentry/texture.png",
        "frames- fight/respawn/respawn.plist", "frames- fight/domination/nodeFlagteam.plist",
        "frames- fight/domination/nodeFlag.plist", "texture- fight/respawn/respawn.png",
        "texture- fight/domination/nodeFlagteam.png", "texture- fight/domination/nodeFlag.png",
        armatureLoad("map_point", "ui/main/map"),
        "drop construction_point",
        "texture- arena/map/construction/texture.png", "texture- arena/map/construction/color.png",
        "texture- arena/map/construction/front.png", "texture- arena/map/construction/back.png",
    });
    append(lines, sharedUnloads());
    return lines;
}

// What an unload with no battle behind it does: the front end's animations only.
Lines unloadWithoutBattle() {
    // These are the five loads that ordinaryUnload() has spread among its drops; with no map to
    // free they stand alone.
    Lines lines = kFrontEndLoads;
    lines.push_back(armatureLoad("map_point", "ui/main/map"));
    return lines;
}

int firstStageOn(const std::string& map) {
    for (const auto& row : Stats_Missions::itemAr)
        if (row->map == map) return row->index;
    // ADD_FAILURE is used because the fatal gtest macros cannot stand in a function that returns a
    // value. The test is marked failed and goes on with stage 0.
    ADD_FAILURE() << "no stage on " << map;
    return 0;
}

// Tail of a vector from the first line equal to `from`, that line left out.
Lines after(const Lines& lines, const std::string& from) {
    // Compares whole lines and stops at the first match. Without a match the answer is empty, and
    // the callers' at() then throws instead of reading past the end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == from) return Lines(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end());
    return {};
}

Lines withPrefix(const Lines& lines, const std::string& prefix) {
    Lines kept;
    // Searching backwards from position 0 can match only at the very start of the line, so this is
    // a plain prefix test. The order of the lines is kept.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    return kept;
}

// Sets up an ordinary campaign match on the construction map with the recorder in place; single
// tests change the stage, the story flag or the match type before they call runStart().
class FightLoadingTest : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        gVar::InitFirstGameData();
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::campaign = false;
        SD::curStage = Stats_Missions::arenaStage; // construction
        BattleAssets::use(&assets);
    }
    void TearDown() override {
        // Forget any map a test left loaded.
        runStart(false);
        // Comes after the unload above, which still writes its lines to the recorder. The pointer
        // must be taken back before the fixture, and the recorder in it, is destroyed.
        BattleAssets::use(nullptr);
        MatchSettings::campaign = false;
        PlayerStateFixture::TearDown();
    }

    // The 2.0 s step of a scene that is never put on stage, so a load's
    // battle launch stays waiting.
    Lines runStart(bool loading) {
        // Clearing first makes the answer cover this one call. It is returned as a copy, so a test
        // can keep the lines of a load while the following unload records its own.
        assets.lines.clear();
        engine::RefPtr<FightLoading> loadingScene(FightLoading::create(loading));
        loadingScene->start(0);
        step();
        return assets.lines;
    }

    testsupport::RecordingAssets assets;
};

TEST_F(FightLoadingTest, LoadsAnOrdinaryMapInOrderAndWaitsTheLaunch) {
    assets.lines.clear();
    engine::RefPtr<FightLoading> loadingScene(FightLoading::create(true));
    loadingScene->start(0);

    // No frame has passed since start(), so the whole load happens within that call. Only the
    // launch of the battle is put off, under launchKey.
    EXPECT_EQ(assets.lines, ordinaryLoad());
    EXPECT_TRUE(loadingScene->isScheduled(FightLoading::launchKey));
    ASSERT_TRUE(FightLoading::loadedMap());
    EXPECT_EQ(FightLoading::loadedMap()->assetName, "construction");
    EXPECT_TRUE(FightLoading::pGuideImage1);
}

TEST_F(FightLoadingTest, UnloadsAnOrdinaryMapInOrder) {
    // The lines of this load are thrown away by the next runStart(); it is here for the static
    // state that the unload needs.
    runStart(true);

    EXPECT_EQ(runStart(false), ordinaryUnload());
    EXPECT_FALSE(FightLoading::loadedMap());
    EXPECT_FALSE(FightLoading::pGuideImage1);
}

// What sets one map's load and unload apart from another's. Each entry is a complete recorded
// line, and the order inside a list counts.
struct MapCase {
    std::string map;
    bool story;
    Lines extraLoads;   // after the shared groups
    Lines extraUnloads; // after the shared groups
    Lines backgroundFrames;
    Lines pictures; // whole pictures of the map layer, dropped after the background frames
};

class FightLoadingMaps : public FightLoadingTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(FightLoadingMaps, LoadAndUnloadTheMapsOwnAssetsLast) {
    const MapCase& c = GetParam();
    // The story flag with stage 0 leads to the guide map, so that case does not look its stage up
    // by name as the others do.
    MatchSettings::campaign = c.story;
    SD::curStage = c.story ? 0 : firstStageOn(c.map);

    const Lines loads = runStart(true);
    const Lines unloads = runStart(false);

    EXPECT_EQ(loads.front(), "image arena/map/" + c.map + "/color.png");
    EXPECT_EQ(withPrefix(loads, "frames+ arena/bg/"), c.backgroundFrames);
    EXPECT_EQ(after(loads, "drop map_point").at(1), armatureLoad(c.map + "_point", "arena/map/" + c.map));
    EXPECT_EQ(after(loads, armatureLoad("water3", "arena/map/node/water3")), c.extraLoads);
    EXPECT_EQ(after(unloads, "drop " + c.map + "_point").at(0), "texture- arena/map/" + c.map + "/texture.png");
    EXPECT_EQ(after(unloads, "texture- arena/map/node/water3/texture.png"), c.extraUnloads);
    EXPECT_EQ(withPrefix(unloads, "frames- arena/bg/").size(), c.backgroundFrames.size());
    // The prefix catches the packed sheets as well as the whole pictures. For construction that is
    // two .pvr.ccz and two .png lines plus one sky; taking out the sheets leaves three.
    Lines pictures = withPrefix(unloads, "texture- arena/bg/");
    append(pictures, withPrefix(unloads, "texture- arena/sky/"));
    std::erase_if(pictures, [](const std::string& line) { return line.ends_with(".pvr.ccz"); });
    EXPECT_EQ(pictures, c.pictures);
}

// A map's backgrounds need not carry its name: guide uses the street pictures and street uses
// city1. Frigate has no background sheets, only a sky. The map name becomes the test's suffix, so
// it must be unique in the table and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FightLoadingMaps,
    ::testing::Values(
        MapCase{"guide", true,
                {armatureLoad("arrow", "arena/map/guide/deca/arrow"), armatureLoad("door", "arena/map/guide/deca/door"),
                 armatureLoad("elevator", "arena/map/guide/deca/elevator")},
                {"drop arrow", "texture- arena/map/guide/deca/arrow/texture.png", "drop door",
                 "texture- arena/map/guide/deca/door/texture.png", "drop elevator",
                 "texture- arena/map/guide/deca/elevator/texture.png"},
                {"frames+ arena/bg/street2.plist arena/bg/street2.pvr.ccz",
                 "frames+ arena/bg/street1.plist arena/bg/street1.pvr.ccz"},
                {"texture- arena/bg/street2.png", "texture- arena/bg/street1.png", "texture- arena/sky/street.png"}},
        MapCase{"volcano", false,
                {"frames+ arena/map/volcano/hilltop00.plist arena/map/volcano/hilltop00.png",
                 "frames+ arena/map/volcano/volflaw.plist arena/map/volcano/volflaw.pvr.ccz"},
                {"frames- arena/map/volcano/hilltop00.plist", "frames- arena/map/volcano/volflaw.plist",
                 "texture- arena/map/volcano/hilltop00.png", "texture- arena/map/volcano/volflaw.pvr.ccz"},
                {"frames+ arena/bg/volcano2.plist arena/bg/volcano2.pvr.ccz",
                 "frames+ arena/bg/volcano1.plist arena/bg/volcano1.pvr.ccz"},
                {"texture- arena/bg/volcano2.png", "texture- arena/bg/volcano1.png", "texture- arena/sky/volcano.png"}},
        MapCase{"frigate", false,
                {"frames+ arena/map/frigate/sea.plist arena/map/frigate/sea.png"},
                {"frames- arena/map/frigate/sea.plist", "texture- arena/map/frigate/sea.png"},
                {},
                {"texture- arena/sky/frigate.png"}},
        MapCase{"street", false,
                {armatureLoad("mc_light", "arena/map/street/mc_light"),
                 "frames+ arena/map/street/bounce/bounce00.plist arena/map/street/bounce/bounce00.png"},
                {"drop mc_light", "texture- arena/map/street/mc_light/texture.png",
                 "frames- arena/map/street/bounce/bounce00.plist", "texture- arena/map/street/bounce/bounce00.png"},
                {"frames+ arena/bg/city1.plist arena/bg/city1.pvr.ccz"},
                {"texture- arena/bg/city1.png", "texture- arena/sky/city1.png"}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return info.param.map; });

TEST_F(FightLoadingTest, UnloadFreesTheMapItLoadedWhateverTheStageSaysLater) {
    SD::curStage = firstStageOn("volcano");
    runStart(true);
    // Both settings that choose a map are changed between load and unload. The unload has to go by
    // the map remembered at load time: volcano's two frame files are freed, and neither frigate's
    // sheet nor the guide's arrow is touched.
    SD::curStage = firstStageOn("frigate");
    MatchSettings::campaign = true;

    const Lines unloads = runStart(false);

    EXPECT_EQ(after(unloads, "drop volcano_point").at(0), "texture- arena/map/volcano/texture.png");
    EXPECT_EQ(withPrefix(unloads, "frames- arena/map/volcano/").size(), 2u);
    EXPECT_TRUE(withPrefix(unloads, "frames- arena/map/frigate/").empty());
    EXPECT_TRUE(withPrefix(unloads, "drop arrow").empty());
}

TEST_F(FightLoadingTest, UnloadWithNothingLoadedOnlyReloadsTheFrontEnd) {
    EXPECT_EQ(runStart(false), unloadWithoutBattle());
}

TEST_F(FightLoadingTest, ASecondUnloadInARowFreesNothing) {
    runStart(true);
    // Put in by hand, as no battle runs here to fill the list; the unload must empty it.
    FightLoading::spawns.push_back(engine::RefPtr<NodeSpawn>(NodeSpawn::Create("a", 0, 0)));
    runStart(false);
    EXPECT_TRUE(FightLoading::spawns.empty());

    // The first unload forgot the map, so this one has nothing to free and matches an unload that
    // never had a battle.
    EXPECT_EQ(runStart(false), unloadWithoutBattle());
    EXPECT_TRUE(FightLoading::spawns.empty());
    EXPECT_FALSE(FightLoading::pGuideImage1);
}

struct ReturnCase {
    int matchType;
    int homePage; // -1: the chat scene
};

class FightLoadingReturn : public FightLoadingTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(FightLoadingReturn, GoesBackWhereTheMatchCameFrom) {
    // A player with an id, so the arena page asks for its ranking instead of
    // falling back to the map.
    gVar::user_id = 42;
    MatchSettings::matchType = GetParam().matchType;
    runStart(true);
    runStart(false);
    // One more frame, so that the scene change asked for by the unload has taken hold before the
    // running scene is read.
    step();

    engine::Scene* back = director->getRunningScene();
    if (GetParam().homePage < 0) {
        EXPECT_NE(dynamic_cast<ChatScene*>(back), nullptr);
        return;
    }
    auto* home = dynamic_cast<HomeScene*>(back);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->page(), GetParam().homePage);
}

// Campaign and arena matches return to their own page of the home scene. The bare 7 ends in the
// chat scene just as chatDuel does.
INSTANTIATE_TEST_SUITE_P(Table, FightLoadingReturn,
                         ::testing::Values(ReturnCase{MatchSettings::campaignMatch, HomeScene::campaignPage},
                                           ReturnCase{MatchSettings::arenaMatch, HomeScene::arenaPage},
                                           ReturnCase{MatchSettings::chatDuel, -1}, ReturnCase{7, -1}));

// The first openStages entries of gVar::stages are set to 0 and the rest to -1, which is how an
// open and a closed stage are told apart here.
struct PictureCase {
    int openStages;
    bool story;
    std::string picture;
    bool tipShown;
};

class FightLoadingPicture : public FightLoadingTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(FightLoadingPicture, ShowsThePictureAndTipForTheOpenStages) {
    const PictureCase& c = GetParam();
    const testsupport::GameAssetsInPath gameAssets;
    useGeneratedAssets();
    gVar::stages.fill(-1);
    for (int i = 0; i < c.openStages; ++i) gVar::stages[static_cast<std::size_t>(i)] = 0;
    MatchSettings::campaign = c.story;

    engine::RefPtr<FightLoading> unloading(FightLoading::create(false));
    director->replaceScene(unloading.get());
    step();

    const auto& children = unloading->getChildren();
    // The places are fixed: the picture is child 0 and the tip child 1. The tip is there and has
    // its text even when it is hidden.
    ASSERT_EQ(children.size(), 2u);
    auto* picture = dynamic_cast<engine::Sprite*>(children[0]);
    auto* tip = dynamic_cast<engine::Label*>(children[1]);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(tip, nullptr);
    // This looks the file up in the cache without loading it, so a result shows that the scene
    // loaded that picture, and the same pointer shows that the sprite uses it.
    auto* shown = engine::TextureCache::getInstance()->getTextureForKey(c.picture);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(picture->getTexture(), shown);
    EXPECT_EQ(tip->isVisible(), c.tipShown);
    EXPECT_EQ(tip->getPosition().y, 265);
    EXPECT_FALSE(tip->getString().empty());
    // Only the story has one fixed tip to compare with; elsewhere it is enough that the text is
    // not empty.
    if (c.story) {
        EXPECT_EQ(tip->getString(), UT::getConfStr("battleTip", "wordguide"));
    }
}

// Three and four open stages are the two sides of the switch from the picture without a tip to the
// one with it.
INSTANTIATE_TEST_SUITE_P(Table, FightLoadingPicture,
                         ::testing::Values(PictureCase{3, false, "fight/loading1.jpg", false},
                                           PictureCase{4, false, "fight/loading.jpg", true},
                                           PictureCase{60, true, "fight/loading.jpg", true}));

TEST_F(FightLoadingTest, StartsTwoSecondsAfterEnteringAndDropsThePictureOnLeaving) {
    director->replaceScene(FightLoading::create(false));
    assets.lines.clear();
    // Stops 0.1 s short of the delay, when nothing may have been recorded; the 0.2 s that follow
    // carry the scene 0.1 s past it.
    stepSeconds(FightLoading::startDelay - 0.1f);
    EXPECT_TRUE(assets.lines.empty());

    stepSeconds(0.2f);
    EXPECT_EQ(assets.lines.front(), unloadWithoutBattle().front());
    step();
    EXPECT_NE(dynamic_cast<HomeScene*>(director->getRunningScene()), nullptr);
    // The scene drops its own picture as it leaves, so this line comes after all those of the
    // unload.
    EXPECT_EQ(assets.lines.back(), "texture- fight/loading.jpg");
}

// The stage report expected for a player id and a number of open stages. An id of 0 stands for a
// player without a server id.
struct FunnelCase {
    int userId;
    int openStages;
    std::string report; // empty: none
};

class FightLoadingFunnel : public FightLoadingTest, public ::testing::WithParamInterface<FunnelCase> {};

TEST_P(FightLoadingFunnel, ReportsTheFirstStagesOnlyWithAServerId) {
    const FunnelCase& c = GetParam();
    gVar::user_id = c.userId;
    gVar::stages.fill(-1);
    for (int i = 0; i < c.openStages; ++i) gVar::stages[static_cast<std::size_t>(i)] = 0;
    Lines reports;
    // The report is read from the log, where other text may pass too, so only lines with "type=15"
    // are kept.
    engine::Log::setSink([&reports](engine::LogLevel, const std::string& text) {
        if (text.find("type=15") != std::string::npos) reports.push_back(text);
    });

    engine::RefPtr<FightLoading> loadingScene(FightLoading::create(true));
    // Called directly, without a load or the start delay, because the report belongs to the launch
    // alone.
    loadingScene->launchBattle();
    step();
    // The sink holds a reference to the local reports, so it has to go before the test can return,
    // which the checks below may do early.
    engine::Log::resetSink();

    if (c.report.empty()) {
        EXPECT_TRUE(reports.empty());
        return;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
}

// One to four open stages report steps 3, 9, 15 and 20, and a fifth ends the reports. The last
// case has two open stages, which would report step 9, but no id.
INSTANTIATE_TEST_SUITE_P(Table, FightLoadingFunnel,
                         ::testing::Values(FunnelCase{5, 1, "type=15&step=3"}, FunnelCase{5, 2, "type=15&step=9"},
                                           FunnelCase{5, 3, "type=15&step=15"}, FunnelCase{5, 4, "type=15&step=20"},
                                           FunnelCase{5, 5, ""}, FunnelCase{0, 2, ""}));

} // namespace
