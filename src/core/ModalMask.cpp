/*
 * Puts a scaled picture over the screen and catches touches on behalf of a node. The listener
 * pointer doubles as the on/off state: swallowTouches fills it, and stopSwallowing unregisters the
 * listener before letting it go, so the two can be called in turn any number of times.
 */
#include "core/ModalMask.h"

#include <utility>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"

namespace {

constexpr float kBackdropScale = 20;

const char* picture(ModalMask::Backdrop backdrop) {
    switch (backdrop) {
    case ModalMask::Backdrop::Clear: return "ui/public/public_mask_blank.png";
    case ModalMask::Backdrop::Dimming: return "ui/public/public_mask.png";
    }
    // Reached only by a value outside the enum; it gives the function a result on that path too.
    return "ui/public/public_mask_blank.png";
}

engine::EventDispatcher& events() { return *engine::Director::getInstance()->getEventDispatcher(); }

} // namespace

engine::Sprite* ModalMask::addBackdrop(engine::Node* owner, Backdrop backdrop) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* sprite = engine::Sprite::create(picture(backdrop));
    sprite->setPosition(win.width / 2, win.height / 2);
    sprite->setScale(kBackdropScale);
    owner->addChild(sprite);
    return sprite;
}

void ModalMask::swallowTouches(engine::Node* owner) {
    swallowTouches(owner, [] { return true; });
}

void ModalMask::swallowTouches(engine::Node* owner, Taker takes) {
    // A second call keeps the first listener together with its Taker. To change the Taker, call
    // stopSwallowing first.
    if (listener_) return;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Asked afresh on each touch: true claims the touch, which swallowing then keeps from the
    // nodes below, and false lets it travel on.
    listener_->onTouchBegan = [takes = std::move(takes)](engine::Touch*, engine::Event*) { return takes(); };
    events().addEventListenerWithSceneGraphPriority(listener_.get(), owner);
}

void ModalMask::stopSwallowing() {
    if (!listener_) return;
    events().removeEventListener(listener_.get());
    listener_.reset();
}
