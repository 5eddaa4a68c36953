/*
 * Tests that a slot can be held at a fixed angle while its bone goes on animating, and that
 * nothing but the angle changes. SetUp builds two figures from the same data and starts the same
 * animations on both. The tests then set an override on the second figure, move time on with run()
 * and compare its displays with those of the first, so the two have to stay in step. Overrides go
 * in as radians and come out on the displays as degrees. The last test covers start-up, where the
 * game itself has to put its slot type in place.
 */
#include "core/ArmatureSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFixture.h"

namespace {

using engine::Node;
using engine::skeleton::Armature;
using engine::skeleton::Slot;

constexpr float kHalfRadianInDegrees = 28.647888f;

// Two copies of the swinging figure side by side: `plain` built with the
// runtime's own slots, `aimed` with ArmatureSlot, both animating the same
// way, so the plain copy shows what the animation alone would show.
class ArmatureSlotTest : public skeletontest::SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(GAME_TEST_FIXTURES) + "/armatureslot");
        ASSERT_TRUE(factory()->loadSkeletonData("aimer.xml", "aimer"));
        ASSERT_TRUE(factory()->loadTextureAtlas("aimer-atlas.xml", "aimer"));
        plain = onStage("Sprite/aimer");
        // The order matters: install() changes the slot type the factory builds from here on, so
        // `plain` must be built before it and `aimed` after it. The other way round, both figures
        // would hold ArmatureSlots and comparing them would show nothing.
        ArmatureSlot::install();
        aimed = onStage("Sprite/aimer");
        for (Armature* figure : {plain, aimed}) {
            figure->getAnimation()->play("swing");
            // The turret holds an armature with an animation of its own, which is started
            // separately from the figure's.
            figure->getSlot("turret")->getChildArmature()->getAnimation()->play("turn");
        }
    }

    // Gives null when the slot is of another type. Most tests use the result unchecked and lean on
    // the first test, which proves the type for the whole figure.
    ArmatureSlot* aimedSlot(const std::string& name) const { return dynamic_cast<ArmatureSlot*>(aimed->getSlot(name)); }
    Node* plainDisplay(const std::string& name) const { return plain->getSlot(name)->getDisplay(); }
    Node* aimedDisplay(const std::string& name) const { return aimed->getSlot(name)->getDisplay(); }

    // Goes depth first: a slot is followed at once by the slots of its child armature, if it has
    // one. Two figures built from the same data give lists in the same order, so index i means the
    // same slot in both.
    static std::vector<Slot*> slotsWithChildren(const Armature* armature) {
        std::vector<Slot*> slots;
        for (Slot* slot : armature->getSlots()) {
            slots.push_back(slot);
            if (const Armature* child = slot->getChildArmature()) {
                for (Slot* inner : slotsWithChildren(child)) slots.push_back(inner);
            }
        }
        return slots;
    }

    Armature* plain = nullptr;
    Armature* aimed = nullptr;
};

// Leaves rotation out on purpose, so it also fits a display whose angle is overridden: scale and
// position must still come from the animation.
void expectSamePlacement(const Node* actual, const Node* expected) {
    EXPECT_FLOAT_EQ(actual->getScaleX(), expected->getScaleX());
    EXPECT_FLOAT_EQ(actual->getScaleY(), expected->getScaleY());
    EXPECT_FLOAT_EQ(actual->getPositionX(), expected->getPositionX());
    EXPECT_FLOAT_EQ(actual->getPositionY(), expected->getPositionY());
}

void expectSameSkews(const Node* actual, const Node* expected) {
    EXPECT_FLOAT_EQ(actual->getRotationSkewX(), expected->getRotationSkewX());
    EXPECT_FLOAT_EQ(actual->getRotationSkewY(), expected->getRotationSkewY());
}

void expectSkews(const Node* display, float degrees) {
    EXPECT_NEAR(display->getRotationSkewX(), degrees, 1e-4);
    EXPECT_NEAR(display->getRotationSkewY(), degrees, 1e-4);
}

TEST_F(ArmatureSlotTest, EverySlotOfABuiltArmatureAndOfItsChildArmaturesIsAnArmatureSlot) {
    const std::vector<Slot*> slots = slotsWithChildren(aimed);
    // armhold1, headhold, turret and nothing, plus the gun inside the turret, make five. The fixed
    // count keeps the loop below from passing on an empty or shortened list.
    ASSERT_EQ(slots.size(), 5u);
    for (Slot* slot : slots) EXPECT_NE(dynamic_cast<ArmatureSlot*>(slot), nullptr) << slot->getName();
    for (Slot* slot : slotsWithChildren(plain)) EXPECT_EQ(dynamic_cast<ArmatureSlot*>(slot), nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ArmatureSlotTest, WithoutAnOverrideDisplaysArePlacedExactlyAsByTheRuntime) {
    for (int frame = 0; frame < 12; ++frame) {
        run(1);
        const std::vector<Slot*> expected = slotsWithChildren(plain);
        const std::vector<Slot*> actual = slotsWithChildren(aimed);
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // The slot named "nothing" has no display, and the checks below would read through a
            // null pointer.
            if (!expected[i]->getDisplay()) continue;
            SCOPED_TRACE(actual[i]->getName() + " frame " + std::to_string(frame));
            expectSamePlacement(actual[i]->getDisplay(), expected[i]->getDisplay());
            expectSameSkews(actual[i]->getDisplay(), expected[i]->getDisplay());
        }
    }
}

