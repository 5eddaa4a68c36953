/*
 * Checks how HostNodePath::find picks one node of a scene tree from a slash-separated path. The
 * tests build small trees with add(), look paths up from the fixture's scene and compare node
 * pointers, so another node of the same name cannot pass for the wanted one. The order of the
 * add() calls matters, because it decides which of two equal names the search meets first.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "host/HostNodePath.h"

// A screen class in the global namespace, as the game's own layers are.
class PickerLayer : public engine::Layer {
public:
    static PickerLayer* create() { return engine::createAutoreleased<PickerLayer>(); }
};

namespace {

class HostNodePathTest : public testsupport::EngineFixture {
protected:
    engine::Node* add(engine::Node* parent, const std::string& name) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        parent->addChild(node);
        return node;
    }

    engine::Node* find(const std::string& path) const { return HostNodePath::find(*scene, path); }
};

TEST_F(HostNodePathTest, APlainNameIsTheFirstNodeOfThatNameDepthFirst) {
    engine::Node* bar = add(scene, "bar");
    // This "0" lies three levels down, yet it wins over the scene's own child "0" because "bar"
    // was added before that child.
    engine::Node* deep = add(add(bar, "inner"), "0");
    add(scene, "0");
    EXPECT_EQ(find("0"), deep);
    EXPECT_EQ(find("missing"), nullptr);
}

// A page button "0" on the bar and a card's button "0" deeper in a picker.
TEST_F(HostNodePathTest, APathPicksTheNodeUnderItsParentByNameOrClass) {
    add(add(scene, "bar"), "0");
    PickerLayer* picker = PickerLayer::create();
    scene->addChild(picker);
    engine::Node* items = add(picker, "items");
    engine::Node* button = add(items, "0");
    // A part may skip levels: "items" lies between the picker and the button and need not be
    // spelled out.
    EXPECT_EQ(find("PickerLayer/0"), button);
    EXPECT_EQ(find("PickerLayer/items/0"), button);
    EXPECT_EQ(find("bar/items"), nullptr);
}

TEST_F(HostNodePathTest, TheNearestNodeOfTheNameWinsOverAnEarlierDeeperOne) {
    engine::Node* items = add(scene, "items");
    engine::Node* card = add(items, "card");
    // Added before the row's button, so a purely depth-first search below "items" would return
    // this one.
    add(card, "0");
    engine::Node* rowButton = add(items, "0");
    EXPECT_EQ(find("items/0"), rowButton);
}

TEST_F(HostNodePathTest, APartThatLeadsNowhereTriesTheNextCandidateBeforeIt) {
    // This first "list" holds no "row", so the search must go back and try the second.
    add(add(scene, "list"), "header");
    engine::Node* wanted = add(add(scene, "list"), "row");
    EXPECT_EQ(find("list/row"), wanted);
}

TEST_F(HostNodePathTest, TheLastPartIsANameOnly) {
    PickerLayer* picker = PickerLayer::create();
    add(scene, "holder")->addChild(picker);
    EXPECT_EQ(find("holder/PickerLayer"), nullptr);
    EXPECT_EQ(find("holder/Layer/"), nullptr);
    EXPECT_EQ(find("holder/PickerLayer/"), nullptr);
}

} // namespace
