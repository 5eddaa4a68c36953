/*
 * Builds the in-battle pause menu when the layer enters the scene and keeps its toggles, the
 * stored settings and the music in step. onEnter creates the widgets and binds their clicks to the
 * handlers below; until then the widget pointers are null. One toggle index addresses states,
 * toggles, gVar::game_conf and a pair of names in btnname_list, so their order must agree. A
 * picture state is the inverse of its stored flag, and getValue converts either way.
 */
#include "battle/Pause.h"

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "core/Adver.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TextureCache.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

constexpr const char* kFolder = "ui/result/pause/";
constexpr const char* kBackground = "ui/result/pause/bg.png";
// The background is this wide and centred on any window.
constexpr float kBackgroundWidth = 854;
// Index of the music setting in gVar::game_conf; in btnname_list it selects entries 2 and 3,
// music1 and music2.
constexpr int kMusicToggle = 1;
constexpr float kToggleX = 472;
constexpr float kFirstToggleY = 362;
// Rows run downwards: toggle 0 sits at y 362 and toggle 4 at 362 - 4 * 56 = 138.
constexpr float kToggleStep = 56;

std::string picture(const std::string& name) { return kFolder + name + ".png"; }

engine::ui::Button* addButton(engine::Node* parent, const std::string& name, const std::string& pressed, float x,
                              float y) {
    engine::ui::Button* button = engine::ui::Button::create(picture(name), picture(pressed));
    button->setPosition(x, y);
    parent->addChild(button);
    return button;
}

} // namespace

const std::array<std::string, 2 * Pause::toggleCount> Pause::btnname_list = {
    "show1", "show2", "music1", "music2", "sound1", "sound2", "shake1", "shake2", "blood1", "blood2"};

const std::array<std::string, 12> Pause::music_list = {"M_Action", "M_CuanYunStore", "M_Epic",  "M_French",
                                                       "M_QiangHuo", "M_QiangHuo2",  "M_Sun",   "M_Rage",
                                                       "M_Rocket", "M_Rush",       "M_HuoXian", "M_Speed"};

Pause* Pause::Create(Game* game) { return engine::createAutoreleased<Pause>(game); }

// Only stores the battle; the widgets wait for onEnter. A null battle is accepted, as each use of
// game_ tests it.
bool Pause::init(Game* battle) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    return true;
}

// Undoes itself for 0 and 1, so the same call turns a stored flag into a picture state and flips
// either one. A stray flag of 2 gives state 0; one click then makes the state 1 and the flag 0,
// which agree again as off.
int Pause::getValue(int state) { return state == 0 || state == 1 ? 1 - state : 0; }