TEST_F(ArmatureSlotTest, AnOverrideHoldsBothSkewsWhileTheBoneAnimates) {
    aimedSlot("armhold1")->setRotation(0.5f, 0.5f);
    run(1);
    // Taken after one step, so the check after the loop measures twelve further steps of
    // animation.
    const float animatedAtStart = plainDisplay("armhold1")->getRotationSkewY();
    for (int frame = 0; frame < 12; ++frame) {
        run(1);
        SCOPED_TRACE(frame);
        expectSkews(aimedDisplay("armhold1"), kHalfRadianInDegrees);
        expectSamePlacement(aimedDisplay("armhold1"), plainDisplay("armhold1"));
    }
    // The bone did move under the override: angle and place.
    EXPECT_GT(std::abs(plainDisplay("armhold1")->getRotationSkewY() - animatedAtStart), 10);
    // The override belongs to one slot; a neighbour without one still follows the animation on
    // both axes.
    expectSameSkews(aimedDisplay("headhold"), plainDisplay("headhold"));
}

TEST_F(ArmatureSlotTest, HalfARadianShowsAsTheGamesOwnDegrees) {
    // The game converts with 57.295776, which shows 0.5 rad one float step
    // below the exact 28.6478898.
    aimedSlot("armhold1")->setRotation(0.5f, 0.5f);
    run(1);
    // Compared exactly, not within a tolerance: a conversion with a more precise factor would land
    // on the next float and fail here.
    EXPECT_EQ(aimedDisplay("armhold1")->getRotationSkewX(), kHalfRadianInDegrees);
    EXPECT_EQ(aimedDisplay("armhold1")->getRotationSkewY(), kHalfRadianInDegrees);
}

TEST_F(ArmatureSlotTest, EachAxisTakesItsOverrideUnlessTheOverrideIsExactlyZero) {
    struct Case {
        const char* name;
        float skewX;
        float skewY;
    };
    const Case cases[] = {
        {"both", 0.5f, 0.5f},
        {"x only", 0.5f, 0},
        {"y only", 0, -0.25f},
        {"zero cannot be forced", 0, 0},
    };
    // All cases run on the same slot, so each setRotation must fully replace the one before. For
    // "x only", X shows 0.5 rad as about 28.65 degrees while Y returns to the plain figure's
    // angle, although the case before had overridden it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aimedSlot("armhold1")->setRotation(c.skewX, c.skewY);
        run(3);
        const Node* shown = aimedDisplay("armhold1");
        const Node* animated = plainDisplay("armhold1");
        // Were the animated angle 0 at this moment, falling back to the animation would look the
        // same as forcing 0, and the zero cases would prove nothing.
        ASSERT_NE(animated->getRotationSkewX(), 0);
        EXPECT_NEAR(shown->getRotationSkewX(),
                    c.skewX != 0 ? engine::radiansToDegrees(c.skewX) : animated->getRotationSkewX(), 1e-4);
        EXPECT_NEAR(shown->getRotationSkewY(),
                    c.skewY != 0 ? engine::radiansToDegrees(c.skewY) : animated->getRotationSkewY(), 1e-4);
    }
}

TEST_F(ArmatureSlotTest, TheOverrideShowsFromTheNextUpdateAndZeroHandsTheSlotBack) {
    run(2);
    ArmatureSlot* arm = aimedSlot("armhold1");
    const float before = aimedDisplay("armhold1")->getRotationSkewX();
    arm->setRotation(0.5f, 0.5f);
    // setRotation only notes the angles; the display keeps its old skew until the armature is next
    // updated.
    EXPECT_FLOAT_EQ(aimedDisplay("armhold1")->getRotationSkewX(), before);
    run(1);
    expectSkews(aimedDisplay("armhold1"), kHalfRadianInDegrees);

    arm->setRotation(0, 0);
    // Clearing the override is delayed in the same way, so the old angle still shows until the
    // next step.
    expectSkews(aimedDisplay("armhold1"), kHalfRadianInDegrees);
    run(1);
    expectSameSkews(aimedDisplay("armhold1"), plainDisplay("armhold1"));
    // A few more steps make sure the slot keeps following the animation and does not pick the old
    // override up again.
    run(4);
    expectSameSkews(aimedDisplay("armhold1"), plainDisplay("armhold1"));
}

