/*
 * Reads map descriptions into arenas and checks what becomes of their named slots: spawns,
 * waypoints, flags, boxes, pickups and decorations. A test loads skeletons, sets the mode, builds
 * an arena and lets it read the map; the results land partly in the arena and partly in the static
 * registries of FightLoading, which a later read replaces. The first fixture uses a small
 * description full of special cases, the second a whole generated street map. Expected positions
 * include the map's description origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "battle/NodeAiAction.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeGuideAction.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodePhysBox.h"
#include "battle/NodePickup.h"
#include "battle/NodeSpawn.h"
#include "battle/NodeWaypoint.h"
#include "battle/NodeWaypointPath.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "engine/WarningRecorder.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

using engine::Vec2;
using engine::skeleton::Armature;
using engine::skeleton::Slot;

template <class T>
std::vector<std::string> namesOf(const FightLoading::Registry<T>& registry) {
    std::vector<std::string> names;
    for (const auto& node : registry) names.push_back(node->name);
    return names;
}

std::vector<std::string> idsOf(const std::vector<NodeWaypoint*>& waypoints) {
    std::vector<std::string> ids;
    for (const NodeWaypoint* waypoint : waypoints) ids.push_back(waypoint->id);
    return ids;
}

// The first seed whose first draw does (or does not) swap the sides of a
// "ctf" battle.
long seedThatSwaps(bool swaps) {
    // Tries seeds in turn until the first draw falls on the wanted side of 0.5. The draw is used
    // up by the test itself, so callers have to seed again with the result, and the side swap must
    // then be the first draw that follows.
    for (long seed = 1;; ++seed) {
        srand48(seed);
        if ((Math2::random0_1() < 0.5f) == swaps) return seed;
    }
}

// The fixture description (tests/fixtures/mapinfo) on a map whose
// description origin is (100, 1000).
class MapInfoTest : public testsupport::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        map.descOriginX = 100;
        map.descOriginY = 1000;
        // Skeletons have to be known before an arena reads the map. The ones named elevator and
        // light3 are left out, and the tests on armatures that are not loaded rely on that.
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        ASSERT_TRUE(factory->loadSkeletonData(GAME_TEST_FIXTURES "/mapinfo/skeleton.xml", "fixture_point"));
        ASSERT_TRUE(factory->loadSkeletonData(GAME_TEST_FIXTURES "/mapinfo/arrow.xml", "arrow"));
        ASSERT_TRUE(factory->loadSkeletonData(GAME_TEST_FIXTURES "/mapinfo/light.xml", "light"));
    }

    Arena* readFixture(const std::string& mode) {
        // The mode has to be set before the read, because it decides which objectives and sides
        // come out of the same description.
        MatchSettings::useMode = mode;
        Arena* arena = makeArena();
        arena->InitBgImg();
        arena->readMapNodes();
        return arena;
    }

    // Finds the description among the arena's direct children and gives null if the map had none.
    // slotOf uses the result unchecked, so it is only for maps whose description was loaded.
    static Armature* descriptionOf(const Arena* arena) {
        for (engine::Node* child : arena->getChildren()) {
            if (auto* armature = dynamic_cast<Armature*>(child)) return armature;
        }
        return nullptr;
    }

    static Slot* slotOf(const Arena* arena, const std::string& name) { return descriptionOf(arena)->getSlot(name); }
};

TEST_F(MapInfoTest, DescriptionIsTheArenasLastChildAtTheOrigin) {
    const Arena* arena = readFixture("tdm");
    const Armature* description = descriptionOf(arena);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(arena->getChildren().back(), description);
    EXPECT_EQ(description->getArmatureName(), "Sprite/fixture_point");
    EXPECT_EQ(description->getPosition(), Vec2(100, 1000));
}

TEST_F(MapInfoTest, SlotsAreHiddenOrLeftAsTheirNamesAndDisplaysSay) {
    const Arena* arena = readFixture("tdm");
    struct Case {
        const char* slot;
        bool visible;
    };
    // Slots that only mark a place or an area, such as c, a_b or phys1, are hidden, and so is the
    // unknown zzz. Pictures such as glow stay, as do slots that get a new display, such as lamp1.
    const Case cases[] = {
        {"mc_light_left", false}, {"stick1", true}, {"h1_3", false},   {"flash1", true},
        {"glow", true},           {"drip1", false}, {"h_99", false},   {"i_97", false},
        {"c", false},             {"a_b", false},   {"phys1", false},  {"j_abq", false},
        {"health_20", false},     {"hold1", false}, {"k__1", false},   {"zzz", false},
        {"bounce2", true},        {"arrow1", true}, {"lamp1", true},
    };
    for (const Case& c : cases) EXPECT_EQ(slotOf(arena, c.slot)->isVisible(), c.visible) << c.slot;
}

TEST_F(MapInfoTest, SpawnsJoinTheRegistryOfTheirTeam) {
    const Arena* arena = readFixture("tdm");
    EXPECT_EQ(namesOf(FightLoading::spawns), (std::vector<std::string>{"c", "c"}));
    EXPECT_EQ(namesOf(FightLoading::spawnsT1), (std::vector<std::string>{"a"}));
    EXPECT_EQ(namesOf(FightLoading::spawnsT2), (std::vector<std::string>{"b", "e"}));
    // The marker sits at (150, 10) in the description, and the origin (100, 1000) is added to it.
    EXPECT_EQ(FightLoading::spawns[0]->getPosition(), Vec2(250, 1010));
    EXPECT_FALSE(FightLoading::spawns[0]->taken);

    // The start spawn belongs to team 0 and is kept by the arena alone: its name appears in none
    // of the three lists above.
    ASSERT_TRUE(arena->startSpawn);
    EXPECT_EQ(arena->startSpawn->name, "i");
    EXPECT_EQ(arena->startSpawn->team, 0);
    EXPECT_EQ(arena->startSpawn->getPosition(), Vec2(230, 1010));
}

TEST_F(MapInfoTest, CtfSidesThatSwapPutTeamTwoSpawnsAndFlagFirst) {
    for (const bool swaps : {false, true}) {
        srand48(seedThatSwaps(swaps));
        const Arena* arena = readFixture("ctf");
        // The spawn named a belongs to team 1 as authored and lands in team 2's registry after a
        // swap.
        const auto& firstSide = swaps ? FightLoading::spawnsT2 : FightLoading::spawnsT1;
        EXPECT_EQ(namesOf(firstSide), (std::vector<std::string>{"a"})) << swaps;
        ASSERT_EQ(FightLoading::ctfflags.size(), 2u);
        // The flag registry keeps the authored order in both cases; only the team numbers and the
        // arena's two pointers change. After a swap the first flag has team 2, so flag1 points at
        // the second.
        NodeCtfFlag* authoredOne = FightLoading::ctfflags[0].get();
        NodeCtfFlag* authoredTwo = FightLoading::ctfflags[1].get();
        EXPECT_EQ(authoredOne->name, "k");
        EXPECT_EQ(authoredOne->team, swaps ? 2 : 1);
        EXPECT_EQ(arena->flag1, swaps ? authoredTwo : authoredOne);
        EXPECT_EQ(arena->flag2, swaps ? authoredOne : authoredTwo);
        EXPECT_EQ(arena->getFlag(1), arena->flag1);
    }
}

TEST_F(MapInfoTest, ObjectivesOnlyInTheirModes) {
    const Arena* tdm = readFixture("tdm");
    // The registries are static and hold the latest read, so the tdm results have to be checked
    // before the dom arena is made.
    EXPECT_TRUE(FightLoading::holdpoints.empty());
    EXPECT_TRUE(FightLoading::ctfflags.empty());
    EXPECT_EQ(tdm->flag1, nullptr);

    const Arena* dom = readFixture("dom");
    ASSERT_EQ(FightLoading::holdpoints.size(), 1u);
    const NodeHoldpoint* point = FightLoading::holdpoints[0].get();
    EXPECT_EQ(point->getPosition(), Vec2(720, 1010));
    EXPECT_EQ(point->getParent(), dom->backLayer);
    EXPECT_EQ(point->getLocalZOrder(), 2);
    EXPECT_TRUE(FightLoading::ctfflags.empty());
}

TEST_F(MapInfoTest, WaypointsAreLinkedThroughTheLetterTable) {
    const Arena* arena = readFixture("tdm");
    // Sorted by letter; "e" sits behind the gap where "d" is missing.
    EXPECT_EQ(idsOf(arena->waypointTable), (std::vector<std::string>{"a", "b", "c"}));
    // All four waypoints are registered, but the letter table ends at the first gap, so e is
    // missing from it. Its own link to a still resolves, because only the target has to be in the
    // table.
    ASSERT_EQ(FightLoading::waypoints.size(), 4u);
    NodeWaypoint* a = FightLoading::waypoints[0].get();
    NodeWaypoint* b = FightLoading::waypoints[1].get();
    NodeWaypoint* c = FightLoading::waypoints[2].get();
    NodeWaypoint* e = FightLoading::waypoints[3].get();
    EXPECT_EQ(idsOf(b->neighbours), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(idsOf(c->neighbours), (std::vector<std::string>{"b"})); // "z" names none
    EXPECT_EQ(idsOf(e->neighbours), (std::vector<std::string>{"a"}));
    EXPECT_EQ(e->connectors, "a");
    EXPECT_EQ(arena->getWpOb("e"), nullptr);
    EXPECT_EQ(arena->getWpOb("d"), nullptr);
    EXPECT_EQ(arena->getWpOb("b"), b);

    // Positions: truncated toward zero; b rides on a moved bone with an offset.
    EXPECT_EQ(a->getPosition(), Vec2(80, 1010));
    EXPECT_EQ(b->getPosition(), Vec2(310, 1095));
    EXPECT_EQ(c->getPosition(), Vec2(500, 1010));

    // A spawn finds its waypoint by its own name, looked up in the same table.
    EXPECT_EQ(FightLoading::spawns[0]->waypoint, c);
    EXPECT_EQ(FightLoading::spawnsT1[0]->waypoint, a);
    EXPECT_EQ(FightLoading::spawnsT2[0]->waypoint, b);
    EXPECT_EQ(FightLoading::spawnsT2[1]->waypoint, nullptr); // "e" is not in the table
}

TEST_F(MapInfoTest, ActionBoxesAttachToTheirWaypoints) {
    const Arena* arena = readFixture("tdm");
    ASSERT_EQ(FightLoading::aiactions.size(), 1u);
    NodeAiAction* box = FightLoading::aiactions[0].get();
    // The slot name j_abq is split at the underscore into the action and the letters of its
    // waypoints.
    EXPECT_EQ(box->action, "j");
    EXPECT_EQ(box->waypointLetters, "abq");
    EXPECT_EQ(box->width, 73);
    EXPECT_EQ(box->height, 69);
    EXPECT_EQ(box->getPosition(), Vec2(100, 1200));
    // The position is the top left corner, and the box runs right and down: x from 100 to 173 and
    // y from 1200 to 1131. The borders do not count as inside, so 172.5 is in and 173 is out.
    EXPECT_TRUE(box->contains(101, 1199));
    EXPECT_TRUE(box->contains(172.5f, 1131.5f));
    EXPECT_FALSE(box->contains(100, 1150));
    EXPECT_FALSE(box->contains(173, 1150));
    EXPECT_FALSE(box->contains(130, 1200));
    EXPECT_FALSE(box->contains(130, 1131));

    // Both waypoints point to the same box. The letter q names no waypoint and is passed over.
    EXPECT_EQ(arena->getWpOb("a")->actionBoxes, (std::vector<NodeAiAction*>{box}));
    EXPECT_EQ(arena->getWpOb("b")->actionBoxes, (std::vector<NodeAiAction*>{box}));
    EXPECT_TRUE(arena->getWpOb("c")->actionBoxes.empty());
}

TEST_F(MapInfoTest, PhysicsBoxesTakeTheSlotsScaleAndRotation) {
    readFixture("tdm");
    ASSERT_EQ(FightLoading::physboxes.size(), 2u);
    const NodePhysBox* turned = FightLoading::physboxes[0].get();
    EXPECT_EQ(turned->width, 166);
    EXPECT_EQ(turned->height, 41);
    // The turn is stored in degrees next to the size, and the box below shows 0 for a slot that is
    // not turned.
    EXPECT_EQ(turned->rotation, 30);
    EXPECT_EQ(turned->x, 400);
    EXPECT_EQ(turned->y, 1050);
    const NodePhysBox* small = FightLoading::physboxes[1].get();
    EXPECT_EQ(small->width, 75);
    EXPECT_EQ(small->height, 50);
    EXPECT_EQ(small->rotation, 0);
    EXPECT_EQ(small->x, 700);
    EXPECT_EQ(small->y, 1020);
}

TEST_F(MapInfoTest, PickupsAndTutorialTriggers) {
    const Arena* arena = readFixture("tdm");
    ASSERT_EQ(FightLoading::pickups.size(), 1u);
    EXPECT_EQ(FightLoading::pickups[0]->getPosition(), Vec2(710, 1010));
    EXPECT_EQ(FightLoading::pickups[0]->game, arena->game);

    // The slot h1_3 gives speaker h1 and step 3. The slots h_99 and health_20 also begin with h,
    // but neither becomes a trigger.
    ASSERT_EQ(FightLoading::guideActions.size(), 1u);
    const NodeGuideAction* trigger = FightLoading::guideActions[0].get();
    EXPECT_EQ(trigger->speaker, "h1");
    EXPECT_EQ(trigger->step, 3);
    EXPECT_EQ(trigger->active, 1);
    EXPECT_EQ(trigger->getPosition(), Vec2(140, 1010));
    EXPECT_EQ(trigger->getParent(), arena->backLayer);
    EXPECT_EQ(trigger->getLocalZOrder(), 2);
}

TEST_F(MapInfoTest, DecorationsArmaturesAndBouncePadsReplaceTheirDisplays) {
    const Arena* arena = readFixture("tdm");
    ASSERT_EQ(arena->decorations.size(), 1u); // "light3" for lamp2 is not loaded
    EXPECT_EQ(slotOf(arena, "lamp1")->getDisplay(), arena->decorations[0]);
    EXPECT_EQ(arena->decorations[0]->getArmatureName(), "Sprite/light");
    // Ticks and starts run parallel to the decorations and share their index. The start is only
    // checked against a range, 5 to 500, since its value is not fixed.
    EXPECT_EQ(arena->decorationTicks, (std::vector<int>{0}));
    EXPECT_GE(arena->decorationStarts[0], 5);
    EXPECT_LE(arena->decorationStarts[0], 500);
    EXPECT_FALSE(slotOf(arena, "lamp2")->isVisible());

    const auto* arrow = dynamic_cast<Armature*>(slotOf(arena, "arrow1")->getDisplay());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getAnimation()->getLastAnimationName(), "pai");

    // No skeleton was loaded for the elevator, so the arena keeps a null pointer and hides the
    // slot instead of showing its placeholder.
    EXPECT_EQ(arena->elevator, nullptr);
    EXPECT_FALSE(slotOf(arena, "elevator")->isVisible());

    // The number in the slot name counts from 1 and the array from 0, so bounce2 fills index 1 and
    // leaves index 0 null.
    ASSERT_NE(arena->bouncePads[1], nullptr);
    EXPECT_EQ(slotOf(arena, "bounce2")->getDisplay(), arena->bouncePads[1]);
    EXPECT_EQ(arena->bouncePads[0], nullptr);
}

TEST_F(MapInfoTest, WaterDropsJoinTheBackLayer) {
    const Arena* arena = readFixture("tdm");
    std::vector<Vec2> drops;
    for (const engine::Node* child : arena->backLayer->getChildren()) {
        // Drops are recognised by having exactly one running action. Anything else in the back
        // layer that runs a single action would be counted as a drop here.
        if (child->getNumberOfRunningActions() == 1) drops.push_back(child->getPosition());
    }
    EXPECT_EQ(drops, (std::vector<Vec2>{{208, 1005}, {218, 1005}}));
}

TEST_F(MapInfoTest, ArmaturesThatAreNotLoadedWarnOnce) {
    // The recorder has to exist before the first read to catch its warning. Comparing the full
    // text leaves out warnings about other armatures.
    const testsupport::WarningRecorder recorder;
    readFixture("tdm");
    readFixture("tdm");
    const auto count = std::count_if(recorder.warnings.begin(), recorder.warnings.end(), [](const std::string& text) {
        return text == "map armature not loaded: Sprite/elevator";
    });
    EXPECT_EQ(count, 1);
}

TEST_F(MapInfoTest, AMissingDescriptionReadsNoNodes) {
    // No skeleton of this name is loaded. The read must then end with empty tables rather than
    // fail, and still leave a usable arena.
    map.assetName = "nowhere";
    const Arena* arena = readFixture("tdm");
    EXPECT_EQ(descriptionOf(arena), nullptr);
    EXPECT_TRUE(FightLoading::waypoints.empty());
    EXPECT_TRUE(arena->waypointTable.empty());
}

TEST_F(MapInfoTest, VolcanoAddsItsThreeFlowsToTheBackLayer) {
    map.assetName = "volcano";
    const Arena* arena = readFixture("tdm");
    std::vector<Vec2> flows;
    for (const engine::Node* child : arena->backLayer->getChildren()) {
        // The flows are picked out by their z order of 1; hold points and tutorial triggers in the
        // same layer use 2. SetUp loads no volcano description, so the flows do not depend on one.
        if (child->getLocalZOrder() == 1) flows.push_back(child->getPosition());
    }
    EXPECT_EQ(flows, (std::vector<Vec2>{{309, 386}, {711, 1337}, {488, 380}}));
}

TEST_F(MapInfoTest, ARouteEndsAtALetterThatNamesNoWaypoint) {
    Arena* arena = readFixture("tdm");
    const NodeWaypoint* a = arena->getWpOb("a");
    const NodeWaypoint* b = arena->getWpOb("b");
    const NodeWaypoint* c = arena->getWpOb("c");
    const float ab = UT::getDist(a->getPositionX(), a->getPositionY(), b->getPositionX(), b->getPositionY());
    const float bc = UT::getDist(b->getPositionX(), b->getPositionY(), c->getPositionX(), c->getPositionY());

    engine::RefPtr<NodeWaypointPath> whole(NodeWaypointPath::Create("abc", arena));
    EXPECT_EQ(whole->count, 3);
    EXPECT_FLOAT_EQ(whole->total, ab + bc);

    // The letter e has a waypoint but is not in the table, so the route stops before it. The c and
    // a that follow are dropped too, although both are known, and the length covers only a to b.
    engine::RefPtr<NodeWaypointPath> cut(NodeWaypointPath::Create("abeca", arena));
    EXPECT_EQ(cut->route, "ab");
    EXPECT_EQ(cut->count, 2);
    EXPECT_FLOAT_EQ(cut->total, ab);
}

TEST_F(MapInfoTest, ReadingAgainReplacesTheRegistries) {
    readFixture("tdm");
    readFixture("tdm");
    // The counts match those of a single read, so the second one did not add to the first.
    EXPECT_EQ(FightLoading::waypoints.size(), 4u);
    EXPECT_EQ(FightLoading::spawns.size(), 2u);
    FightLoading::clearRegistries();
    EXPECT_TRUE(FightLoading::waypoints.empty());
    EXPECT_TRUE(FightLoading::physboxes.empty());
}

// The generated street map, read whole: its layout text lists 12 waypoints
// a..l, 12 spawns for every mode and 5 for each side, 4 pickups, 3 hold
// points, 2 flags, 4 bounce pads and no bot action boxes; its corpse boxes
// are the 9 floor segments and the 5 ledge tops.
class GeneratedMapInfoTest : public testsupport::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        useGeneratedAssets();
        // The map table has to be filled before the street can be looked up in it, and the chosen
        // map must be in place before an arena is made.
        Stats_Maps::Init();
        MatchSettings::useMap = Stats_Maps::getMap("street");
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        ASSERT_TRUE(factory->loadSkeletonData("arena/map/street/skeleton.xml", "street_point"));
        ASSERT_TRUE(factory->loadTextureAtlas("arena/map/street/texture.xml", "street_point"));
    }

    Arena* readStreet(const std::string& mode) {
        MatchSettings::useMode = mode;
        Arena* arena = makeArena();
        arena->InitBgImg();
        arena->readMapNodes();
        return arena;
    }
};

TEST_F(GeneratedMapInfoTest, StreetReadsAsItsLayoutSays) {
    const Arena* arena = readStreet("dom");
    EXPECT_EQ(FightLoading::waypoints.size(), 12u);
    EXPECT_EQ(idsOf(arena->waypointTable),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}));
    EXPECT_EQ(FightLoading::spawns.size(), 12u);
    EXPECT_EQ(FightLoading::spawnsT1.size(), 5u);
    EXPECT_EQ(FightLoading::spawnsT2.size(), 5u);
    EXPECT_EQ(FightLoading::physboxes.size(), 14u);
    EXPECT_EQ(FightLoading::pickups.size(), 4u);
    EXPECT_EQ(FightLoading::holdpoints.size(), 3u);
    EXPECT_TRUE(FightLoading::aiactions.empty());
    EXPECT_TRUE(FightLoading::ctfflags.empty());
    EXPECT_TRUE(FightLoading::guideActions.empty());
    // The street has a waypoint named i but no start spawn, so the pointer stays empty.
    EXPECT_FALSE(arena->startSpawn);
    for (const engine::Sprite* pad : arena->bouncePads) EXPECT_NE(pad, nullptr);

    // Markers land back on the layout's map points.
    EXPECT_EQ(arena->getWpOb("a")->getPosition(), Vec2(260, 180));
    EXPECT_EQ(idsOf(arena->getWpOb("b")->neighbours), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(FightLoading::holdpoints[0]->getPosition(), Vec2(700, 180));
    // Spawns of all three registries must find a waypoint, which means that each name used there
    // is a letter from a to l.
    for (const auto* registry : {&FightLoading::spawns, &FightLoading::spawnsT1, &FightLoading::spawnsT2}) {
        for (const auto& spawn : *registry) EXPECT_NE(spawn->waypoint, nullptr) << spawn->name;
    }
}

TEST_F(GeneratedMapInfoTest, StreetFlagsInCtf) {
    // The seed rules out a side swap, so flag1 is the flag authored for team 1. With a swap the
    // two names below would trade places.
    srand48(seedThatSwaps(false));
    const Arena* arena = readStreet("ctf");
    ASSERT_EQ(FightLoading::ctfflags.size(), 2u);
    EXPECT_EQ(arena->flag1->name, "a");
    EXPECT_EQ(arena->flag2->name, "l");
    EXPECT_TRUE(FightLoading::holdpoints.empty());
}

} // namespace