void Pause::onEnter() {
    engine::Layer::onEnter();
    SH::playUISound("selectitem");
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Claiming the touch, together with swallowing it, keeps it from reaching listeners below this
    // layer.
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                                  this);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    // Negative when the window is narrower than the picture: 800 wide gives -27, 960 wide gives
    // 53.
    background->setPosition(-(kBackgroundWidth - win.width) / 2, 0);
    addChild(background);
    engine::Sprite* title = engine::Sprite::create(picture("title"));
    title->setPosition(win.width / 2, win.height - 33);
    addChild(title);
    engine::Sprite* top = engine::Sprite::create(picture("top"));
    top->setAnchorPoint({0, 0});
    top->setPosition(189, 362);
    background->addChild(top);

    trackIndex = 0;
    for (int i = 0; i < toggleCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A stored flag that is neither 0 nor 1 shows as on.
        states[at] = getValue(gVar::game_conf[at]);
        toggles[at] = engine::ui::Button::create();
        // togglePauseOption finds the index again from this name.
        toggles[at]->setName(std::to_string(i));
        toggles[at]->setAnchorPoint({0, 0});
        toggles[at]->setPosition(kToggleX, kFirstToggleY - kToggleStep * static_cast<float>(i));
        toggles[at]->addClickEventListener([this](engine::Ref* sender) { togglePauseOption(sender); });
        loadToggle(i);
        background->addChild(toggles[at]);
    }

    engine::Sprite* musicPanel = engine::Sprite::create(picture("seleMusic"));
    musicPanel->setAnchorPoint({0, 0});
    musicPanel->setPosition(472, 82);
    background->addChild(musicPanel);
    musicLabel = engine::Label::createWithSystemFont(SH::playingMusic, "Arial", 14);
    musicLabel->setAlignment(engine::TextHAlignment::Center);
    musicLabel->setPosition(112, 18);
    musicPanel->addChild(musicLabel);
    addButton(musicPanel, "leftBtn", "leftBtned", 23, 16)->addClickEventListener([this](engine::Ref*) {
        prevMusicTrack();
    });
    addButton(musicPanel, "rightBtn", "rightBtned", 201, 16)->addClickEventListener([this](engine::Ref*) {
        nextMusicTrack();
    });
    addButton(this, "resume1", "resume2", win.width / 2 - 143, 45)->addClickEventListener([this](engine::Ref*) {
        resumeBattle();
    });
    addButton(this, "quit1", "quit2", win.width / 2 + 161, 45)->addClickEventListener([this](engine::Ref*) {
        quitBattle();
    });
    if (game_ && game_->matchRules) game_->matchRules->showScores(background, 189, 336);
    Adver::showAdv();
}

void Pause::onExit() {
    engine::Layer::onExit();
    KeyLayer::showing = false;
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

// The pressed picture is that of the opposite state, so holding the button previews the result.
// Toggle 1 in state 0 shows entry 2, music1, and while pressed entry 3, music2.
void Pause::loadToggle(int index) {
    const auto at = static_cast<std::size_t>(index);
    const int state = states[at];
    toggles[at]->loadTextures(picture(btnname_list[at * 2 + static_cast<std::size_t>(state)]),
                              picture(btnname_list[at * 2 + static_cast<std::size_t>(getValue(state))]), "");
}

void Pause::togglePauseOption(engine::Ref* sender) {
    SH::playUISound("click");
    const auto* button = dynamic_cast<engine::Node*>(sender);
    int index = -1;
    for (int i = 0; i < toggleCount; ++i)
        if (button && button->getName() == std::to_string(i)) index = i;
    // A sender that is no node, or whose name matches no toggle, changes no setting.
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    states[at] = getValue(states[at]);
    loadToggle(index);
    gVar::game_conf[at] = getValue(gVar::game_conf[at]);
    // Tested after the flip: a flag that has just become 1 resumes the music, 0 pauses it.
    if (index == kMusicToggle) {
        if (gVar::game_conf[at] == 1) SH::resumeMusic();
        else SH::pauseMusic();
    }
    gVar::saveRestData();
}

void Pause::prevMusicTrack() {
    SH::playUISound("click");
    // Wraps from entry 0 to entry 11, the last.
    pickTrack(trackIndex == 0 ? static_cast<int>(music_list.size()) - 1 : trackIndex - 1);
}

void Pause::nextMusicTrack() {
    SH::playUISound("click");
    pickTrack(trackIndex + 1 == static_cast<int>(music_list.size()) ? 0 : trackIndex + 1);
}

// The index must lie within music_list; both callers wrap it before the call.
void Pause::pickTrack(int index) {
    trackIndex = index;
    const std::string& track = music_list[static_cast<std::size_t>(index)];
    SH::playMusic(track);
    musicLabel->setString(track);
}

void Pause::resumeBattle() {
    SH::playUISound("click");
    if (game_) game_->togglePause();
    // Comes last because the parent may hold the only reference, so this object can be gone once
    // the call returns.
    removeFromParentAndCleanup(true);
}

// The battle is left paused; the unloading scene takes it down.
void Pause::quitBattle() {
    SH::playUISound("click");
    if (game_) game_->destroy();
    removeFromParentAndCleanup(true);
}
