/*
 * Sends injected touches to menus and checks which items become selected, which callbacks run and
 * which touches pass on to a listener underneath. Most tests add a menu to the fixture's scene,
 * give it items whose callbacks append a name to a shared list, touch a world position and compare
 * the list with the expected names. The listener underneath writes "floor" to the same list, so
 * one comparison shows both what ran and what was swallowed. Other tests cover listener
 * registration, alignment and the image an item shows in each state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestImages.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/InputInjector.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

using engine::EventListenerTouchOneByOne;
using engine::InputInjector;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemSprite;
using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

class MenuTest : public testsupport::EngineFixture {
protected:
    static Sprite* box(int width, int height) {
        return Sprite::createWithTexture(testsupport::makeTexture(width, height));
    }

    // A 40x20 item centred on `position` that records its activations.
    MenuItemSprite* addItem(Menu* menu, const std::string& name, Vec2 position) {
        // The name is captured by copy, since the parameter may refer to a temporary that is gone
        // when a touch arrives. Capturing `this` ties the callback to the running test's list.
        auto* item = MenuItemSprite::create(box(40, 20), box(40, 20),
                                            [this, name](Ref*) { activated.push_back(name); });
        item->setPosition(position);
        menu->addChild(item);
        return item;
    }

    // A full-screen listener below everything else.
    void addLowerListener() {
        Node* floor = Node::create();
        floor->setContentSize(director->getWinSize());
        // The low z order puts this node behind menus added with the default order. Its listener
        // takes its priority from the scene graph, so a menu in front is offered each touch first.
        scene->addChild(floor, -10);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            activated.push_back("floor");
            // "floor" is recorded when the touch begins, so its entry appears as soon as the touch
            // gets this far, with no need for a release. Returning true claims the touch.
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
    }

    // Names in the order the callbacks ran. Tests that tap more than once either clear it or
    // expect the earlier entries to be there still.
    std::vector<std::string> activated;
};

TEST_F(MenuTest, TappingAnItemRunsItsCallbackWithTheItemAsSender) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    Ref* sender = nullptr;
    // The second image is null, so this also shows that an item without a selected image can be
    // tapped.
    auto* item = MenuItemSprite::create(box(40, 20), nullptr, [&sender](Ref* s) { sender = s; });
    item->setPosition(200, 100);
    menu->addChild(item);
    ASSERT_TRUE(InputInjector::shared().tapNode(item));
    EXPECT_EQ(sender, item);
}

TEST_F(MenuTest, TapWorldHitsOnlyTheItemUnderTheFinger) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    addItem(menu, "left", {100, 100});
    addItem(menu, "right", {300, 100});
    // The right item is centred on (300, 100) and covers x 280 to 320 and y 90 to 110, so this
    // point is inside it but off centre. The next tap, at x 200, falls in the gap between the
    // items, where the left one ends at 120.
    InputInjector::shared().tapWorld({315, 105});
    InputInjector::shared().tapWorld({200, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, ItemsThatCannotBePressedLetTheTouchThrough) {
    struct Case {
        std::string name;
        void (*disable)(Menu*, MenuItem*);
    };
    const Case cases[] = {
        {"disabled item", [](Menu*, MenuItem* item) { item->setEnabled(false); }},
        {"hidden item", [](Menu*, MenuItem* item) { item->setVisible(false); }},
        {"hidden menu", [](Menu* menu, MenuItem*) { menu->setVisible(false); }},
        {"disabled menu", [](Menu* menu, MenuItem*) { menu->setEnabled(false); }},
    };
    // Added once, before the loop, so the same floor listener serves every case.
    addLowerListener();
    for (const Case& c : cases) {
        activated.clear();
        Menu* menu = Menu::create();
        scene->addChild(menu);
        MenuItem* item = addItem(menu, "item", {100, 100});
        c.disable(menu, item);
        InputInjector::shared().tapWorld({100, 100});
        // A single "floor" proves two things: the item's callback did not run, and the menu did
        // not swallow the touch on the way down.
        EXPECT_EQ(activated, std::vector<std::string>{"floor"}) << c.name;
        // Without this, menus from earlier cases would pile up at the same position and could
        // affect a later result.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, HiddenAncestorOfTheMenuBlocksItems) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Menu* menu = Menu::create();
    holder->addChild(menu);
    addItem(menu, "item", {100, 100});
    // The menu and its item are still marked visible themselves. The hit test has to take hidden
    // ancestors into account as well.
    holder->setVisible(false);
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, PressedItemSwallowsTheTouch) {
    addLowerListener();
    Menu* menu = Menu::create();
    scene->addChild(menu);
    addItem(menu, "item", {100, 100});
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"item"});
    // This point is far outside the item, so the menu must leave the touch to the floor. The list
    // is not cleared in between, which is why "item" comes first in the next expectation.
    InputInjector::shared().tapWorld({500, 300});
    EXPECT_EQ(activated, (std::vector<std::string>{"item", "floor"}));
}

TEST_F(MenuTest, MovingSelectsByPositionAndOnlyTheItemUnderTheFingerActivates) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemSprite* left = addItem(menu, "left", {100, 100});
    MenuItemSprite* right = addItem(menu, "right", {300, 100});
    InputInjector& input = InputInjector::shared();

    // Pressing selects the item and swaps its normal image for the selected one, but activates
    // nothing yet.
    input.touchBeganAtWorld(1, {100, 100});
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(left->getSelectedImage()->isVisible());
    EXPECT_FALSE(left->getNormalImage()->isVisible());
    // The selection follows the finger: the same touch leaves one item and picks up another
    // without being lifted.
    input.touchMovedAtWorld(1, {300, 100});
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), right);
    // Activation happens on release and goes to the item under the finger at that moment, not to
    // the one where the touch began.
    input.touchEndedAtWorld(1, {300, 100});
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(activated, std::vector<std::string>{"right"});

    // A second gesture ends over empty space. The list still holds "right" from the first one, so
    // finding it unchanged shows that nothing more was activated.
    input.touchBeganAtWorld(2, {100, 100});
    input.touchMovedAtWorld(2, {500, 400});
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    input.touchEndedAtWorld(2, {500, 400});
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, CancelledTouchUnselectsWithoutActivating) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemSprite* item = addItem(menu, "item", {100, 100});
    InputInjector& input = InputInjector::shared();
    input.touchBeganAtWorld(1, {100, 100});
    ASSERT_TRUE(item->isSelected());
    // Cancelling must clear the selection just as a release does, but without running the
    // callback.
    input.touchCancelled(1, {0, 0});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, OneTouchAtATime) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    addItem(menu, "left", {100, 100});
    addItem(menu, "right", {300, 100});
    InputInjector& input = InputInjector::shared();
    input.touchBeganAtWorld(1, {100, 100});
    // The menu is still following touch 1, so this touch must neither activate "right" when it
    // ends nor disturb the selection that touch 1 completes afterwards.
    input.touchBeganAtWorld(2, {300, 100});
    input.touchEndedAtWorld(2, {300, 100});
    input.touchEndedAtWorld(1, {100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    // The callback detaches the menu while that menu is still handling the touch, so the menu has
    // to survive until its own handler returns.
    auto* item = MenuItemSprite::create(box(40, 20), nullptr, [menu](Ref*) { menu->removeFromParent(); });
    item->setPosition(100, 100);
    menu->addChild(item);
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_EQ(menu->getParent(), nullptr);
    // Finishing the frame releases the autoreleased objects, so trouble caused by the removal
    // would show up inside this test.
    step();
}

TEST_F(MenuTest, ListensOnlyWhileRunning) {
    auto* dispatcher = director->getEventDispatcher();
    // Later counts are compared with this one, because the dispatcher may already hold other
    // listeners.
    std::size_t before = dispatcher->listenerCount();
    Menu* menu = Menu::create();
    EXPECT_EQ(dispatcher->listenerCount(), before);
    scene->addChild(menu);
    EXPECT_EQ(dispatcher->listenerCount(), before + 1);
    // This reference keeps the menu alive while it has no parent. It is given back only after the
    // scene holds the menu again.
    menu->retain();
    menu->removeFromParent();
    EXPECT_EQ(dispatcher->listenerCount(), before);
    scene->addChild(menu);
    menu->release();
    addItem(menu, "item", {100, 100});
    // The count alone would not show that the listener registered on re-entry works, so a real tap
    // checks it.
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"item"});
}

TEST_F(MenuTest, CreateSkipsNullItemsAndAlignsThem) {
    auto* a = MenuItemSprite::create(box(40, 20), nullptr);
    auto* b = MenuItemSprite::create(box(60, 30), nullptr);
    Menu* menu = Menu::create(a, b, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getContentSize(), director->getWinSize());
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));

    menu->alignItemsVertically(10);
    // 20 + 10 + 30 high in all, centred on the menu's origin.
    EXPECT_EQ(a->getPosition(), Vec2(0, 20));
    // The column runs from 30 down to -30. The first item takes 30 to 10, the gap 10 to 0, and the
    // second item 0 to -30, which puts its centre at -15.
    EXPECT_EQ(b->getPosition(), Vec2(0, -15));
    menu->alignItemsHorizontally(10);
    // The row is 40 + 10 + 60 = 110 wide and starts at -55. The first item ends at -15, so its
    // centre is -35; the second runs from -5 to 55, so its centre is 25.
    EXPECT_EQ(a->getPosition(), Vec2(-35, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
}

TEST_F(MenuTest, ImageItemShowsTheImageForItsState) {
    testsupport::TempImageDir images;
    std::string normal = images.writePng("normal.png", 40, 20);
    std::string selected = images.writePng("selected.png", 40, 20);
    std::string disabled = images.writePng("disabled.png", 40, 20);
    ASSERT_FALSE(normal.empty());
    auto* item = MenuItemImage::create(normal, selected, disabled, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    // The pointers are fetched once and their visibility is read again after each change, so the
    // item must toggle these same nodes and not replace them.
    Node* shown[] = {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()};
    auto visibility = [&shown] {
        return std::vector<bool>{shown[0]->isVisible(), shown[1]->isVisible(), shown[2]->isVisible()};
    };
    EXPECT_EQ(visibility(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(visibility(), (std::vector<bool>{false, true, false}));
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(visibility(), (std::vector<bool>{false, false, true}));

    auto* noDisabled = MenuItemImage::create(normal, selected);
    EXPECT_EQ(noDisabled->getDisabledImage(), nullptr);
    // With no disabled image, the normal one has to stay on show, or the item would vanish when
    // disabled.
    noDisabled->setEnabled(false);
    EXPECT_TRUE(noDisabled->getNormalImage()->isVisible());
    EXPECT_FALSE(noDisabled->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, ImageItemWithAMissingFileIsEmptyAndCannotBeHit) {
    testsupport::TempImageDir images;
    Menu* menu = Menu::create();
    scene->addChild(menu);
    auto* item = MenuItemImage::create(images.pathOf("gone.png"), "",
                                       [this](Ref*) { activated.push_back("gone"); });
    item->setPosition(100, 100);
    menu->addChild(item);
    // A missing file still gives a usable item, but its size is zero, so even a tap exactly on its
    // position finds no area to hit.
    EXPECT_EQ(item->getContentSize(), Size(0, 0));
    InputInjector::shared().tapWorld({100, 100});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, ActivateRunsTheCallbackOnlyWhenEnabled) {
    int calls = 0;
    MenuItem* item = MenuItem::create([&calls](Ref*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 1);
    item->setEnabled(true);
    // The callback clears itself while it is running, so the item must keep the function alive
    // until the call returns.
    item->setCallback([&calls, item](Ref*) {
        calls += 10;
        item->setCallback(nullptr);
    });
    item->activate();
    item->activate();
    // One call from the first part plus 10 from the replaced callback. The last activate finds no
    // callback and does nothing; a second run would have given 21.
    EXPECT_EQ(calls, 11);
}

} // namespace
