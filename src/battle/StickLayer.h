#pragma once

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

// A stick's touch layer: from onRun until it leaves the stage it sees every
// touch without swallowing it, so both sticks can be held at once.
class StickLayer : public engine::Layer {
public:
    // Starts taking touches; leaving the stage stops it.
    void onRun();
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch) = 0;
    virtual void onTouchMoved(engine::Touch* touch) = 0;
    virtual void onTouchEnded(engine::Touch* touch) = 0;

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
