/*
 * Runs the main menu: a fixed top panel, a daily-button layer, a bottom bar and one page layer
 * that is swapped in place. init only records the wanted page; onEnter builds the parts once and
 * then goes through switchPage. The arena is the exception there: switchPage only sends a request,
 * and the page appears when onArenaReply gets the answer, while a timer watches for a request that
 * ends without one. page_ has to be set before the bar is refreshed, because the bar reads it back
 * to pick the button to disable.
 */
#include "frontend/shell/HomeScene.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/HttpNode.h"
#include "core/Java.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frontend/shell/GuideCheck.h"
#include "frontend/shell/HomeMaskBtn.h"
#include "frontend/shell/HomeTopBar.h"
#include "frontend/shell/PK.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/PageMission.h"
#include "frontend/shell/about.h"
#include "frontend/toolkit/Achievement.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/Box.h"
#include "frontend/toolkit/Hero.h"
#include "frontend/toolkit/KeyLayer.h"
#include "frontend/toolkit/Mall.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr int kTopZ = 1000;
constexpr int kArenaMinHeroes = 3;
constexpr float kArenaCheckInterval = 0.1f;
// Funnel beacon steps for 1 to 5 open stages.
constexpr std::array<int, 5> kBeaconSteps{1, 7, 13, 18, 23};
constexpr std::array<const char*, 9> kTextures{
    "ui/bag/bg.png",        "ui/main/fog.png",          "ui/public/bg.jpg",
    "ui/main/lightBg.png",  "ui/main/map_bg.png",       "ui/main/reward/reward.png",
    "ui/main/node/seleDotRed.png", "ui/main/node/seleDot.png", "ui/bag/arrow.png"};
constexpr std::array<const char*, 4> kFrameLists{"ui/bag/arrow.plist", "ui/main/reward/reward.plist",
                                                 "ui/main/node/seleDotRed.plist", "ui/main/node/seleDot.plist"};

// With anchored set, x and y place the picture's bottom left corner; otherwise the sprite keeps
// its default anchor.
engine::Sprite* addTopSprite(engine::Node* parent, const std::string& picture, float x, float y, bool anchored) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (anchored) sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite, kTopZ);
    return sprite;
}

// The anchor is on the right edge, so x stays the right end and a longer number grows to the left
// inside the panel.
NumNode* addCounter(engine::Node* panel, int value, float x) {
    NumNode* counter = NumNode::Create(1, value, {255, 255, 255});
    counter->setAnchorPoint({1, 0});
    counter->setPosition(x, 8);
    counter->setScale(0.9f);
    panel->addChild(counter);
    return counter;
}

} // namespace

HomeScene* HomeScene::Create(int page) { return engine::createAutoreleased<HomeScene>(page); }

bool HomeScene::init(int page) {
    if (!engine::Scene::init()) return false;
    page_ = page;
    initialPage_ = page;
    gVar::runningScene = "HomeScene";
    SH::playMusic("music");
    // The flag is static and outlives each scene, so it is raised again for the new scene's
    // button.
    HomeMaskBtn::refresh = true;
    return true;
}

// Three open stages read index 2 and give 13. A count of 0 or 6 gives 0, which onEnter takes as
// nothing to send.
int HomeScene::beaconStep(int openStages) {
    if (openStages < 1 || openStages > static_cast<int>(kBeaconSteps.size())) return 0;
    return kBeaconSteps[static_cast<std::size_t>(openStages - 1)];
}

void HomeScene::onEnter() {
    engine::Scene::onEnter();
    // bar_ doubles as the built flag, so entering again adds no second set of children and timers.
    if (bar_) return;
    dailyLayer_ = HomeMaskBtn::create();
    dailyLayer_->setAnchorPoint({0, 0});
    addChild(dailyLayer_, ZOrder::kDialog);
    // Has to come before switchPage, which hides arenaPanel_ and settingsButton_ and, through the
    // bar, toggles gameName_ and returnButton_.
    showTop();
    bar_ = HomeTopBar::create();
    bar_->setAnchorPoint({0, 0});
    // The bar finds this scene through its parent, so it must be attached before the first page is
    // chosen.
    addChild(bar_, ZOrder::kBottomBar);
    switchPage(initialPage_);
    // When the scene opens on the arena page, switchPage returns before touching the bar, so this
    // call gives the bar its first state.
    bar_->showBottormBtn(0);
    schedule([this](float dt) { update(dt); }, refreshInterval, "home_refresh");
    addChild(KeyLayer::Create(nullptr));
    const int step = beaconStep(gVar::getStageSize());
    // Sent only for a user who has an id; three open stages send "type=15&step=13".
    if (gVar::user_id != 0 && step != 0) UT::visitUrl("type=15&step=" + std::to_string(step));
    Java::showBanner(0);
}

