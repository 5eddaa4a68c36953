/*
 * Checks how a slot places, swaps and hides the node it shows. Each test builds an armature from
 * the loaded data, puts it on stage and runs frames; it then compares the slot's own transform,
 * which is y-down, with the display node, which is y-up. Some tests swap in their own slot type
 * through the factory, which has to happen before the armature is built, because that is when its
 * slots are made.
 */
#include "engine/skeleton/Slot.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"

namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using engine::skeleton::Armature;
using engine::skeleton::EventObject;
using engine::skeleton::Slot;
using engine::skeleton::Transform;

class SlotTest : public skeletontest::SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        loadHero();
    }
};

// Positions get a looser tolerance than angles and scales, since they are numbers around 100 and
// carry larger float rounding errors.
void expectTransform(const Transform& actual, const Transform& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.skewX, expected.skewX, 1e-5);
    EXPECT_NEAR(actual.skewY, expected.skewY, 1e-5);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5);
}

TEST_F(SlotTest, GlobalTransformFollowsARotatedAndScaledBoneChain) {
    Armature* hero = onStage("Sprite/hero");
    run(1);
    // arm: turned a quarter clockwise and stretched twice along its own x.
    expectTransform(hero->getBone("arm")->getGlobal(), {120, 50, 1.5707963f, 1.5707963f, 2, 1});
    // hand: turned back an eighth, so the stretch now leans; its picture sits 4 along the hand.
    expectTransform(hero->getBone("hand")->getGlobal(), {120, 70, 0.4636476f, 1.1071487f, 1.5811388f, 1.5811388f});
    Slot* hand = hero->getSlot("hand");
    // The x axis of the hand is 1.5811388 * (cos 1.1071487, sin 1.1071487) = (0.7071, 1.4142).
    // Four units along it add (2.8284, 5.6569) to the bone's (120, 70).
    expectTransform(hand->getGlobal(), {122.828427f, 75.656854f, 0.4636476f, 1.1071487f, 1.5811388f, 1.5811388f});
    EXPECT_NEAR(hand->getGlobalPosition().y, 75.656854f, 1e-3);

    // The display node shows the y-down transform in the engine's y-up space.
    Node* display = hand->getDisplay();
    // Only y changes sign between the two spaces. The skews keep theirs and merely turn into
    // degrees: 0.4636476 rad is 26.565051.
    EXPECT_NEAR(display->getPositionX(), 122.828427f, 1e-3);
    EXPECT_NEAR(display->getPositionY(), -75.656854f, 1e-3);
    EXPECT_NEAR(display->getRotationSkewX(), 26.565051f, 1e-3);
    EXPECT_NEAR(display->getRotationSkewY(), 63.434949f, 1e-3);
    // Flipping y negates b and c and leaves a and d alone: the hand's x axis (0.7071, 1.4142)
    // becomes (0.7071, -1.4142).
    const engine::AffineTransform m = display->getNodeToParentTransform();
    EXPECT_NEAR(m.a, 0.7071068f, 1e-5);
    EXPECT_NEAR(m.b, -1.4142136f, 1e-5);
    EXPECT_NEAR(m.c, 0.7071068f, 1e-5);
    EXPECT_NEAR(m.d, 1.4142136f, 1e-5);
}

// A game slot in the manner of an aiming override: counts its updates and
// may force both rotation skews.
struct AimingSlot : Slot {
    void updateDisplayTransform() override {
        ++updates;
        // The base runs first and writes the animated angles, so the override below has the last
        // word. With `aim` at 0 nothing is overwritten and the animation shows again without any
        // reset.
        Slot::updateDisplayTransform();
        if (aim != 0 && getDisplay()) {
            getDisplay()->setRotationSkewX(engine::radiansToDegrees(aim));
            getDisplay()->setRotationSkewY(engine::radiansToDegrees(aim));
        }
    }
    int updates = 0;
    float aim = 0;
};

