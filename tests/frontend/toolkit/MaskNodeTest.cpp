/*
 * Checks a full-screen mask that either lets touches through or takes them and calls a listener. A
 * counter placed under the mask shows which touches got past it, and called records which listener
 * ran. The mask starts open, setCan(false) arms it and entering the scene opens it again, so tests
 * arm it after adding it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "ToolkitImages.h"
#include "engine/InputInjector.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/MaskNode.h"

namespace {

class MaskNodeTest : public testsupport::ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        // Added before any mask, so it lies below and counts just the touches the mask lets
        // through.
        touchesBelow = addTouchCounter();
    }

    // The second listener records null, so a null in called would show that it ran.
    MaskNode* show() {
        MaskNode* mask = MaskNode::create();
        mask->addConfirmListen([this](MaskNode* m) { called.push_back(m); });
        mask->addConfirmListen([this](MaskNode*) { called.push_back(nullptr); });
        scene->addChild(mask);
        return mask;
    }

    static void tap() { engine::InputInjector::shared().tapWorld({300, 200}); }

    int* touchesBelow = nullptr;
    std::vector<MaskNode*> called;
};

TEST_F(MaskNodeTest, EntersWithAClearFullScreenBackdropAndLetsTouchesThrough) {
    MaskNode* mask = show();
    ASSERT_EQ(mask->getChildrenCount(), 1u);
    auto* backdrop = dynamic_cast<engine::Sprite*>(mask->getChildren()[0]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*backdrop, "ui/public/public_mask_blank.png"));
    EXPECT_FLOAT_EQ(backdrop->getScale(), 20);
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(427, 240));

    tap();
    tap();
    EXPECT_EQ(*touchesBelow, 2);
    EXPECT_TRUE(called.empty());
}

TEST_F(MaskNodeTest, ArmedItTakesEachTouchAndCallsOnlyTheFirstListener) {
    MaskNode* mask = show();
    mask->setCan(false);
    tap();
    tap();
    EXPECT_EQ(*touchesBelow, 0);
    EXPECT_EQ(called, (std::vector<MaskNode*>{mask, mask}));

    mask->setCan(true);
    tap();
    EXPECT_EQ(*touchesBelow, 1);
    EXPECT_EQ(called.size(), 2u);
}

TEST_F(MaskNodeTest, ArmedWithoutListenersItStillTakesTheTouch) {
    MaskNode* mask = MaskNode::create();
    scene->addChild(mask);
    mask->setCan(false);
    tap();
    EXPECT_EQ(*touchesBelow, 0);
}

TEST_F(MaskNodeTest, EnteringAgainLetsTouchesThroughAndLeavingStopsTakingThem) {
    // The reference keeps the mask alive while it is off the scene.
    engine::RefPtr<MaskNode> mask(show());
    mask->setCan(false);
    mask->removeFromParent();
    tap();
    EXPECT_EQ(*touchesBelow, 1);

    scene->addChild(mask.get());
    // Entering undoes the earlier setCan(false), and the child count shows that no second backdrop
    // was added.
    EXPECT_TRUE(mask->letsTouchesThrough());
    EXPECT_EQ(mask->getChildrenCount(), 1u);
    tap();
    EXPECT_EQ(*touchesBelow, 2);
    EXPECT_TRUE(called.empty());
}

TEST_F(MaskNodeTest, AListenerThatRemovesTheMaskIsSafe) {
    MaskNode* mask = MaskNode::create();
    int calls = 0;
    mask->addConfirmListen([&](MaskNode* m) {
        ++calls;
        // The listener takes the mask off the scene during its own call; the second tap must then
        // reach the counter.
        m->removeFromParent();
    });
    scene->addChild(mask);
    mask->setCan(false);
    tap();
    step();
    tap();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(*touchesBelow, 1);
}

} // namespace