// The page is taken down first, then the cached pictures and frame lists are dropped by name.
void HomeScene::onExit() {
    removePages();
    engine::Scene::onExit();
    auto* textures = engine::TextureCache::getInstance();
    for (const char* texture : kTextures) textures->removeTextureForKey(texture);
    for (const char* frames : kFrameLists) engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(frames);
}

// Runs twice a second but touches the counters only when the flag is up. The arena score hangs on
// the same flag, so a change of PK::score alone is not shown until needUpdateGold is set too.
void HomeScene::update(float) {
    if (!gVar::needUpdateGold) return;
    gVar::needUpdateGold = false;
    goldNum_->setNum(gVar::gold);
    moneyNum_->setNum(gVar::money);
    arenaScoreNum_->setNum(PK::score);
}

void HomeScene::showTop() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addTopSprite(this, "ui/main/top/topBar.png", win.width / 2, win.height - 20, false);
    currencyPanel_ = addTopSprite(this, "ui/main/top/top_data.png", win.width - 511, win.height - 35, true);
    goldNum_ = addCounter(currencyPanel_, gVar::gold, 285);
    moneyNum_ = addCounter(currencyPanel_, gVar::money, 395);
    // Takes the same place as the currency panel. It stays hidden until an arena reply shows it,
    // and switchPage hides it again for the other pages.
    arenaPanel_ = addTopSprite(this, "ui/main/top/pvp_top_data.png", win.width - 511, win.height - 35, true);
    arenaScoreNum_ = addCounter(arenaPanel_, PK::score, 185);
    arenaPanel_->setVisible(false);

    // The ad setting changes only the pictures; a click leads to the shop either way.
    const bool ads = gVar::supportAdver != 0;
    auto* add = engine::ui::Button::create(ads ? "ui/main/top/add.png" : "ui/main/top/add_1.png",
                                           ads ? "ui/main/top/added.png" : "ui/main/top/added_1.png");
    add->setName("add");
    add->setPosition(win.width - 182, win.height - 20);
    add->addClickEventListener([this](engine::Ref* sender) { addGold(sender); });
    addChild(add, kTopZ);
    gameName_ = addTopSprite(this, "ui/main/top/gameName.png", 5, win.height - 39, true);
    returnButton_ = engine::ui::Button::create("ui/public/returnBtn.png", "ui/public/returnBtned.png");
    returnButton_->setName("return");
    returnButton_->setAnchorPoint({0, 0});
    returnButton_->setPosition(win.width - 257, 0);
    returnButton_->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("close");
        switchPage(campaignPage);
    });
    addChild(returnButton_, kTopZ);
    settingsButton_ = engine::ui::Button::create("ui/main/about.png");
    settingsButton_->setName("settings");
    settingsButton_->setAnchorPoint({0, 0});
    settingsButton_->setPosition(win.width - 330, 70);
    settingsButton_->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("click");
        about* settings = about::create();
        settings->setAnchorPoint({0, 0});
        addChild(settings, ZOrder::kDialog);
    });
    addChild(settingsButton_, kTopZ);
}

// Called by the bar when it hides: without page buttons, the return button is the way back to the
// map. showGameName is the reverse, so one of the two is visible at a time.
void HomeScene::showTopReturn() {
    returnButton_->setVisible(true);
    gameName_->setVisible(false);
}

void HomeScene::showGameName() {
    gameName_->setVisible(true);
    returnButton_->setVisible(false);
}

void HomeScene::addGold(engine::Ref*) {
    SH::playUISound("click");
    switchPage(shopPage);
}

// pageLayer_ does not own the page, so it is cleared as soon as the parent lets go. Null also
// tells showMapWhenEmpty that nothing is shown.
void HomeScene::removePages() {
    if (!pageLayer_) return;
    pageLayer_->removeFromParentAndCleanup(true);
    pageLayer_ = nullptr;
}

// Overwrites pageLayer_ without removing the old page, so removePages has to run first. A null
// layer is ignored and the scene stays without a page.
void HomeScene::showPage(engine::Node* layer) {
    if (!layer) return;
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    addChild(layer, ZOrder::kHomePage);
    pageLayer_ = layer;
}

