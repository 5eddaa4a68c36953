/*
 * Checks how the host turns C++ types into the names used in its logs and scripts. A name matches
 * in full or without its qualifiers, but not with a part of them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "host/HostClassName.h"

namespace {

TEST(HostClassName, DropsQualifiersOutsideTemplateArguments) {
    EXPECT_EQ(HostClassName::unqualified("engine::ui::EditBox"), "EditBox");
    EXPECT_EQ(HostClassName::unqualified("MenuScene"), "MenuScene");
    EXPECT_EQ(HostClassName::unqualified("game::Box<engine::Node>"), "Box<engine::Node>");
}

using HostClassNameTest = testsupport::EngineFixture;

TEST_F(HostClassNameTest, NamesTheDynamicType) {
    engine::Node* layer = engine::Layer::create();
    EXPECT_EQ(HostClassName::of(*layer), "engine::Layer");
    EXPECT_TRUE(HostClassName::matches(*layer, "engine::Layer"));
    EXPECT_TRUE(HostClassName::matches(*layer, "Layer"));
    // A Layer is also a Node, but only the object's own type counts, not its bases.
    EXPECT_FALSE(HostClassName::matches(*layer, "Node"));
    EXPECT_FALSE(HostClassName::matches(*layer, "ui::Layer"));
}

TEST_F(HostClassNameTest, DescribesASceneByItsFirstChild) {
    EXPECT_EQ(HostClassName::describeScene(scene), "engine::Scene");
    // The node is added second but with the lower order, so it counts as the first child.
    scene->addChild(engine::Layer::create(), 5);
    scene->addChild(engine::Node::create(), -1);
    EXPECT_EQ(HostClassName::describeScene(scene), "engine::Scene [engine::Node]");
    EXPECT_EQ(HostClassName::describeScene(nullptr), "(none)");
}

} // namespace
