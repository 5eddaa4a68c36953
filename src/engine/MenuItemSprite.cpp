/*
 * Keeps up to three child nodes, one per state, and picks which one is visible. The image setters
 * go through replaceImage, which edits the child list; state changes store the flag in the base
 * class first and then refresh visibility from it. The slots are plain pointers, kept alive by the
 * child list's references.
 */
#include "engine/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    auto* item = new MenuItemSprite();
    item->init(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItemSprite::init() { return init(nullptr, nullptr, nullptr, nullptr); }

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    MenuItem::init(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    if (slot) removeChild(slot, true);
    // addChild refuses a node that sits under another parent; the slot then becomes null rather
    // than point at a node this item does not hold.
    slot = image && image->getParent() == this ? image : nullptr;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Runs even when the image is unchanged, so setting the same node again picks up its new size.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled wins over selected: an item that is both never shows the selected node.
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

} // namespace engine
