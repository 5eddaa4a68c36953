#include "frontend/shell/TalkDialog.h"

namespace {
const std::string kCloseKey = "talkdialog_scheduleOnce";
}

TalkDialog* TalkDialog::Create(const std::string& speaker, const std::string& textKey, const std::string& voiceKey) {
    return engine::createAutoreleased<TalkDialog>(speaker, textKey, voiceKey);
}

bool TalkDialog::init(const std::string& speakerKey, const std::string& text, const std::string& voice) {
    if (!engine::Layer::init()) return false;
    speaker = speakerKey;
    textKey = text;
    voiceKey = voice;
    return true;
}

void TalkDialog::dispearDelay(float seconds, const Callback& callback) {
    callbacks_.push_back(callback);
    scheduleOnce([this](float dt) { closeAction(dt); }, seconds, kCloseKey);
}

void TalkDialog::close(const Callback& callback) {
    callbacks_.push_back(callback);
    closeAction(0);
}

void TalkDialog::closeAction(float) {
    if (!callbacks_.empty() && callbacks_.front()) callbacks_.front()(this);
}