void HomeScene::showDailyAndSettings(bool shown) {
    dailyLayer_->setVisible(shown);
    settingsButton_->setVisible(shown);
}

// An arena request leaves the current page and page_ alone until the reply arrives. For the other
// numbers the old page is removed before the new one is created, and the daily and settings
// buttons are hidden until the map brings them back.
void HomeScene::switchPage(int page) {
    if (page == arenaPage) {
        requestArena();
        return;
    }
    arenaPanel_->setVisible(false);
    removePages();
    showDailyAndSettings(false);
    page_ = page;
    if (page == campaignPage) {
        GuideCheck::RunMission();
        // The start button reads this flag to choose between a fight and the line-up. It is
        // visible only on the map and arena pages, so the other pages can leave the flag as it is.
        arenaPageShown_ = false;
        bar_->showBottormBtn(0);
        showPage(PageMission::Create());
        showDailyAndSettings(true);
    } else if (page > campaignPage && page < shopPage) {
        // Here page is 1 to 4, so exactly one of the four tests below matches.
        bar_->showBottormBtn(0);
        if (page == rosterPage) showPage(Hero::Create());
        if (page == inventoryPage) showPage(Bag::Create(-1, "", -1, nullptr));
        if (page == boxPage) showPage(Box::Create());
        if (page == achievementPage) showPage(Achievement::Create());
    } else if (page == shopPage) {
        showPage(Mall::Create());
        // Hiding the bar also brings up the return button, here and for the line-up.
        bar_->hideBottorm();
    } else if (page == lineUpPage) {
        GuideCheck::RunBattle();
        showPage(PageBattle::Create(PageBattle::campaignMode));
        bar_->hideBottorm();
    }
}

void HomeScene::requestArena() {
    // Without a user id no request is made; the current page stays, or the map opens if there is
    // none.
    if (gVar::user_id == 0) {
        ToastNode::refuse("useridnull");
        showMapWhenEmpty();
        return;
    }
    // The node is this scene's child, so its listener never outlives the scene.
    arenaRequest_ = HttpNode::Create("type=4&user_id=" + std::to_string(gVar::user_id), false, false);
    // Cleared for each request, so that an earlier reply cannot make a failed one look answered.
    arenaReplied_ = false;
    addChild(arenaRequest_.get(), ZOrder::kRequest);
    arenaRequest_->addConfirmListen([this](const std::string& reply) { onArenaReply(reply); });
    // The listener only handles replies, so the end of a request without one has to be found by
    // polling.
    schedule([this](float dt) { checkArenaRequest(dt); }, kArenaCheckInterval, "home_arena_request");
}

// Does for the arena what switchPage does for the other pages. page_ is set before the bar is
// refreshed, and the reply is put in PK::resultStr before PK::Create, which takes no argument to
// carry it.
void HomeScene::onArenaReply(const std::string& reply) {
    arenaReplied_ = true;
    arenaPanel_->setVisible(true);
    page_ = arenaPage;
    removePages();
    showDailyAndSettings(false);
    arenaPageShown_ = true;
    PK::resultStr = reply;
    showPage(PK::Create());
    bar_->showBottormBtn(0);
    GuideCheck::RunPK();
}

// A request that ended without a reply leaves the shown page.
void HomeScene::checkArenaRequest(float) {
    // The RefPtr keeps the node readable here even if it has already left the scene. Once the wait
    // is over, the timer removes itself and the reference is dropped.
    if (arenaRequest_ && arenaRequest_->isAwaitingReply()) return;
    unschedule("home_arena_request");
    arenaRequest_ = nullptr;
    if (!arenaReplied_) showMapWhenEmpty();
}

// A scene opened directly on page 6 has a null pageLayer_ and page_ 6, so it falls back to the
// map. If the roster was showing, it stays.
void HomeScene::showMapWhenEmpty() {
    if (!pageLayer_ && page_ != campaignPage) switchPage(campaignPage);
}

// Needs arenaLineUp to be a valid index of array_list. Only nonzero entries count as heroes: 4, 0,
// 7 has two and is refused, while a third nonzero entry lets the fight start.
void HomeScene::startPK() {
    const auto& lineUp = gVar::array_list[static_cast<std::size_t>(gVar::arenaLineUp)];
    if (std::count_if(lineUp.begin(), lineUp.end(), [](int e) { return e != 0; }) < kArenaMinHeroes) {
        ToastNode::refuse("PKlackHero");
        return;
    }
    PK::fight();
}