// The badge sits inside a slot of the hero, so it could be missed or be updated twice, once by
// itself and once through its parent. The exact count rules out both.
TEST_F(SlotTest, TheDisplayTransformHookRunsOnceOnEveryUpdateOfEveryArmature) {
    factory()->setSlotCreator([] { return std::make_unique<AimingSlot>(); });
    Armature* hero = onStage("Sprite/hero");
    Armature* badge = hero->getSlot("badge")->getChildArmature();
    hero->getAnimation()->play("wave");
    // The casts hold because the creator was set before the hero was built, so its slots and those
    // of the badge are AimingSlots.
    std::vector<AimingSlot*> slots;
    for (const Armature* armature : {hero, badge})
        for (Slot* slot : armature->getSlots()) slots.push_back(static_cast<AimingSlot*>(slot));

    std::map<std::string, int> before;
    // Building and starting the animation may already have updated the slots, so only the growth
    // over the seven frames is compared.
    for (const AimingSlot* slot : slots) before[slot->getName()] = slot->updates;
    run(7);
    for (const AimingSlot* slot : slots) EXPECT_EQ(slot->updates, before[slot->getName()] + 7) << slot->getName();
}

TEST_F(SlotTest, AnOverridingSlotReplacesTheAnimatedAngleUntilItLetsGo) {
    factory()->setSlotCreator([] { return std::make_unique<AimingSlot>(); });
    Armature* hero = onStage("Sprite/hero");
    auto* hand = static_cast<AimingSlot*>(hero->getSlot("hand"));
    hand->aim = 0.5f;
    run(1);
    // 0.5 rad is 28.647888 degrees, on both skews, so the hand's lean is gone while the aim lasts.
    EXPECT_NEAR(hand->getDisplay()->getRotationSkewX(), 28.647888f, 1e-4);
    EXPECT_NEAR(hand->getDisplay()->getRotationSkewY(), 28.647888f, 1e-4);
    hand->aim = 0;
    run(1);
    // Back at the angle the bone chain gives, one frame after the aim is dropped.
    EXPECT_NEAR(hand->getDisplay()->getRotationSkewY(), 63.434949f, 1e-3);
}

TEST_F(SlotTest, SlotsComeInDrawOrderWithTheirFirstDisplayAndSetupPose) {
    ASSERT_TRUE(factory()->loadSkeletonData("map.xml"));
    Armature* map = onStage("Sprite/test_point");
    map->getAnimation()->play("pai");
    run(2);

    struct Expected {
        const char* name;
        const char* firstDisplay;
        float x, y, rotation, scaleX, scaleY;
    };
    // Listed in the expected draw order, as the loop below compares by position. Rotation is in
    // degrees, and the last slot has no display at all.
    const Expected expected[] = {
        {"c_1", "Sprite/NodeSpawn", 120, -40, 0, 1, 1},
        {"phys", "Sprite/NodePhysBox", 300, -120, 30, 2, 0.5f},
        {"a_bc", "Sprite/NodeWaypoint", -11.5f, 10, 0, 1, 1},
        {"empty", "", 0, 0, 0, 1, 1},
    };
    const std::vector<Slot*> slots = map->getSlots();
    ASSERT_EQ(slots.size(), std::size(expected));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(slots[i]->getName(), expected[i].name);
        EXPECT_EQ(slots[i]->getFirstDisplayName(), expected[i].firstDisplay);
        const Transform setup = slots[i]->getSetupTransform();
        EXPECT_NEAR(setup.x, expected[i].x, 1e-4);
        EXPECT_NEAR(setup.y, expected[i].y, 1e-4);
        EXPECT_NEAR(setup.rotationDegrees(), expected[i].rotation, 1e-4);
        EXPECT_NEAR(setup.scaleX, expected[i].scaleX, 1e-5);
        EXPECT_NEAR(setup.scaleY, expected[i].scaleY, 1e-5);
    }
    // The animation moved the waypoint's bone, not its setup pose.
    EXPECT_NEAR(map->getSlot("a_bc")->getGlobal().x, 38.5f, 1e-4);
    EXPECT_EQ(map->getSlot("empty")->getDisplay(), nullptr);
}

