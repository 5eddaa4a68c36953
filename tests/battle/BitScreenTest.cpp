/*
 * Checks that BitScreen::paint() adds a child to the target for "shell" and none for "spark", and
 * where that child is placed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "battle/BitScreen.h"
#include "engine/skeleton/Armature.h"

namespace {

using BitScreenTest = testsupport::EngineFixture;

TEST_F(BitScreenTest, OnlyShellsArePainted) {
    BitScreen screen(nullptr);
    engine::Node* target = engine::Node::create();
    scene->addChild(target);

    screen.paint(target, 40, 60, true, "spark", "idle", 0);
    EXPECT_EQ(target->getChildrenCount(), 0u);

    // The flag moves the shell by -5 on both axes, so (40, 60) becomes (35, 55); without it the
    // point is used unchanged.
    screen.paint(target, 40, 60, true, "shell", "idle", 0);
    screen.paint(target, 40, 60, false, "shell", "idle", 0);
    ASSERT_EQ(target->getChildrenCount(), 2u);
    const auto* shifted = dynamic_cast<engine::skeleton::Armature*>(target->getChildren()[0]);
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->getPosition(), engine::Vec2(35, 55));
    EXPECT_EQ(target->getChildren()[1]->getPosition(), engine::Vec2(40, 60));
}

} // namespace
