/*
 * Checks the table of map records in Stats_Maps: the rows and their order, the stored strings and
 * numbers, and the two lookups. The fixture clears and refills the process-wide table around a
 * test, so a test may change or empty it. Both lookups hand back the row itself and fall back to
 * the first row, guide, when nothing matches; on an empty table they give a null pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Stats_Maps.h"

namespace {

class StatsMapsTest : public ::testing::Test {
protected:
    // Rows are mutable process-wide records: every test starts from a fresh table.
    void SetUp() override {
        // Init leaves a filled table as it is, changes included, so clear has to come first. With
        // Init alone, a marginRight of 1210 written by one test could reach the next.
        Stats_Maps::clear();
        Stats_Maps::Init();
    }
    // Leaves a full table with its original numbers for whatever runs later in the process, which
    // matters after a test that emptied the table or widened a row.
    void TearDown() override {
        Stats_Maps::clear();
        Stats_Maps::Init();
    }
};

TEST_F(StatsMapsTest, FourteenRowsInKeyOrder) {
    const char* keys[] = {"guide",  "factory",      "street",   "canyon", "caves",   "forest", "cavesb",
                          "cqc",    "frigate",      "construction", "junkyard", "temple", "volcano", "gorge"};
    // Asserted rather than expected: with a shorter table the test ends here, before the loop
    // indexes past the end.
    ASSERT_EQ(Stats_Maps::itemAr.size(), 14u);
    ASSERT_EQ(Stats_Maps::mapOrder.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(Stats_Maps::mapOrder[static_cast<std::size_t>(i)], keys[i]);
        EXPECT_EQ(Stats_Maps::itemAr[static_cast<std::size_t>(i)]->key, keys[i]);
        EXPECT_EQ(Stats_Maps::itemAr[static_cast<std::size_t>(i)]->assetName, keys[i]);
        // Compares addresses, because getMap has to return the row held by the table. A copy would
        // lose the changes made through the pointer.
        EXPECT_EQ(Stats_Maps::getMap(keys[i]), Stats_Maps::itemAr[static_cast<std::size_t>(i)].get());
    }
}

// Rows are shared records that the battle may change (a tutorial door
// widens the "guide" map); a later Init must not undo such a change.
TEST_F(StatsMapsTest, SecondInitKeepsTheRowsAndTheirChanges) {
    TMap* guide = Stats_Maps::getMap("guide");
    guide->marginRight = 1210;
    Stats_Maps::Init();
    EXPECT_EQ(Stats_Maps::itemAr.size(), 14u);
    EXPECT_EQ(Stats_Maps::getMap("guide"), guide);
    EXPECT_EQ(Stats_Maps::getItemAt(0)->marginRight, 1210);
}

TEST_F(StatsMapsTest, LookupByKey) {
    EXPECT_EQ(Stats_Maps::getMap("cavesb"), Stats_Maps::itemAr[6].get());
    // Keys are compared exactly, so a capital letter or a trailing space is enough to miss. A miss
    // gives row 0 and not null, so callers can't detect it by a null check.
    for (const char* bad : {"Guide", "", "desert", "gorge "}) {
        EXPECT_EQ(Stats_Maps::getMap(bad), Stats_Maps::itemAr[0].get()) << '"' << bad << '"';
    }
}

TEST_F(StatsMapsTest, LookupByIndexFallsBackToGuide) {
    EXPECT_EQ(Stats_Maps::getItemAt(13)->key, "gorge");
    EXPECT_EQ(Stats_Maps::getItemAt(0)->key, "guide");
    // -1 and 14 lie just outside the valid range of 0 to 13.
    for (const int bad : {-1, 14, 1000}) EXPECT_EQ(Stats_Maps::getItemAt(bad)->key, "guide") << bad;
}

TEST_F(StatsMapsTest, EmptyTableHasNoRow) {
    // With no rows the guide fallback is missing too, so this is the case in which a caller gets
    // null.
    Stats_Maps::clear();
    EXPECT_EQ(Stats_Maps::getMap("guide"), nullptr);
    EXPECT_EQ(Stats_Maps::getItemAt(0), nullptr);
}

TEST_F(StatsMapsTest, StringFields) {
    struct Case {
        const char* key;
        const char *nearBg, *farBg, *backdrop, *ambience, *ragdollEnv;
    };
    const Case cases[] = {
        {"guide", "street1", "street2", "street", "guide", ""},
        {"street", "city1", "", "city1", "street", ""},
        {"canyon", "canyon1", "canyon2", "canyon", "canyon", "canyon"},
        {"cavesb", "cavern1", "cavern2", "cavern", "cavesb", ""},
        {"cqc", "", "", "", "cqc", "cqc"},
        {"frigate", "", "", "frigate", "frigate", "frigate"},
        {"gorge", "gorge1", "gorge2", "gorge", "gorge", "canyon"},
    };
    for (const Case& c : cases) {
        const TMap& map = *Stats_Maps::getMap(c.key);
        EXPECT_EQ(map.nearBg, c.nearBg) << c.key;
        EXPECT_EQ(map.farBg, c.farBg) << c.key;
        EXPECT_EQ(map.backdrop, c.backdrop) << c.key;
        EXPECT_EQ(map.ambience, c.ambience) << c.key;
        EXPECT_EQ(map.ragdollEnv, c.ragdollEnv) << c.key;
    }
}

TEST_F(StatsMapsTest, NumberFields) {
    const TMap& guide = *Stats_Maps::getMap("guide");
    EXPECT_EQ(guide.descOriginX, 62);
    EXPECT_EQ(guide.descOriginY, 2018);
    EXPECT_EQ(guide.nearBgWidth, 1657);
    EXPECT_EQ(guide.nearBgHeight, 894);
    EXPECT_EQ(guide.farBgWidth, 1240);
    EXPECT_EQ(guide.farBgHeight, 730);
    EXPECT_EQ(guide.mapWidth, 2985);
    EXPECT_EQ(guide.mapHeight, 2139);
    EXPECT_EQ(guide.playWidth, 1797);
    EXPECT_EQ(guide.playHeight, 1076);
    EXPECT_EQ(guide.marginLeft, 140);
    EXPECT_EQ(guide.marginRight, 130);
    EXPECT_EQ(guide.marginBottom, 120);

    const TMap& cqc = *Stats_Maps::getMap("cqc");
    EXPECT_EQ(cqc.nearBgHeight, 10000);
    EXPECT_EQ(cqc.farBgWidth, 0);
    EXPECT_EQ(Stats_Maps::getMap("frigate")->descOriginX, -4);
    EXPECT_EQ(Stats_Maps::getMap("gorge")->descOriginX, -38);
    EXPECT_EQ(Stats_Maps::getMap("gorge")->marginRight, 480);
    EXPECT_EQ(Stats_Maps::getMap("volcano")->farBgHeight, 3650);
    EXPECT_EQ(Stats_Maps::getMap("canyon")->playWidth, 4195);
}

TEST_F(StatsMapsTest, BottomMarginDefaultIsReplacedOnlyWhereTheRowSaysSo) {
    // A row starts with 120. cavesb replaces it with 0 and canyon with 260, so 0 is a real setting
    // here and doesn't mean "use the default".
    EXPECT_EQ(Stats_Maps::getMap("cavesb")->marginBottom, 0);
    EXPECT_EQ(Stats_Maps::getMap("cqc")->marginBottom, 120);
    EXPECT_EQ(Stats_Maps::getMap("gorge")->marginBottom, 120);
    EXPECT_EQ(Stats_Maps::getMap("canyon")->marginBottom, 260);
}

TEST_F(StatsMapsTest, UnknownKeyRowHasOnlyTheKeyAndDefaults) {
    const auto row = Stats_Maps::addItem("desert");
    EXPECT_EQ(row->key, "desert");
    EXPECT_TRUE(row->assetName.empty());
    EXPECT_TRUE(row->nearBg.empty());
    EXPECT_TRUE(row->ragdollEnv.empty());
    EXPECT_EQ(row->mapWidth, 0);
    EXPECT_EQ(row->descOriginX, 0);
    EXPECT_EQ(row->marginRight, 0);
    EXPECT_EQ(row->marginBottom, 120);
}

} // namespace
