/*
 * Routes a touch through press, slide and release to the menu's items, and lays those items out in
 * rows or columns. A touch that begins on an item is remembered by id in trackedTouch_, and the
 * other handlers ignore different ids. Highlighting goes through select, which keeps selectedItem_
 * and the items' own state in step. The listener exists only between onEnter and onExit.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace engine {
namespace {

EventDispatcher& events() { return *Director::getInstance()->getEventDispatcher(); }

} // namespace

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithArray(items);
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // A fresh listener each time: the last one may still sit in a dispatch
    // that removed this menu.
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    events().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    events().removeEventListener(listener_.get());
    listener_.reset();
    // Drops a press in progress, so no item stays highlighted when the menu leaves.
    onTouchCancelled();
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // Goes backwards because later children lie on top when items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !item->isVisibleInTree()) continue;
        // An item with no area shows nothing, so there is nothing to press.
        Rect box = item->rect();
        if (box.size.width > 0 && box.size.height > 0 && box.containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Keeps selected() from being repeated on each move within the same item.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked. Returning false leaves the touch unclaimed.
    if (!enabled_ || trackedTouch_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    trackedTouch_ = touch->getId();
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    // Sliding off every item clears the highlight but keeps the touch tracked, so sliding back, or
    // onto another item, selects again.
    if (trackedTouch_ == touch->getId()) select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (trackedTouch_ != touch->getId()) return;
    // Holds the item through select(nullptr) and its own activation, which may drop other
    // references to it.
    RefPtr<MenuItem> pressed = selectedItem_;
    bool stillUnder = pressed && itemForTouch(touch) == pressed.get();
    // The press is fully cleared before activate, whose callback may remove this menu; no member
    // is touched after it.
    select(nullptr);
    trackedTouch_.reset();
    if (stillUnder) pressed->activate();
}

void Menu::onTouchCancelled() {
    select(nullptr);
    trackedTouch_.reset();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. Heights 20 and 40 with padding
    // 5 total 65, so the centres land at 22.5 and -12.5.
    float height = -padding;
    for (const Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (const Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    // Starts at the left edge and moves right, so the row is centred on x 0.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

} // namespace engine
