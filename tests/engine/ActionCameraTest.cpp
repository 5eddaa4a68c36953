/*
 * Checks that an orbit shows on a node as a horizontal scale equal to the cosine of the orbit's
 * angle while the vertical scale stays as set, and that a clone carries the duration, start angle
 * and radius over.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ActionCamera.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

namespace {

using namespace engine;

class ActionCameraTest : public testsupport::EngineFixture {};

TEST_F(ActionCameraTest, AnOrbitTurnsTheTargetAboutTheVerticalAxisShowingItNarrowed) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setScaleY(2);
    auto* orbit = OrbitCamera::create(1, 1, 0, 0, -90, 0, 0);
    node->runAction(orbit);
    step(30);
    EXPECT_NEAR(orbit->getAngleZ(), -45, 1);
    EXPECT_NEAR(node->getScaleX(), 0.707f, 0.02f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    step(30);
    EXPECT_NEAR(node->getScaleX(), 0, 1e-5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Going from 90 by -90 degrees ends at 0, where the cosine is 1 and the full width is back.
    node->runAction(OrbitCamera::create(0.5f, 1, 0, 90, -90, 0, 0));
    step(31);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
}

TEST_F(ActionCameraTest, ACloneOrbitsTheSameWay) {
    auto* orbit = OrbitCamera::create(0.5f, 1, 0, 90, -90, 0, 0);
    OrbitCamera* copy = orbit->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getAngleZ(), 90);
    EXPECT_FLOAT_EQ(copy->getRadius(), 1);
}

} // namespace
