#include "frontend/toolkit/MaskNode.h"

#include <utility>

#include "engine/Ref.h"

MaskNode* MaskNode::create() { return engine::createAutoreleased<MaskNode>(); }

void MaskNode::addConfirmListen(Listener listener) { confirmListeners_.push_back(std::move(listener)); }

void MaskNode::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this, [this] { return takeTouch(); });
    passThrough_ = true;
    // Entering again keeps the backdrop it has.
    if (built_) return;
    built_ = true;
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Clear);
}

void MaskNode::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

bool MaskNode::takeTouch() {
    if (passThrough_) return false;
    // The listener may drop the owner's last reference to the mask.
    engine::RefPtr<MaskNode> keep(this);
    if (!confirmListeners_.empty()) confirmListeners_.front()(this);
    return true;
}
