/*
 * Builds a hero's condition badge on first entry, choosing its picture from the condition read at
 * that moment. A tap puts a StatusDialog on the running scene, and that dialog's listener leads
 * back to onRested, which hides the badge and passes the news on. The condition is not read again
 * afterwards.
 */
#include "frontend/toolkit/StatusNode.h"

#include <iterator>

#include "core/SH.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "frontend/toolkit/StatusDialog.h"

namespace {

struct Band {
    int above; // the band holds conditions above this, up to the next band
    const char* picture;
};

// From the most worn up; the fit band has no picture of its own.
constexpr Band kBands[] = {
    {200, "ui/battle/status0.png"},
    {100, "ui/battle/status1.png"},
    {-1, "ui/battle/status2.png"},
};

} // namespace

StatusNode* StatusNode::Create(int heroIndex) { return engine::createAutoreleased<StatusNode>(heroIndex); }

std::string StatusNode::badgePicture(int condition) {
    // The first bound exceeded wins, so the rows must stay in descending order. The test is
    // strict: 201 gives status0, 200 gives status1 and 100 gives status2.
    for (const Band& band : kBands) {
        if (condition > band.above) return band.picture;
    }
    // Reached only by a condition below 0, which shares the last picture.
    return kBands[std::size(kBands) - 1].picture;
}

bool StatusNode::init(int heroIndex) {
    if (!engine::Node::init() || heroIndex < 0 || heroIndex >= gVar::heroCount) return false;
    hero_ = heroIndex;
    return true;
}

void StatusNode::addConfirmListen(const Listener& listener) { listeners_.push_back(listener); }

void StatusNode::onEnter() {
    engine::Node::onEnter();
    if (!button_) buildButton();
}

void StatusNode::buildButton() {
    const int condition = gVar::hero_status[static_cast<std::size_t>(hero_)];
    button_ = engine::ui::Button::create(badgePicture(condition));
    button_->setName("badge");
    button_->addClickEventListener([this](engine::Ref*) { openRestDialog(); });
    addChild(button_);
    // A condition of 300 still shows the badge and 301 hides it. The button exists either way, so
    // onRested can use it unchecked.
    if (condition > fitAbove) {
        button_->setBright(false);
        button_->setVisible(false);
    }
}

void StatusNode::openRestDialog() {
    SH::playUISound("click");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    StatusDialog* dialog = StatusDialog::Create(hero_);
    if (!scene || !dialog) return;
    engine::RefPtr<StatusNode> self(this);
    // The listener holds a reference to the badge, so it outlives its own removal while the dialog
    // keeps the listener.
    dialog->addConfirmListen([self] { self->onRested(); });
    scene->addChild(dialog, ZOrder::kStatusDialog);
}

void StatusNode::onRested() {
    button_->setVisible(false);
    button_->setBright(false);
    if (!listeners_.empty()) listeners_.front()();
}
