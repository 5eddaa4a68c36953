#pragma once

#include <functional>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"

// An invisible full-screen layer that the owner arms to catch the next
// touches: while it lets touches through they reach the nodes below; once
// armed (setCan(false)) it takes every touch, calls the first confirm
// listener with itself and swallows the touch. It lets touches through each
// time it enters the stage.
class MaskNode : public engine::Layer {
public:
    using Listener = std::function<void(MaskNode*)>;

    static MaskNode* create();

    // True lets touches through; false arms the mask.
    void setCan(bool passThrough) { passThrough_ = passThrough; }
    bool letsTouchesThrough() const { return passThrough_; }
    void addConfirmListen(Listener listener);

    void onEnter() override;
    void onExit() override;

private:
    bool takeTouch();

    bool passThrough_ = true;
    bool built_ = false;
    std::vector<Listener> confirmListeners_;
    ModalMask modal_;
};
