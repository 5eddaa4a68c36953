/*
 * Checks that a StreakObject builds the armature that belongs to its type and that turning it
 * reaches the head slot, not the object's own node. The fixture loads both skeletons with their
 * atlases and installs the game's slots first, because the objects made in the tests look their
 * armatures up in that data.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/ArmatureSlot.h"
#include "engine/Ref.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/StreakObject.h"

namespace {

// The turret and sentry pictures of the generated pack, built with the
// game's slots.
class StreakObjectTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGeneratedAssets();
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        for (const char* name : {"Turret", "Sentry"}) {
            const std::string folder = std::string("fight/steak/") + name;
            // A failed load ends SetUp at once, and googletest then skips the test body.
            ASSERT_TRUE(factory->loadSkeletonData(folder + "/skeleton.xml", name));
            ASSERT_TRUE(factory->loadTextureAtlas(folder + "/texture.xml", name));
        }
        ArmatureSlot::install();
    }

    static engine::Node* headOf(const StreakObject& object) {
        // Advancing by zero brings the slot's display up to date with the last rotation without
        // moving the animation on.
        object.armature->advanceTime(0);
        return object.armature->getSlot("head")->getDisplay();
    }
};

TEST_F(StreakObjectTest, EachTypeShowsItsOwnArmature) {
    engine::RefPtr<StreakObject> turret = StreakObject::create(StreakObject::turret);
    engine::RefPtr<StreakObject> sentry = StreakObject::create(StreakObject::sentry);
    EXPECT_EQ(turret->armature->getArmatureName(), "Sprite/Turret");
    EXPECT_EQ(sentry->armature->getArmatureName(), "Sprite/Sentry");
    ASSERT_NE(turret->armature->getSlot("head"), nullptr);
    EXPECT_NE(turret->armature->getSlot("head")->getChildArmature(), nullptr);
}

TEST_F(StreakObjectTest, TheHeadSlotTurnsByDegreesAndTheNodeDoesNot) {
    engine::RefPtr<StreakObject> turret = StreakObject::create(StreakObject::turret);
    turret->setRotation(30);
    EXPECT_EQ(turret->headRotation, 30);
    EXPECT_NEAR(headOf(*turret)->getRotationSkewX(), 30, 1e-3);
    EXPECT_NEAR(headOf(*turret)->getRotationSkewY(), 30, 1e-3);
    // The node stays at 0 while headRotation holds the 30 degrees.
    EXPECT_EQ(turret->getRotationSkewX(), 0);
}

} // namespace
