/*
 * Checks which markers the radar draws, where, and with which animation. enter starts a battle in
 * a given mode, the test moves or changes fighters, hold points and flags, and radar->EnterFrame
 * then repaints the markers from them. Markers sit in one list for each kind, and an index stays
 * with its subject even when the subject is hidden. Positions are a tenth of the arena's, taken 50
 * arena pixels above the subject.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeHoldpoint.h"
#include "battle/Radar.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"

namespace {

using Markers = std::vector<engine::skeleton::Armature*>;

class RadarTest : public testsupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Loaded before any battle is entered, since the markers are armatures built from this
        // data.
        loadArmatureData("effects/radar", "radar");
    }

    void enter(const std::string& mode, const std::vector<int>& teams) {
        // The mode is set first, because the battle is built for it.
        MatchSettings::useMode = mode;
        enterBattle(teams);
        radar = game->radar;
        // Every fighter stands at its own place: fighter i at (100 i, 200 + 10 i).
        for (std::size_t i = 0; i < game->units.size(); ++i)
            game->units[i]->setPosition(100.0f * static_cast<float>(i), 200 + 10.0f * static_cast<float>(i));
    }

    static std::string animOf(const engine::skeleton::Armature* marker) {
        // A marker list can hold null at indexes that were never painted, so null gets a name of
        // its own.
        return marker ? marker->getAnimation()->getLastAnimationName() : std::string("none");
    }

    static std::vector<std::string> animsOf(const Markers& markers) {
        std::vector<std::string> anims;
        for (const auto* marker : markers) anims.push_back(animOf(marker));
        return anims;
    }

    // The marker drawn at a fighter's radar place, or null.
    const engine::skeleton::Armature* markerAt(const AI* fighter) const {
        // The comparison below is exact, so this must use the same arithmetic as the radar. Hidden
        // markers are skipped because they may still have an old position, and the separate places
        // given out in enter keep two fighters from matching one marker. Fighter 1 at (100, 210)
        // is looked up at (10, 26).
        const engine::Vec2 at(fighter->getPositionX() * 0.1f, (fighter->getPositionY() + 50) * 0.1f);
        for (const auto* marker : radar->markers(Radar::fighterMarker))
            if (marker && marker->isVisible() && marker->getPosition() == at) return marker;
        return nullptr;
    }

    Radar* radar = nullptr;
};

// The expected animations of each kind in index order. Enemies have no marker, so two teams of two
// show two fighters, and in free-for-all the player is alone.
struct ModeCase {
    const char* mode;
    std::vector<int> teams;
    std::vector<std::string> fighters;
    std::vector<std::string> holdPoints;
    std::vector<std::string> flags;
};

const std::vector<ModeCase> kModes = {
    {"tdm", {1, 1, 2, 2}, {"player", "ally"}, {}, {}},
    {"dm", {0, 0, 0}, {"player"}, {}, {}},
    {"dom", {1, 2, 1, 2}, {"player", "ally"}, {"flag0", "flag2"}, {}},
    {"ctf", {1, 1, 2}, {"player", "ally"}, {}, {"flag1", "flag2"}},
};

class RadarModeTest : public RadarTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(RadarModeTest, EachModeMarksThePlayerHisAlliesAndItsObjectives) {
    const ModeCase& c = GetParam();
    enter(c.mode, c.teams);
    // Hold points and flags are added in every mode, so an empty list in a case shows that the
    // radar leaves out objectives that do not belong to the mode.
    for (int owner : {0, 2}) {
        NodeHoldpoint* point = NodeHoldpoint::Create(0, 0);
        point->owner = owner;
        point->setPosition(300, 400);
        FightLoading::holdpoints.emplace_back(point);
    }
    for (int team : {1, 2}) {
        NodeCtfFlag* flag = NodeCtfFlag::Create(game, "k__" + std::to_string(team), 0, 0);
        flag->team = team;
        flag->setPosition(500, 600);
        FightLoading::ctfflags.emplace_back(flag);
    }
    radar->EnterFrame();
    EXPECT_EQ(animsOf(radar->markers(Radar::fighterMarker)), c.fighters);
    EXPECT_EQ(animsOf(radar->markers(Radar::holdPointMarker)), c.holdPoints);
    EXPECT_EQ(animsOf(radar->markers(Radar::flagMarker)), c.flags);
    // (300, 400) becomes 300 / 10 = 30 and (400 + 50) / 10 = 45; the flags at (500, 600) become
    // (50, 65) the same way.
    for (const auto* marker : radar->markers(Radar::holdPointMarker)) EXPECT_EQ(marker->getPosition(), engine::Vec2(30, 45));
    for (const auto* marker : radar->markers(Radar::flagMarker)) EXPECT_EQ(marker->getPosition(), engine::Vec2(50, 65));
}

// The mode becomes part of the test name, so each one must be unique and use characters that
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Modes, RadarModeTest, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.mode); });

TEST_F(RadarTest, TheMapPictureIsClippedToTheWindowAndScrollsWithTheArena) {
    enter("tdm", {1, 2});
    ASSERT_EQ(radar->getChildrenCount(), 1u);
    auto* frame = radar->getChildren().at(0);
    ASSERT_EQ(frame->getChildrenCount(), 1u);
    auto* window = dynamic_cast<engine::ClippingRectangleNode*>(frame->getChildren().at(0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getClippingRegion().size, engine::Size(154, 124));
    EXPECT_EQ(radar->mapPicture->getParent(), window);
    ASSERT_NE(radar->mapPicture->getTexture(), nullptr);
    EXPECT_EQ(radar->mapPicture->getTexture()->getPixelsWide(), MatchSettings::useMap->mapWidth / 10);

    // The picture moves a tenth as far as the arena, so -1230 and -450 become -123 and -45.
    game->arena->setPosition(-1230, -450);
    radar->EnterFrame();
    EXPECT_EQ(radar->mapPicture->getPosition(), engine::Vec2(-123, -45));
    // Markers ride on the map picture, 5 radar pixels above their fighter.
    const auto* marker = radar->markers(Radar::fighterMarker).at(0);
    EXPECT_EQ(marker->getParent(), radar->mapPicture);
    // The player stands at (0, 200), hence (200 + 50) / 10 = 25. The arena's scroll does not
    // enter, because the position is relative to the map picture.
    EXPECT_EQ(marker->getPosition(), engine::Vec2(0, 25));
}

TEST_F(RadarTest, MarkersFollowTheirFighterWhenTheUnitListIsShuffled) {
    enter("tdm", {1, 1, 1, 2, 2});
    radar->EnterFrame();
    ASSERT_EQ(radar->markers(Radar::fighterMarker).size(), 3u);
    const std::vector<AI*> allies(game->units.begin() + 1, game->units.begin() + 3);

    // An enemy now leads the allies, who swap places.
    std::swap(game->units[1], game->units[4]);
    // After both swaps the order is player, enemy, second ally's neighbour gone: the first ally is
    // at index 2 and the second at index 4. Markers tied to list positions would now land on the
    // wrong fighters.
    std::swap(game->units[2], game->units[4]);
    // Moves everyone a little, so a marker that was not repainted no longer matches any fighter's
    // place.
    for (AI* fighter : game->units) fighter->setPosition(fighter->getPosition() + engine::Vec2(7, 0));
    radar->EnterFrame();

    EXPECT_EQ(radar->markers(Radar::fighterMarker).size(), 3u);
    for (const AI* ally : allies) {
        const auto* marker = markerAt(ally);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(animOf(marker), "ally");
    }
    EXPECT_EQ(animOf(markerAt(player)), "player");
    for (const AI* fighter : game->units) {
        if (fighter->team != 2) continue;
        EXPECT_EQ(markerAt(fighter), nullptr);
    }
}

TEST_F(RadarTest, ADeadFighterShowsAsASkullInTeamModes) {
    enter("tdm", {1, 1, 2});
    AI* ally = game->units[1];
    // Painted once while both are alive, so the skull has to replace an animation that is already
    // showing.
    radar->EnterFrame();
    player->die(player, nullptr, nullptr);
    ally->die(ally, nullptr, nullptr);
    radar->EnterFrame();
    EXPECT_EQ(animOf(markerAt(player)), "allyskull");
    EXPECT_EQ(animOf(markerAt(ally)), "allyskull");
}

TEST_F(RadarTest, TheDeadPlayerKeepsHisMarkerWhereHeFellInFreeForAll) {
    enter("dm", {0, 0});
    radar->EnterFrame();
    // A copy, not a reference, so it keeps the old place while the marker is painted again. A
    // marker that followed the body to (800, 800) would be at (80, 85).
    const engine::Vec2 fellAt = radar->markers(Radar::fighterMarker).at(0)->getPosition();
    player->die(player, nullptr, nullptr);
    player->setPosition(800, 800);
    radar->EnterFrame();
    const auto* marker = radar->markers(Radar::fighterMarker).at(0);
    EXPECT_EQ(marker->getPosition(), fellAt);
    EXPECT_EQ(animOf(marker), "player");
    EXPECT_TRUE(marker->isVisible());
}

TEST_F(RadarTest, AFighterWhoLeavesTheListOrTheSideLosesHisMarker) {
    enter("tdm", {1, 1, 1, 2});
    AI* turning = game->units[2];
    radar->EnterFrame();
    game->units.erase(game->units.begin() + 1);
    turning->changeTeam(2);
    radar->EnterFrame();

    const Markers& markers = radar->markers(Radar::fighterMarker);
    // Three entries remain although one fighter is gone and another is now an enemy: their markers
    // are hidden, not removed, so the other indexes stay valid.
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(std::count_if(markers.begin(), markers.end(), [](auto* m) { return m->isVisible(); }), 1);
    EXPECT_EQ(markerAt(turning), nullptr);

    // Back on the player's side, the fighter's own marker shows again.
    turning->changeTeam(1);
    radar->EnterFrame();
    // `markers` refers to the radar's own list, so it shows the new state. Index 2 is the place
    // this fighter had from the start, while index 1 belongs to the one who left and stays hidden.
    EXPECT_EQ(markerAt(turning), markers.at(2));
    EXPECT_FALSE(markers.at(1)->isVisible());
}

TEST_F(RadarTest, ACarriedFlagKeepsItsMarkerAtItsLastFreePlace) {
    enter("ctf", {1, 2});
    NodeCtfFlag* flag = NodeCtfFlag::Create(game, "k__2", 0, 0);
    flag->team = 2;
    flag->setPosition(500, 600);
    FightLoading::ctfflags.emplace_back(flag);
    radar->EnterFrame();
    // Carrier and position change before the same repaint, so the marker has to ignore the new
    // place because of the carrier. Once the flag is free, (900, 900) gives (90, 95).
    flag->carrier = player;
    flag->setPosition(900, 900);
    radar->EnterFrame();
    EXPECT_EQ(radar->markers(Radar::flagMarker).at(0)->getPosition(), engine::Vec2(50, 65));
    flag->carrier = nullptr;
    radar->EnterFrame();
    EXPECT_EQ(radar->markers(Radar::flagMarker).at(0)->getPosition(), engine::Vec2(90, 95));
}

TEST_F(RadarTest, PaintIgnoresUnknownKindsAndKeepsIndexesInPlace) {
    enter("tdm", {1, 2});
    // Kind 3 and index -1 lie outside the lists; both calls must return without adding anything.
    radar->paint(3, 0, 0, 0, true, "radar", "ally", 1);
    radar->paint(Radar::holdPointMarker, -1, 0, 0, true, "radar", "flag0", 1);
    EXPECT_TRUE(radar->markers(3).empty());
    EXPECT_TRUE(radar->markers(Radar::holdPointMarker).empty());

    // Painting index 2 of an empty list extends it to three entries and leaves the first two null,
    // so code that walks the list must expect null. The place follows the usual rule: 10 / 10 = 1
    // and (20 + 50) / 10 = 7.
    radar->paint(Radar::flagMarker, 2, 10, 20, true, "radar", "flag1", 1);
    const Markers& flags = radar->markers(Radar::flagMarker);
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0], nullptr);
    EXPECT_EQ(flags[1], nullptr);
    EXPECT_EQ(flags[2]->getPosition(), engine::Vec2(1, 7));
}

} // namespace
