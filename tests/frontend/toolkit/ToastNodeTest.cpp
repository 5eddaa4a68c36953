#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/UT.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr int kToastZ = 10002;

engine::Label* findLabel(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label;
    for (engine::Node* child : node->getChildren())
        if (engine::Label* label = findLabel(child)) return label;
    return nullptr;
}

class ToastNodeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
    }

    ToastNode* show(const std::string& key) {
        ToastNode* toast = ToastNode::Create(key);
        scene->addChild(toast, kToastZ);
        return toast;
    }


};

TEST_F(ToastNodeTest, ShowsTheTextOfItsKey) {
    const std::string expected = UT::getConfStr("word", "catwordLaw");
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

TEST_F(ToastNodeTest, MissingKeyShowsTheKeyAndReadyTextShowsItself) {
    EXPECT_EQ(ToastNode::Create("no_such_key")->getText(), "no_such_key");
    EXPECT_EQ(ToastNode::CreateStr("Ready text")->getText(), "Ready text");
}

TEST_F(ToastNodeTest, OpensHoldsClosesAndRemovesItself) {
    engine::RefPtr<ToastNode> toast(show("catwordLaw"));
    step();
    auto* bar = dynamic_cast<engine::Sprite*>(findLabel(toast.get())->getParent());
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->getScaleY(), 1.0f);

    stepSeconds(0.1f);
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
    EXPECT_EQ(*touchesBelow, 0);

    stepSeconds(1.6f);
    engine::InputInjector::shared().tapWorld({100, 400});
    EXPECT_EQ(*touchesBelow, 1);
}

TEST_F(ToastNodeTest, BackToBackToastsStackAndEachLeavesOnItsOwnTimer) {
    engine::RefPtr<ToastNode> first(show("catwordLaw"));
    stepSeconds(0.5f);
    engine::RefPtr<ToastNode> second(ToastNode::CreateStr("second"));
    scene->addChild(second.get(), kToastZ);
    EXPECT_EQ(scene->getChildren().back(), second.get());

    stepSeconds(1.0f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);

    stepSeconds(0.5f);
    EXPECT_EQ(second->getParent(), nullptr);
}

} // namespace
