/*
 * Shows a speaker's line on a panel that slides into view with a voice, and slides it out again on
 * request. onEnter either builds the panel or, outside a campaign match, marks the dialog
 * dismissed and removes it. dispearDelay and close both store a callback and lead to callFirst,
 * after the slide when there is a panel and without one otherwise. A caller is thus answered even
 * if nothing was shown.
 */
#include "frontend/shell/TalkDialog.h"

#include <algorithm>
#include <array>

#include "battle/MatchSettings.h"
#include "core/SH.h"
#include "core/UT.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace {

const std::string kCloseKey = "talkdialog_scheduleOnce";
const std::string kPictures = "ui/guide/talk/";

// The girl's lines share one recorded voice.
const std::string kGirlVoice = "sound 171";
constexpr std::array<const char*, 8> kGirlVoiceKeys = {"girl_ctf1",  "girl_ctf2",  "girl_dead1",  "girl_dead2",
                                                       "girl_dead3", "girl_dead4", "girl_hdead1", "girl_hdead2"};

constexpr float kFontSize = 14;
const engine::Size kTextBox(265, 120);
const engine::Vec2 kNamePosition(175, -45);
const engine::Vec2 kLinePosition(100, -69);

engine::Label* addText(engine::Node* panel, const std::string& text, const std::string& font,
                       const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, kFontSize, kTextBox,
                                                               engine::TextHAlignment::Left,
                                                               engine::TextVAlignment::Top);
    label->setAnchorPoint({0, 0});
    label->setPosition(position);
    panel->addChild(label);
    return label;
}

engine::Sprite* addPicture(engine::Node* panel, const std::string& picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    panel->addChild(sprite);
    return sprite;
}

// The drop is measured down from the window's top edge and the panel is centred across. In a
// window 640 high a drop of 100 gives y 540, and a negative drop lands above the edge, out of
// sight.
engine::Vec2 panelPlace(float dropBelowTop) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return {window.width / 2, window.height - dropBelowTop};
}

} // namespace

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

// The listed keys all map to the shared recording, so "girl_dead3" plays "sound 171". Any other
// key, even an empty one, comes back unchanged.
std::string TalkDialog::voiceOf(const std::string& key) {
    const bool girl = std::find(kGirlVoiceKeys.begin(), kGirlVoiceKeys.end(), key) != kGirlVoiceKeys.end();
    return girl ? kGirlVoice : key;
}

// A key without a configured text is shown as it is, so a missing entry stays visible on the
// panel.
std::string TalkDialog::storyText(const std::string& key) {
    const std::string text = UT::getConfStr("guideStory", key);
    return text.empty() ? key : text;
}

void TalkDialog::onEnter() {
    engine::Layer::onEnter();
    // Entering the scene again must neither build a second panel nor repeat the dismissal.
    if (dismissed_ || panel_) return;
    if (MatchSettings::matchType != MatchSettings::campaignMatch) {
        // The flag is set before the removal so that a later dispearDelay answers at once. The
        // removal may release the last reference, so nothing touches the object after it.
        dismissed_ = true;
        removeFromParentAndCleanup(true);
        return;
    }
    buildView();
}

void TalkDialog::buildView() {
    panel_ = engine::Sprite::create(kPictures + "bg.png");
    panel_->setAnchorPoint({0.5f, 0});
    // The panel starts at its hidden place, and the MoveTo below brings it down to the shown one.
    panel_->setPosition(panelPlace(-kHiddenRise));
    addChild(panel_);
    addPicture(panel_, kPictures + speaker + ".png");
    addPicture(panel_, kPictures + "mask.png");
    addText(panel_, storyText(speaker), "Arial-BoldMT", kNamePosition);
    addText(panel_, storyText(textKey), "Arial", kLinePosition);
    panel_->runAction(engine::MoveTo::create(kSlideSeconds, panelPlace(kShownDrop)));
    const std::string voice = voiceOf(voiceKey);
    // An empty voice key leaves the line silent.
    if (!voice.empty()) SH::playVoice(voice);
}

void TalkDialog::dispearDelay(float seconds, const Callback& callback) {
    // The callback is stored before anything else because callFirst reads the front of the list
    // without testing for an empty one.
    callbacks_.push_back(callback);
    if (dismissed_) return callFirst();
    scheduleOnce([this](float dt) { closeAction(dt); }, seconds, kCloseKey);
}

void TalkDialog::close(const Callback& callback) {
    callbacks_.push_back(callback);
    closeAction(0);
}

void TalkDialog::closeAction(float) {
    // A null panel_ means there is nothing to slide out, so the callback runs immediately.
    if (!panel_) return callFirst();
    // The callback waits for the end of the slide. Nothing here removes the dialog; that is left
    // to the callback.
    panel_->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, panelPlace(-kHiddenRise)),
                                               engine::CallFunc::create([this] { callFirst(); })));
}

void TalkDialog::callFirst() {
    // The callback may remove this panel or ask it to close again.
    const engine::RefPtr<TalkDialog> keep(this);
    // This is a copy, not a reference: a callback that calls close adds to callbacks_ while it is
    // still running. An empty callback is allowed and skipped.
    const Callback first = callbacks_.front();
    if (first) first(this);
}
