/*
 * Plays the opening story as a small state machine driven by a typing timer and one button.
 * Entering lays out the scenery and starts paragraph 1; the timer reveals the text a few bytes at
 * a time with the button hidden, and the end of a paragraph brings the button back. Each click
 * then starts the next paragraph or, after the last, sets up the following match and replaces the
 * scene. paragraph_ stays 0 until the first paragraph starts, which also tells a first entry from
 * a later one.
 */
#include "frontend/shell/guideStory.h"

#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"

namespace {

const char* const kTypeKey = "schedule_callback";
const char* const kSkipButton = "ui/guide/skipBtn.png";

// The scenery bottom to top, and where each layer scrolls to.
struct Scenery {
    const char* picture;
    bool scrolls;
    engine::Vec2 scrollTo;
};
const Scenery kScenery[] = {
    {"ui/guide/bg.jpg", true, {-146, 0}},
    {"ui/guide/citybg.png", true, {-370, 0}},
    {"ui/guide/txtbg.png", false, {0, 0}},
};

constexpr float kFontSize = 22;
const engine::Vec2 kTextPosition(30, 45);

// The story seen flag of the tutorial flags.
constexpr int kStorySeenFlag = 0;
constexpr int kStoryPlatform = 1;

// In UTF-8 the bytes after the first one of a character have the bit pattern 10xxxxxx.
bool continuesCharacter(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

guideStory* guideStory::create() { return engine::createAutoreleased<guideStory>(); }

void guideStory::onEnter() {
    engine::Layer::onEnter();
    if (paragraph_ != 0) return;
    SH::playMusic("guideMusic_moving");
    addScenery();
    // With release at 0 the story is skipped: no button is made and paragraph_ stays 0.
    if (gVar::release == 0) {
        engine::Director::getInstance()->replaceScene(FightLoading::create(false));
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Must exist before showParagraph, which hides it.
    button_ = engine::ui::Button::create(kSkipButton);
    button_->setName("skip");
    button_->setPosition({window.width / 2, window.height / 2});
    button_->addClickEventListener([this](engine::Ref*) { onSkip(); });
    addChild(button_);
    showParagraph(1);
}

void guideStory::onExit() {
    engine::Layer::onExit();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSkipButton);
    // Drops the large pictures from the cache by the same names they were created with.
    for (const Scenery& layer : kScenery) textures->removeTextureForKey(layer.picture);
}

void guideStory::addScenery() {
    for (const Scenery& layer : kScenery) {
        engine::Sprite* sprite = engine::Sprite::create(layer.picture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        addChild(sprite);
        if (layer.scrolls) sprite->runAction(engine::MoveTo::create(kScrollSeconds, layer.scrollTo));
    }
}

std::string guideStory::typedPart(const std::string& text, std::size_t n) {
    if (n >= text.size()) return text;
    while (n > 0 && continuesCharacter(static_cast<unsigned char>(text[n]))) --n;
    return text.substr(0, n);
}

void guideStory::showParagraph(int n) {
    paragraph_ = n;
    // text_ is null for the first paragraph; later the old label goes before its pointer is
    // overwritten.
    if (text_) text_->removeFromParent();
    full_ = UT::getConfStr("guideStory", "word" + std::to_string(n));
    typed_ = 0;
    text_ = engine::Label::createWithSystemFont("", "", kFontSize);
    text_->setAnchorPoint({0, 0.5f});
    text_->setPosition(kTextPosition);
    addChild(text_);
    typing_ = true;
    button_->setVisible(false);
    schedule([this](float dt) { typeNext(dt); }, kTypeSeconds, kTypeKey);
}

void guideStory::typeNext(float) {
    SH::playUISound("type");
    // Counts bytes asked for, not bytes shown, and may pass the end. A 10-byte paragraph takes
    // four steps, 3, 6, 9 and 12, about 0.2 seconds; an empty one ends at the first step.
    typed_ += kTypeStep;
    text_->setString(typedPart(full_, typed_));
    if (typed_ < full_.size()) return;
    typing_ = false;
    button_->setVisible(true);
    unschedule(kTypeKey);
}

void guideStory::onSkip() {
    // Refusing clicks while typing keeps a second timer from being started under the same key.
    if (typing_) return;
    if (paragraph_ < kParagraphs) return showParagraph(paragraph_ + 1);
    endStory();
}

void guideStory::endStory() {
    engine::Director* director = engine::Director::getInstance();
    if (gVar::platform == kStoryPlatform) {
        gVar::guide_story[kStorySeenFlag] = 1;
        gVar::saveRestData();
        director->replaceScene(FightLoading::create(false));
        return;
    }
    // The match is set up before FightLoading is created for it.
    MatchSettings::campaign = true;
    gVar::array_battle(0, 0, true);
    SH::playMusic("guideMusic");
    director->replaceScene(FightLoading::create(true));
}
