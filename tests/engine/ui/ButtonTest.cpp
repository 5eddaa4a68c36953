/*
 * Presses on-screen buttons with injected touches and checks the events, clicks, images and sizes
 * that come out. Before a test body runs, three 100 x 40 frames are put in the shared frame cache,
 * where buttons look them up by name. Listeners on the button under test append to shared
 * counters, while an optional listener beneath it counts touches that reach it, which tells a
 * refused touch from one that was taken. Points are world coordinates: a button centred at (400,
 * 240) covers x 350 to 450 and y 220 to 260. The states that block a touch run through one
 * parameterised test.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

using engine::InputInjector;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;
using TouchType = Widget::TouchEventType;

class ButtonTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        addFrame("btn_normal.png", 100, 40);
        addFrame("btn_pressed.png", 100, 40);
        addFrame("btn_disabled.png", 100, 40);
    }

    // Fills width x height x 4 bytes with 255, so a 100 x 40 frame takes 16000 bytes. Frames of
    // equal size look identical, which is why the tests tell images apart by node pointer and not
    // by size or pixels.
    static void addFrame(const std::string& name, int width, int height) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 255);
        auto* texture = engine::Texture2D::createWithData(rgba.data(), width, height);
        auto* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, width, height));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    // A 100 x 40 button centred at (400, 240), recording what it reports.
    Button* addButton(Node* parent = nullptr) {
        Button* button = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png",
                                        Widget::TextureResType::Plist);
        button->setPosition(400, 240);
        // Touch types are kept in arrival order, so a test can compare the whole sequence and
        // notice an extra or missing MOVED.
        button->addTouchEventListener([this](engine::Ref*, TouchType type) { events.push_back(type); });
        button->addClickEventListener([this](engine::Ref*) { ++clicks; });
        (parent ? parent : scene)->addChild(button);
        return button;
    }

    // A full-screen listener below everything, counting the touches it is offered.
    void addBackdrop() {
        Node* backdrop = Node::create();
        backdrop->setContentSize(director->getWinSize());
        // The z order of -10 puts the backdrop behind the button, so with scene graph priority the
        // button is offered the touch first and the backdrop hears only what is passed on.
        scene->addChild(backdrop, -10);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            // Counting happens when a touch begins, so one tap adds at most 1 however it moves or
            // ends.
            ++backdropTouches;
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backdrop);
    }

    // Gives the node the button is showing at the moment. Callers save the pointer before a state
    // change and compare it afterwards.
    static Node* shownImage(const Button* button) { return button->getVirtualRenderer(); }

    InputInjector& input() { return InputInjector::shared(); }

    std::vector<TouchType> events;
    int clicks = 0;
    int backdropTouches = 0;
};

TEST_F(ButtonTest, TapReportsBeganEndedThenClicks) {
    Button* button = addButton();
    std::vector<std::string> order;
    button->addTouchEventListener([&](engine::Ref* sender, TouchType type) {
        EXPECT_EQ(sender, button);
        // The enum value goes into the text, so BEGAN is recorded as "touch0" and ENDED as
        // "touch2". One shared list for both listeners is what shows that the click comes after
        // ENDED.
        order.push_back("touch" + std::to_string(static_cast<int>(type)));
    });
    button->addClickEventListener([&](engine::Ref* sender) {
        EXPECT_EQ(sender, button);
        order.push_back("click");
    });
    ASSERT_TRUE(input().tapNode(button));
    EXPECT_EQ(order, (std::vector<std::string>{"touch0", "touch2", "click"}));
}

// Pins the numeric values, which the tap test above also relies on in its expected strings.
TEST_F(ButtonTest, TouchEventTypesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(TouchType::BEGAN), 0);
    EXPECT_EQ(static_cast<int>(TouchType::MOVED), 1);
    EXPECT_EQ(static_cast<int>(TouchType::ENDED), 2);
    EXPECT_EQ(static_cast<int>(TouchType::CANCELED), 3);
}

TEST_F(ButtonTest, ContentSizeFollowsTheNormalImage) {
    Button* button = addButton();
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_EQ(button->getVirtualRendererSize(), Size(100, 40));
    addFrame("wide.png", 160, 50);
    // No size is set here: loading a new normal image alone must take the button from 100 x 40 to
    // 160 x 50.
    button->loadTextureNormal("wide.png", Widget::TextureResType::Plist);
    EXPECT_EQ(button->getContentSize(), Size(160, 50));
}

TEST_F(ButtonTest, PressShowsThePressedImageUntilReleased) {
    Button* button = addButton();
    Node* normal = shownImage(button);
    // Began and ended are sent separately so that the state in the middle of a press can be
    // checked.
    input().touchBeganAtWorld(1, {400, 240});
    EXPECT_TRUE(button->isHighlighted());
    Node* pressed = shownImage(button);
    EXPECT_NE(pressed, normal);
    EXPECT_TRUE(pressed->isVisible());
    // The normal image is hidden during the press and not thrown away, since the same node has to
    // come back on release.
    EXPECT_FALSE(normal->isVisible());
    input().touchEndedAtWorld(1, {400, 240});
    EXPECT_EQ(shownImage(button), normal);
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(ButtonTest, DraggingOutCancelsAndHighlightFollowsTheFinger) {
    Button* button = addButton();
    input().touchBeganAtWorld(1, {400, 240});
    // x 600 is 150 px past the right edge at 450. The highlight goes at the move, while CANCELED
    // is reported only when the finger lifts out there.
    input().touchMovedAtWorld(1, {600, 240});
    EXPECT_FALSE(button->isHighlighted());
    input().touchEndedAtWorld(1, {600, 240});
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DraggingBackInsideStillClicks) {
    Button* button = addButton();
    input().touchBeganAtWorld(1, {400, 240});
    input().touchMovedAtWorld(1, {600, 240});
    // (410, 245) is inside the button again. Both moves are reported, the outside one too, and the
    // release counts as ENDED because only the final position decides.
    input().touchMovedAtWorld(1, {410, 245});
    EXPECT_TRUE(button->isHighlighted());
    input().touchEndedAtWorld(1, {410, 245});
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::MOVED, TouchType::MOVED,
                                              TouchType::ENDED}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SystemCancelReportsCanceled) {
    addButton();
    input().touchBeganAtWorld(1, {400, 240});
    // The cancel directly follows the began touch, so the sequence holds no MOVED, and CANCELED
    // must not lead to a click.
    input().touchCancelled(1, {0, 0});
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TouchOutsideTheButtonIsNotTaken) {
    addButton();
    addBackdrop();
    // y 300 is 40 px above the button's top edge. The backdrop's count of 1 proves the touch was
    // really sent and passed the button by.
    input().tapWorld({400, 300});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backdropTouches, 1);
}

// One way to make a button deaf to touches. The name becomes part of the test name, so it has to
// be unique and made of letters, digits or underscores.
struct Blocker {
    const char* name;
    std::function<void(Button*, Widget*)> apply;
};

class ButtonBlockedTest : public ButtonTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(ButtonBlockedTest, DoesNotTakeTheTouch) {
    Widget* holder = Widget::create();
    // The holder has no position of its own and its anchor is in the corner, so the button inside
    // it still lies at world (400, 240).
    holder->setAnchorPoint({0, 0});
    scene->addChild(holder);
    Button* button = addButton(holder);
    addBackdrop();
    // The blocker is applied to a button that is already on stage, so the change has to take
    // effect on a live button and not only at creation.
    GetParam().apply(button, holder);
    input().tapWorld({400, 240});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clicks, 0);
    // A blocked button must also let the touch through. One that swallowed it silently would leave
    // this at 0.
    EXPECT_EQ(backdropTouches, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, ButtonBlockedTest,
    ::testing::Values(Blocker{"Disabled", [](Button* b, Widget*) { b->setEnabled(false); }},
                      Blocker{"TouchDisabled", [](Button* b, Widget*) { b->setTouchEnabled(false); }},
                      Blocker{"Hidden", [](Button* b, Widget*) { b->setVisible(false); }},
                      Blocker{"ParentHidden", [](Button*, Widget* parent) { parent->setVisible(false); }},
                      Blocker{"ParentDisabled", [](Button*, Widget* parent) { parent->setEnabled(false); }}),
    [](const ::testing::TestParamInfo<Blocker>& info) { return info.param.name; });

TEST_F(ButtonTest, ReenablingRestoresTouches) {
    Button* button = addButton();
    button->setEnabled(false);
    input().tapWorld({400, 240});
    button->setEnabled(true);
    input().tapWorld({400, 240});
    // The tap while disabled adds nothing and the one after adds 1, so a single total covers both
    // halves.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledShowsTheDisabledImageOrFallsBackToNormal) {
    Button* button = addButton();
    Node* normal = shownImage(button);
    button->setEnabled(false);
    EXPECT_FALSE(button->isBright());
    EXPECT_NE(shownImage(button), normal);
    // The disabled image is replaced while the button is still disabled, so the switch back to the
    // normal node has to happen at once, with no state change to trigger it.
    button->loadTextureDisabled("");
    EXPECT_EQ(shownImage(button), normal);
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(ButtonTest, NotBrightLooksDisabledButStillClicks) {
    Button* button = addButton();
    Node* normal = shownImage(button);
    // Brightness alone changes the look. Unlike setEnabled(false), which also clears it, this
    // leaves touch handling on.
    button->setBright(false);
    EXPECT_NE(shownImage(button), normal);
    input().tapWorld({400, 240});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SwallowingDecidesWhetherTheTouchGoesOn) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        clicks = backdropTouches = 0;
        // Each pass starts from an empty scene. A button and backdrop left from the first pass
        // would take or count the second pass's tap as well.
        scene->removeAllChildren();
        Button* button = addButton();
        addBackdrop();
        EXPECT_TRUE(button->isSwallowTouches());
        button->setSwallowTouches(swallow);
        input().tapWorld({400, 240});
        EXPECT_EQ(clicks, 1);
        // A swallowed touch ends at the button, so the backdrop counts 0. Otherwise both react to
        // the same tap, giving 1 click and 1 backdrop touch.
        EXPECT_EQ(backdropTouches, swallow ? 0 : 1);
    }
}

TEST_F(ButtonTest, ListenerExistsOnlyWhileOnStage) {
    std::size_t before = director->getEventDispatcher()->listenerCount();
    Button* button = addButton();
    EXPECT_EQ(director->getEventDispatcher()->listenerCount(), before + 1);
    // The button is used again after it leaves its parent, so this reference keeps it alive in
    // between.
    engine::RefPtr<Button> keep(button);
    button->removeFromParent();
    EXPECT_EQ(director->getEventDispatcher()->listenerCount(), before);
    input().tapWorld({400, 240});
    EXPECT_EQ(clicks, 0);
    scene->addChild(button);
    input().tapWorld({400, 240});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, RemovingItselfFromTheClickCallbackIsSafe) {
    Button* button = addButton();
    // This listener takes the place of the one from addButton: if both ran, a single tap would
    // already count 2.
    button->addClickEventListener([&](engine::Ref*) {
        ++clicks;
        button->removeFromParent();
    });
    input().tapWorld({400, 240});
    // A frame passes after the button removed itself inside its own callback, and the second tap
    // must then find nothing to click.
    step();
    input().tapWorld({400, 240});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, MissingImageGivesAnEmptyButtonAndOneWarning) {
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    Button* first = Button::create("no/such/button.png");
    Button* second = Button::create("no/such/button.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(0, 0));
    // The warning is given once per image path: the same missing name used twice logs one, and a
    // different missing name logs the second.
    EXPECT_EQ(warnings.size(), 1u);
    ASSERT_NE(Button::create("no/such/other.png"), nullptr);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(ButtonTest, TitleRoundTripsAndSitsInTheMiddle) {
    Button* button = addButton();
    button->setTitleText("Play");
    button->setTitleFontSize(24);
    button->setTitleColor(engine::Color3B::RED);
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_EQ(button->getTitleFontSize(), 24);
    EXPECT_EQ(button->getTitleColor(), engine::Color3B::RED);
    // The position is in the button's own space, half of 100 and half of 40, and not in world
    // coordinates.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(50, 20));
}

TEST_F(ButtonTest, PressedActionZoomsWhilePressed) {
    Button* button = addButton();
    button->setPressedActionEnabled(true);
    input().touchBeganAtWorld(1, {400, 240});
    // The zoom is on the image node, not on the button, and is checked without running a frame, so
    // it must apply at the touch itself.
    EXPECT_FLOAT_EQ(shownImage(button)->getScale(), 1.1f);
    input().touchEndedAtWorld(1, {400, 240});
    EXPECT_FLOAT_EQ(shownImage(button)->getScale(), 1.0f);
}

TEST_F(ButtonTest, NineSliceImagesStretchToTheContentSize) {
    Button* button = addButton();
    button->setScale9Enabled(true);
    button->setContentSize(Size(300, 60));
    EXPECT_EQ(button->getContentSize(), Size(300, 60));
    EXPECT_EQ(shownImage(button)->getContentSize(), Size(300, 60));
    EXPECT_EQ(button->getVirtualRendererSize(), Size(100, 40));
    // Stretched to 300 px the button covers x 250 to 550. A tap at 530 hits only if the touch area
    // follows the new size, as the 100 px image would end at 450.
    input().tapWorld({530, 240});
    EXPECT_EQ(clicks, 1);
}

} // namespace