TEST_F(ArmatureSlotTest, TheDisplaySitsAtTheGlobalPositionWithYFlipped) {
    ArmatureSlot* arm = aimedSlot("armhold1");
    arm->setRotation(0.5f, 0.5f);
    run(4);
    const engine::Vec2 global = arm->getGlobalPosition();
    // With a global y of 0 the flipped and unflipped positions would be equal and the sign check
    // below could not fail.
    ASSERT_GT(global.y, 0);
    EXPECT_FLOAT_EQ(aimedDisplay("armhold1")->getPositionX(), global.x);
    EXPECT_FLOAT_EQ(aimedDisplay("armhold1")->getPositionY(), -global.y);
    // The flip is made for the display only; the slot's own transform keeps its unflipped y.
    EXPECT_FLOAT_EQ(arm->getGlobal().y, global.y);
}

TEST_F(ArmatureSlotTest, AMirroredDisplayStaysMirroredUnderTheOverride) {
    ArmatureSlot* arm = aimedSlot("armhold1");
    engine::Sprite* flipped = engine::Sprite::create();
    // Mirroring is a negative X scale, which the override must not reset to 1 when it writes the
    // angles.
    flipped->setScale(-1, 1);
    arm->setDisplay(flipped);
    arm->setRotation(0.5f, 0.5f);
    run(5);
    EXPECT_EQ(arm->getDisplay(), flipped);
    EXPECT_FLOAT_EQ(flipped->getScaleX(), -1);
    EXPECT_FLOAT_EQ(flipped->getScaleY(), 1);
    expectSkews(flipped, kHalfRadianInDegrees);
    const engine::AffineTransform m = flipped->getNodeToParentTransform();
    // The determinant of the transform is negative exactly when the picture is mirrored. Scale
    // (-1, 1) with equal skews gives -1, whatever the angle.
    EXPECT_LT(m.a * m.d - m.b * m.c, 0);
}

TEST_F(ArmatureSlotTest, SlotsOfChildArmaturesTakeTheOverrideToo) {
    Armature* turret = aimed->getSlot("turret")->getChildArmature();
    ASSERT_NE(turret, nullptr);
    auto* gun = dynamic_cast<ArmatureSlot*>(turret->getSlot("gun"));
    ASSERT_NE(gun, nullptr);
    gun->setRotation(0.5f, 0.5f);
    // The outer slot gets another angle than the gun, so a mix-up between the two levels would
    // show. -0.3 rad is about -17.19 degrees.
    aimedSlot("turret")->setRotation(-0.3f, -0.3f);
    const Node* plainGun = plain->getSlot("turret")->getChildArmature()->getSlot("gun")->getDisplay();
    run(1);
    const float animatedAtStart = plainGun->getRotationSkewX();
    for (int frame = 0; frame < 5; ++frame) {
        run(1);
        SCOPED_TRACE(frame);
        expectSkews(gun->getDisplay(), kHalfRadianInDegrees);
        // The child armature is itself the display of the turret slot, so its own skews carry the
        // outer override. The gun's skews are relative to it and stay at 28.65 degrees.
        expectSkews(turret, engine::radiansToDegrees(-0.3f));
        expectSamePlacement(turret, plainDisplay("turret"));
    }
    // Without real movement of the plain gun, a steady angle on the other one would prove little.
    EXPECT_GT(std::abs(plainGun->getRotationSkewX() - animatedAtStart), 10);
}

TEST_F(ArmatureSlotTest, ASlotWithoutADisplayIsLeftAlone) {
    ArmatureSlot* nothing = aimedSlot("nothing");
    nothing->setRotation(0.5f, 0.5f);
    // Updating a slot that has an override but no display must simply pass.
    run(2);
    EXPECT_EQ(nothing->getDisplay(), nullptr);

    ArmatureSlot* arm = aimedSlot("armhold1");
    Node* picture = arm->getDisplay();
    // Index -1 takes the display off the slot. `picture` still points to the node, so the test can
    // see that later updates no longer turn it.
    arm->setDisplayIndex(-1);
    const float before = picture->getRotationSkewX();
    arm->setRotation(0.5f, 0.5f);
    run(3);
    EXPECT_EQ(arm->getDisplay(), nullptr);
    EXPECT_FLOAT_EQ(picture->getRotationSkewX(), before);

    arm->setDisplayIndex(0);
    EXPECT_EQ(arm->getDisplay(), picture);
    // No run() in between: showing the display again applies the waiting override at once.
    expectSkews(picture, kHalfRadianInDegrees);
}

TEST_F(ArmatureSlotTest, StartUpMakesArmatureSlotTheSlotOfEveryArmature) {
    // SetUp has already installed ArmatureSlot. Going back to the runtime's own slots first makes
    // sure that the result below comes from the launch code and not from the fixture.
    factory()->setSlotCreator(nullptr);
    engine::RefPtr<Armature> before(factory()->buildArmature("Sprite/aimer"));
    EXPECT_EQ(dynamic_cast<ArmatureSlot*>(before->getSlot("armhold1")), nullptr);

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Neither of these armatures is put on the stage, so the RefPtr is what holds on to them
    // during the checks.
    engine::RefPtr<Armature> after(factory()->buildArmature("Sprite/aimer"));
    for (Slot* slot : slotsWithChildren(after.get())) EXPECT_NE(dynamic_cast<ArmatureSlot*>(slot), nullptr);
}

} // namespace
