/*
 * Exercises the factory from loading skeleton and atlas files to building armatures, slots and
 * sprites out of them. Data is filed under a name, and a build looks it up there, or in all loaded
 * sets when no name is given. Failed builds are expected to return an empty armature and failed
 * loads false, with a warning the first time only. The fixture collects those in warnings, so the
 * counts check both that a problem is reported and that repeats stay quiet.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::skeleton::Armature;
using engine::skeleton::Slot;

// Adds no set-up of its own, so the factory starts without the hero data and each test loads just
// what it needs.
class SkeletonFactoryTest : public skeletontest::SkeletonFixture {};

// Keeps the order of getSlots, so comparing the result checks the slot order as well as the names.
std::vector<std::string> slotNames(const Armature& armature) {
    std::vector<std::string> names;
    for (const Slot* slot : armature.getSlots()) names.push_back(slot->getName());
    return names;
}

TEST_F(SkeletonFactoryTest, BuildsAnArmatureWithPicturesFromTheAtlasOfTheSameName) {
    loadHero();
    Armature* hero = factory()->buildArmature("Sprite/hero", "hero");

    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getArmatureName(), "Sprite/hero");
    EXPECT_EQ(slotNames(*hero), (std::vector<std::string>{"body", "hand", "badge"}));
    EXPECT_EQ(hero->getBones().size(), 4u);
    EXPECT_TRUE(hero->getAnimation()->hasAnimation("beats"));
    EXPECT_FALSE(hero->getAnimation()->hasAnimation("jump"));

    // getDisplay returns a general node, so the cast also checks that the slot shows a sprite. The
    // region is 2 wide in a texture 4 wide: the sprite shows part of the shared atlas picture, not
    // a picture of its own.
    auto* body = dynamic_cast<Sprite*>(hero->getSlot("body")->getDisplay());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getTextureRect(), Rect(0, 0, 2, 4));
    EXPECT_EQ(body->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(body->getParent(), hero);
    EXPECT_EQ(body->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(warnings.empty());
}

// A slot can hold a whole armature as its display. That child hangs under the hero in the scene
// tree, while a slot with a plain picture answers null to getChildArmature.
TEST_F(SkeletonFactoryTest, AChildArmatureDisplayIsBuiltFromTheData) {
    loadHero();
    Armature* hero = factory()->buildArmature("Sprite/hero");

    Armature* badge = hero->getSlot("badge")->getChildArmature();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getArmatureName(), "Sprite/badge");
    EXPECT_EQ(badge->getParent(), hero);
    EXPECT_EQ(slotNames(*badge), std::vector<std::string>{"star"});
    EXPECT_EQ(hero->getSlot("body")->getChildArmature(), nullptr);
}

TEST_F(SkeletonFactoryTest, WithoutADataNameEveryLoadedDataSetIsSearched) {
    loadHero();
    // Loaded without a name, the set from map.xml is filed as test_point, not under its file name.
    // Both builds below leave out the data name, so each must find its armature among the two
    // loaded sets.
    ASSERT_TRUE(factory()->loadSkeletonData("map.xml"));

    EXPECT_NE(factory()->getSkeletonData("test_point"), nullptr);
    EXPECT_EQ(slotNames(*factory()->buildArmature("Sprite/test_point")).size(), 4u);
    EXPECT_EQ(slotNames(*factory()->buildArmature("Sprite/hero")).size(), 3u);
}

TEST_F(SkeletonFactoryTest, UnknownArmatureGivesAnEmptyArmatureAndOneWarning) {
    loadHero();
    struct Case {
        const char* armature;
        const char* data;
    };
    // The second case asks for an armature that does exist, but in a data set that doesn't. A
    // named set is binding: the build must not fall back to the hero data.
    for (const Case& c : {Case{"Sprite/nobody", ""}, Case{"Sprite/hero", "elsewhere"}}) {
        SCOPED_TRACE(std::string(c.armature) + " in '" + c.data + "'");
        warnings.clear();
        // Two attempts show that the warnings are not repeated. The result can still be used: it
        // takes a play call, joins the scene and is stepped by run without adding warnings.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Armature* armature = factory()->buildArmature(c.armature, c.data);
            ASSERT_NE(armature, nullptr);
            EXPECT_TRUE(armature->getSlots().empty());
            EXPECT_TRUE(armature->getBones().empty());
            EXPECT_EQ(armature->getAnimation()->play("idle"), nullptr);
            EXPECT_FALSE(armature->getAnimation()->isPlaying());
            scene->addChild(armature);
        }
        run(3);
        EXPECT_EQ(warnings.size(), 2u);  // the armature once, its missing animation once
    }
}

TEST_F(SkeletonFactoryTest, MissingPictureGivesAnEmptySpriteAndOneWarningPerName) {
    ASSERT_TRUE(factory()->loadSkeletonData("map.xml"));
    Armature* map = factory()->buildArmature("Sprite/test_point");
    // The second build asks for the same missing pictures again and must add nothing to the count,
    // since warnings go by picture name and not by build.
    factory()->buildArmature("Sprite/test_point");

    auto* spawn = dynamic_cast<Sprite*>(map->getSlot("c_1")->getDisplay());
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getContentSize(), Size(0, 0));
    // Three distinct names, two builds.
    EXPECT_EQ(warnings.size(), 3u);
}

// An atlas name is only a first place to look. No atlas called other is loaded, yet the region is
// found in the hero atlas without a warning, unlike armatures, where a wrong data name fails. Each
// call makes a new sprite.
TEST_F(SkeletonFactoryTest, TextureDisplayLooksInTheNamedAtlasThenEverywhere) {
    loadHero();
    Sprite* fist = factory()->getTextureDisplay("hero/fist");
    EXPECT_EQ(fist->getTextureRect(), Rect(2, 2, 2, 2));
    EXPECT_EQ(factory()->getTextureDisplay("hero/fist", "other")->getTextureRect(), Rect(2, 2, 2, 2));
    EXPECT_NE(factory()->getTextureDisplay("hero/fist"), fist);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SkeletonFactoryTest, FilesThatAreMissingOrInvalidAreRefusedWithOneWarning) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // One file is absent, one is malformed and one is well formed but of the wrong kind. The
    // warning has to name the file and the reason, and for the malformed one also the line and
    // element.
    for (const Case& c : {Case{"no-such-skeleton.xml", "not found"}, Case{"broken.xml", "line 5, <slot name=\"lost\">"},
                          Case{"hero-atlas.xml", "not <skeleton>"}}) {
        SCOPED_TRACE(c.file);
        warnings.clear();
        EXPECT_FALSE(factory()->loadSkeletonData(c.file, "x"));
        EXPECT_FALSE(factory()->loadSkeletonData(c.file, "x"));
        EXPECT_EQ(factory()->getSkeletonData("x"), nullptr);
        // A fatal check, because the lines below read warnings[0] and must not run on an empty
        // list.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.file), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    }
    EXPECT_FALSE(factory()->loadTextureAtlas("no-such-atlas.xml", "x"));
    // The same mix-up the other way round: a skeleton file is refused as an atlas, and the name x
    // stays free.
    EXPECT_FALSE(factory()->loadTextureAtlas("hero.xml", "x"));
    EXPECT_EQ(factory()->getTextureAtlas("x"), nullptr);
}

TEST_F(SkeletonFactoryTest, LoadingATakenNameKeepsTheFirstAndDroppingUnknownNamesIsHarmless) {
    ASSERT_TRUE(factory()->loadSkeletonData("hero.xml", "shared"));
    const auto* first = factory()->getSkeletonData("shared");
    // Loading under a taken name reports success but changes nothing: the same pointer comes back
    // and still holds the hero armature. Callers can't tell from the result whether their file was
    // used.
    EXPECT_TRUE(factory()->loadSkeletonData("map.xml", "shared"));
    EXPECT_EQ(factory()->getSkeletonData("shared"), first);
    EXPECT_NE(first->findArmature("Sprite/hero"), nullptr);

    factory()->removeSkeletonData("never-loaded");
    factory()->removeTextureAtlas("never-loaded");
    EXPECT_EQ(factory()->getSkeletonData("shared"), first);
    EXPECT_TRUE(warnings.empty());
}

// Removal only affects later lookups. The hero built beforehand keeps its animation, which reaches
// frame 5 on tick 5, and its picture region, so built armatures must not depend on the factory's
// entries staying there.
TEST_F(SkeletonFactoryTest, RemovedDataCannotBeBuiltButBuiltArmaturesKeepWorking) {
    loadHero();
    Armature* hero = onStage("Sprite/hero");
    record(hero);
    hero->getAnimation()->play("beats");

    factory()->removeSkeletonData("hero");
    factory()->removeTextureAtlas("hero");
    EXPECT_EQ(factory()->getSkeletonData("hero"), nullptr);
    EXPECT_EQ(factory()->getTextureAtlas("hero"), nullptr);
    EXPECT_TRUE(factory()->buildArmature("Sprite/hero")->getSlots().empty());

    run(5);
    EXPECT_EQ(events.back(), "5 frameEvent five");
    EXPECT_EQ(dynamic_cast<Sprite*>(hero->getSlot("body")->getDisplay())->getTextureRect(), Rect(0, 0, 2, 4));
}

TEST_F(SkeletonFactoryTest, AtlasWhosePictureIsMissingStillGivesItsRegions) {
    // Replaces the search paths so that the atlas file is found but its picture is not. The
    // regions come from the atlas file alone, so all four remain usable on a texture of width 0,
    // at the cost of one warning.
    engine::FileUtils::getInstance()->setSearchPaths({std::string(GAME_TEST_FIXTURES) + "/skeleton"});
    ASSERT_TRUE(factory()->loadTextureAtlas("hero-atlas.xml", "hero"));
    const auto* atlas = factory()->getTextureAtlas("hero");
    EXPECT_EQ(atlas->getRegionCount(), 4u);
    EXPECT_EQ(atlas->getTexture()->getPixelsWide(), 0);
    EXPECT_EQ(factory()->getTextureDisplay("hero/hand")->getTextureRect(), Rect(2, 0, 2, 2));
    EXPECT_EQ(warnings.size(), 1u);
}

// Adds nothing to Slot; the separate type merely lets the casts below tell which creator made a
// slot.
struct CustomSlot : Slot {};

TEST_F(SkeletonFactoryTest, TheSlotCreatorMakesTheSlotsOfEveryArmatureBuilt) {
    loadHero();
    factory()->setSlotCreator([] { return std::make_unique<CustomSlot>(); });
    Armature* hero = factory()->buildArmature("Sprite/hero");
    // The badge is included because child armatures are built along with the hero, and their slots
    // have to come from the same creator.
    for (const Armature* armature : {hero, hero->getSlot("badge")->getChildArmature()})
        for (Slot* slot : armature->getSlots()) EXPECT_NE(dynamic_cast<CustomSlot*>(slot), nullptr) << slot->getName();

    // Null brings back the built-in slots for later builds, which is why the new body slot fails
    // the cast.
    factory()->setSlotCreator(nullptr);
    EXPECT_EQ(dynamic_cast<CustomSlot*>(factory()->buildArmature("Sprite/hero")->getSlot("body")), nullptr);
}

} // namespace
