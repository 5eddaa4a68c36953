/*
 * Connects a stick's three touch handlers to the engine's event dispatcher. onRun registers one
 * listener tied to this layer, and onExit removes it.
 */
#include "battle/StickLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {

engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

} // namespace

void StickLayer::onRun() {
    // A second onRun while listening would otherwise register another listener and deliver each
    // touch twice.
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    // A cancelled touch lets go like a lifted one, so no key or trigger stays held.
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    touchListener->onTouchCancelled = touchListener->onTouchEnded;
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener, this);
}

void StickLayer::onExit() {
    engine::Layer::onExit();
    if (touchListener) dispatcher().removeEventListener(touchListener);
    // Cleared so that a later onRun registers again and a repeated onExit has nothing to remove.
    touchListener = nullptr;
}
