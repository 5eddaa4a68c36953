/*
 * Turns image file names or sprite frames into sprites and hands them to the base class, which
 * keeps them as children and decides which one shows.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

// Null is how the base class marks a state without an image, so no Sprite is made for an empty
// name.
Node* spriteFor(const std::string& filename) { return filename.empty() ? nullptr : Sprite::create(filename); }

} // namespace

MenuItemImage* MenuItemImage::create() { return createAutoreleased<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     MenuCallback callback) {
    return create(normalImage, selectedImage, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, MenuCallback callback) {
    auto* item = new MenuItemImage();
    item->init(normalImage, selectedImage, disabledImage, std::move(callback));
    // The caller gets an autoreleased item and must retain it or add it to a parent to keep it.
    item->autorelease();
    return item;
}

bool MenuItemImage::init() { return init("", "", "", nullptr); }

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, MenuCallback callback) {
    return MenuItemSprite::init(spriteFor(normalImage), spriteFor(selectedImage), spriteFor(disabledImage),
                                std::move(callback));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace engine