TEST_F(SlotTest, AReplacedDisplayKeepsItsScaleAsAMirrorAndTheDefaultComesBack) {
    Armature* hero = onStage("Sprite/hero");
    Slot* body = hero->getSlot("body");
    Node* original = body->getDisplay();

    // The reference keeps the figure alive after restoreDisplay takes it off the hero, since its
    // parent is still read after that.
    engine::RefPtr<Sprite> figure(Sprite::create());
    // Set before the node is handed over: the scale it has at that moment is kept as part of the
    // slot's transform, so the mirror survives the updates in run().
    figure->setScale(-1, 1);
    body->setDisplay(figure.get());
    EXPECT_EQ(body->getDisplay(), figure.get());
    EXPECT_EQ(figure->getParent(), hero);
    EXPECT_EQ(original->getParent(), nullptr);
    run(2);
    EXPECT_FLOAT_EQ(figure->getScaleX(), -1);
    EXPECT_FLOAT_EQ(figure->getScaleY(), 1);
    // The figure takes the place the slot dictates, with y negated for the engine.
    EXPECT_EQ(figure->getPosition(), Vec2(100, -50));
    EXPECT_FLOAT_EQ(body->getGlobal().scaleX, -1);

    body->restoreDisplay();
    EXPECT_EQ(body->getDisplay(), original);
    EXPECT_EQ(original->getParent(), hero);
    EXPECT_EQ(figure->getParent(), nullptr);
    // The mirror belonged to the figure and leaves with it.
    EXPECT_FLOAT_EQ(original->getScaleX(), 1);
}

TEST_F(SlotTest, AChildArmatureShownInASlotAnimatesOnItsOwn) {
    Armature* hero = onStage("Sprite/hero");
    Armature* badge = factory()->buildArmature("Sprite/badge");
    Slot* hand = hero->getSlot("hand");
    hand->setDisplay(badge);
    EXPECT_EQ(hand->getChildArmature(), badge);
    // Attached before play(), so that the start event is caught as well.
    record(badge);
    badge->getAnimation()->play("spin");
    run(6);
    // The twinkles at ticks 2 and 6 are one loop of four ticks apart. The hero plays nothing here,
    // so the timing comes from the badge alone.
    EXPECT_EQ(events, (std::vector<std::string>{"1 start", "2 frameEvent twinkle", "4 loopComplete",
                                                "6 frameEvent twinkle"}));
    // The hero still places the badge: this is the same x as the hand's picture in the first test.
    EXPECT_NEAR(badge->getPositionX(), 122.828427f, 1e-3);
}

TEST_F(SlotTest, DisplayIndexVisibilityAndEmptyDisplays) {
    Armature* hero = onStage("Sprite/hero");
    Slot* hand = hero->getSlot("hand");
    Node* open = hand->getDisplay();

    // Each display of a slot has its own node and pivot. Choosing -1 takes the current node off
    // the armature instead of merely hiding it.
    hand->setDisplayIndex(1);
    Node* fist = hand->getDisplay();
    EXPECT_NE(fist, open);
    EXPECT_EQ(fist->getAnchorPoint(), Vec2(0, 1));
    hand->setDisplayIndex(-1);
    EXPECT_EQ(hand->getDisplay(), nullptr);
    EXPECT_EQ(fist->getParent(), nullptr);

    Sprite* replacement = Sprite::create();
    hand->setDisplay(replacement);  // nothing showed: it takes the first place
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    EXPECT_EQ(hand->getDisplay(), replacement);
    // A null display empties the slot rather than bringing back the default, which is what
    // restoreDisplay is for.
    hand->setDisplay(nullptr);
    EXPECT_EQ(hand->getDisplay(), nullptr);

    Slot* body = hero->getSlot("body");
    // Visibility set by the game has to outlast the frames of a playing animation, until the game
    // sets it back.
    body->setVisible(false);
    hero->getAnimation()->play("wave");
    run(2);
    EXPECT_FALSE(body->getDisplay()->isVisible());
    body->setVisible(true);
    EXPECT_TRUE(body->getDisplay()->isVisible());
}

TEST_F(SlotTest, ANodeFromElsewhereMovesInButAnArmatureCannotShowItself) {
    Armature* hero = onStage("Sprite/hero");
    Slot* body = hero->getSlot("body");
    Node* original = body->getDisplay();

    Sprite* elsewhere = Sprite::create();
    scene->addChild(elsewhere);
    // The node already has a parent, so the slot has to take it away from the scene first.
    body->setDisplay(elsewhere);
    EXPECT_EQ(elsewhere->getParent(), hero);

    // Showing the armature inside itself, or the scene that contains it, would close a loop in the
    // node tree. Both calls are refused with one warning each, and the previous display stays.
    body->setDisplay(hero);
    body->setDisplay(scene);
    EXPECT_EQ(body->getDisplay(), elsewhere);
    EXPECT_EQ(warnings.size(), 2u);
    // The default is still the node the slot began with, whatever was shown or refused in between.
    body->restoreDisplay();
    EXPECT_EQ(body->getDisplay(), original);
}

} // namespace
