/*
 * Tests ToastNode, a short message that opens, holds, closes and removes itself without being
 * asked. show() adds a toast for a text key to the scene, and the tests then step time to follow
 * its strip's vertical scale and its parent. Others check where the text comes from, the layout,
 * the swallowing of touches, and refuse(), which pairs a toast with a warning sound. Toasts leave
 * the scene by themselves, so tests that look at one afterwards hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "ToolkitImages.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

class ToastNodeTest : public testsupport::ToolkitFixture {
protected:
    ToastNode* show(const std::string& key) {
        ToastNode* toast = ToastNode::Create(key);
        scene->addChild(toast, ZOrder::kToast);
        return toast;
    }

    std::vector<ToastNode*> toastsOnScene() const {
        std::vector<ToastNode*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* toast = dynamic_cast<ToastNode*>(child)) found.push_back(toast);
        return found;
    }
};

TEST_F(ToastNodeTest, ShowsTheTextOfItsKey) {
    const std::string expected = UT::getConfStr("word", "catwordLaw");
    // A missing or blank entry would make the comparison below say little, so the test stops here.
    ASSERT_FALSE(expected.empty());

    ToastNode* toast = show("catwordLaw");
    step();
    engine::Label* label = findLabel(toast);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), expected);
    EXPECT_EQ(label->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 16);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
}

// On the 854 x 480 window; the text's place is in the strip's coordinates.
TEST_F(ToastNodeTest, BackdropStripAndTextSitAtTheirPlaces) {
    ToastNode* toast = show("catwordLaw");
    step();
    // The order of the children is fixed: the backdrop comes first and the strip second, so the
    // strip draws over it.
    ASSERT_EQ(toast->getChildrenCount(), 2u);
    auto* backdrop = dynamic_cast<engine::Sprite*>(toast->getChildren()[0]);
    auto* bar = dynamic_cast<engine::Sprite*>(toast->getChildren()[1]);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*backdrop, "ui/public/public_mask_blank.png"));
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), 20);
    EXPECT_FLOAT_EQ(backdrop->getScaleY(), 20);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*bar, "ui/public/guide.png"));
    // Searched from the strip rather than the toast, which shows that the text belongs to the
    // strip and is scaled with it.
    engine::Label* label = findLabel(bar);
    ASSERT_NE(label, nullptr);

    struct Place {
        const char* what;
        engine::Node* node;
        float x, y;
    };
    // The backdrop is centred at half of 854 x 480, which is (427, 240); the strip is centred
    // across but lies lower, at 150.
    const Place places[] = {
        {"backdrop", backdrop, 427, 240},
        {"strip", bar, 427, 150},
        {"text", label, 427, 36},
    };
    for (const Place& place : places) {
        EXPECT_FLOAT_EQ(place.node->getPosition().x, place.x) << place.what;
        EXPECT_FLOAT_EQ(place.node->getPosition().y, place.y) << place.what;
    }
}

TEST_F(ToastNodeTest, RefuseShowsTheToastOfItsKeyAndWarns) {
    ToastNode::refuse("cuterror");
    const std::vector<ToastNode*> shown = toastsOnScene();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getText(), UT::getConfStr("word", "cuterror"));
    EXPECT_EQ(shown[0]->getLocalZOrder(), 10002);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
}

TEST_F(ToastNodeTest, RefuseWithoutARunningSceneOnlyWarns) {
    // After the reset no scene is running, so refuse() has nowhere to put a toast. It must skip
    // the toast, still play the warning and not bring a scene up.
    director->reset();
    ToastNode::refuse("cuterror");
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
}

TEST_F(ToastNodeTest, MissingKeyShowsTheKeyAndReadyTextShowsItself) {
    // Create looks its argument up and falls back to the key itself, while CreateStr shows its
    // argument without a lookup.
    EXPECT_EQ(ToastNode::Create("no_such_key")->getText(), "no_such_key");
    EXPECT_EQ(ToastNode::CreateStr("Ready text")->getText(), "Ready text");
}

TEST_F(ToastNodeTest, OpensHoldsClosesAndRemovesItself) {
    // Keeps the toast alive past its own removal, so that the last checks can read its parent and
    // running state.
    engine::RefPtr<ToastNode> toast(show("catwordLaw"));
    step();
    auto* bar = dynamic_cast<engine::Sprite*>(findLabel(toast.get())->getParent());
    ASSERT_NE(bar, nullptr);
    // One frame in, the strip is still growing towards its full height.
    EXPECT_LT(bar->getScaleY(), 1.0f);

    stepSeconds(0.1f);
    // The opening takes no more than this 0.1 s plus the frame before it.
    EXPECT_FLOAT_EQ(bar->getScaleY(), 1.0f);

    stepSeconds(1.1f); // 1.2 s since the toast went up: still holding
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 1.0f);

    stepSeconds(0.3f); // past the 1.2 s hold and the 0.1 s close
    EXPECT_EQ(toast->getParent(), nullptr);
    EXPECT_FALSE(toast->isRunning());
}

TEST_F(ToastNodeTest, SwallowsTouchesWhileUp) {
    int* touchesBelow = addTouchCounter();
    show("catwordLaw");
    step();

    engine::InputInjector::shared().tapWorld({100, 400});
    // The tap at (100, 400) is far from the strip, so the toast blocks touches beyond its visible
    // bar.
    EXPECT_EQ(*touchesBelow, 0);

    // By now the toast has removed itself, and the same tap has to reach the counter again.
    stepSeconds(1.6f);
    engine::InputInjector::shared().tapWorld({100, 400});
    EXPECT_EQ(*touchesBelow, 1);
}

TEST_F(ToastNodeTest, BackToBackToastsStackAndEachLeavesOnItsOwnTimer) {
    engine::RefPtr<ToastNode> first(show("catwordLaw"));
    // Sets the two toasts half a second apart, so that their timers can be told apart.
    stepSeconds(0.5f);
    engine::RefPtr<ToastNode> second(ToastNode::CreateStr("second"));
    scene->addChild(second.get(), ZOrder::kToast);
    // Last in the child list at the same z order means drawn on top of the first toast.
    EXPECT_EQ(scene->getChildren().back(), second.get());

    // The first toast is now 1.5 s old and gone, while the second is 1.0 s old and still up.
    // Another 0.5 s brings the second to the same age, and it leaves too.
    stepSeconds(1.0f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);

    stepSeconds(0.5f);
    EXPECT_EQ(second->getParent(), nullptr);
}

} // namespace
