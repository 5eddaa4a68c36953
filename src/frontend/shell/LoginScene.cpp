/*
 * Shows the title screen while a silent request settles the district, registers the user or reads
 * the user's data. The start button is added by showStart, which is reached from a usable reply or
 * from a timer, whichever comes first, so a server that does not answer cannot hold the player
 * here. started_ turns the later call into nothing. Pressing start saves the guide mark where
 * needed and replaces the scene with FightLoading.
 */
#include "frontend/shell/LoginScene.h"

#include <cstdlib>

#include "battle/FightLoading.h"
#include "core/Adver.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

// The title armature's slots are numbered from people1 to people14.
constexpr int kTitlePeople = 14;
constexpr float kSwitchInset = 20;
// Serves as both the normal and the pressed picture of a switch button, so its mode picture
// appears only once the button is disabled.
constexpr const char* kBlank = "ui/public/public_mask_blank.png";
constexpr const char* kTitleLoop = "pai";
constexpr const char* kStartButtonName = "startBtn";

// Pictures only the start-up shows; the texture cache lets them go with it.
constexpr const char* kStartupTextures[] = {"logo.jpg",          "ui/login/res.png",        "ui/login/login.jpg",
                                            "ui/login/startBtn.png", "ui/login/startBtned.png", "third/velmora.jpg",
                                            "third/duskrin.jpg"};

} // namespace

// The array order is the order in which the buttons have to be tapped. Each entry holds the button
// name, the place across the width from 0 to 1, whether it sits at the top, and the mode picture.
const std::array<LoginScene::SwitchButton, LoginScene::kSwitchCount> LoginScene::switchOrder{{
    {"devSwitch1", 0, true, "dm"},
    {"devSwitch2", 1, true, "tdm"},
    {"devSwitch3", 1, false, "dom"},
    {"devSwitch4", 0, false, "ctf"},
    {"devSwitch5", 0.5f, true, "gg"},
}};

LoginScene* LoginScene::create() { return engine::createAutoreleased<LoginScene>(); }

bool LoginScene::init() {
    if (!engine::Scene::init()) return false;
    gVar::runningScene = "LoginScene";
    return true;
}

void LoginScene::onEnter() {
    engine::Scene::onEnter();
    addChild(KeyLayer::Create(nullptr));
    Adver::adverAccessControl();
    accessUserId();
    // The argument is not used.
    showLogin(0);
}

void LoginScene::onExit() {
    engine::Scene::onExit();
    for (const char* texture : kStartupTextures) engine::TextureCache::getInstance()->removeTextureForKey(texture);
}

void LoginScene::showLogin(float) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addTitleArmature();

    auto* title = engine::Sprite::create("login/title.png");
    title->setPosition(win.width / 2, 402);
    title->setScale(0.6f);
    addChild(title);

    SH::playMusic("music");

    auto* version = engine::Label::createWithSystemFont(gVar::version, "Arial", 14);
    version->setColor(engine::Color3B::WHITE);
    version->setAnchorPoint({0, 0});
    version->setPosition(win.width - 100, 5);
    addChild(version);

    auto* sign = engine::Sprite::create("login/sign.png");
    sign->setPosition(win.width / 2, win.height / 2);
    addChild(sign);

    // The fallback for a missing or unusable reply; if a reply has already brought the button, the
    // timer changes nothing.
    scheduleOnce(&LoginScene::update2, kStartDelay);
}

void LoginScene::addTitleArmature() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::skeleton::Armature* armature =
        engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/login");
    armature->setPosition(30, win.height + 10);
    armature->setScale(0.5f);
    armature->getAnimation()->play(kTitleLoop);
    for (int i = 1; i <= kTitlePeople; ++i) {
        engine::skeleton::Slot* slot = armature->getSlot("people" + std::to_string(i));
        // Each person is an armature of its own and is started separately from the outer one. A
        // missing slot, or one without a child armature, is skipped.
        if (engine::skeleton::Armature* person = slot ? slot->getChildArmature() : nullptr)
            person->getAnimation()->play(kTitleLoop);
    }
    addChild(armature);
}

void LoginScene::update2(float) { showStart(); }

// An empty query stands for the district request. The handlers are plain function pointers, so the
// scene is passed to them as an argument.
void LoginScene::sendSilent(const std::string& query, void (*handler)(LoginScene*, const std::string&)) {
    HttpNode* node = query.empty() ? HttpNode::accessDistrict() : HttpNode::Create(query, true, false);
    // On the scene itself (the running scene while it shows), so no reply outlives it.
    addChild(node, kRequestZ);
    node->addConfirmListen([this, handler](const std::string& reply) { handler(this, reply); });
}

// Sends one request, for the first thing still missing: a district, then a user id, and with both
// known the stored user's data. With district 3 and user_id 0 it registers.
void LoginScene::accessUserId() {
    if (gVar::district == 0) {
        sendSilent("", &LoginScene::onDistrictReply);
    } else if (gVar::user_id == 0) {
        sendSilent("type=0&version=" + gVar::version + "&channel=" + Data2::getChannel(), &LoginScene::onRegisterReply);
    } else {
        sendSilent("type=1&user_id=" + UT::intToString(gVar::user_id), &LoginScene::onLoginReply);
    }
}

// "3" gives 3, while "0", "-2" or a reply without a number gives nothing. Zero has to be refused
// because accessUserId reads it as no district yet.
std::optional<int> LoginScene::districtFromReply(const std::string& reply) {
    const std::optional<int> district = HttpNode::numberReply(reply);
    if (!district || *district <= 0) return std::nullopt;
    return district;
}

void LoginScene::onDistrictReply(LoginScene* scene, const std::string& reply) {
    const std::optional<int> district = districtFromReply(reply);
    if (!district) {
        engine::Log::warning("login: district reply is not a district: " + HttpNode::replyForLog(reply));
        // The district stays as it was, so the next entry asks again; the start button is left to
        // the timer.
        return;
    }
    // The district is set and saved before the user is created, so it is already in place when
    // that step begins.
    gVar::district = *district;
    gVar::saveRestData();
    Data2::createUser();
    scene->showStart();
}

// The start button follows whatever the reply holds; making sense of it is left to Data2.
void LoginScene::onRegisterReply(LoginScene* scene, const std::string& reply) {
    Data2::onCreateUserReply(reply);
    scene->showStart();
}

void LoginScene::onLoginReply(LoginScene* scene, const std::string& reply) {
    Data2::onReadServUserReply(reply);
    scene->showStart();
}

// A first login gets the fixed seed 1 and so the same drand48 sequence each time; later logins are
// seeded by the clock.
long LoginScene::startSeed() { return gVar::is_first_login ? 1 : UT::getSecTime(); }

void LoginScene::showStart() {
    // Without this guard the timer and the reply would each add a start button and seed the
    // generator again.
    if (started_) return;
    started_ = true;
    srand48(startSeed());
    addStartButton();
    addChild(KeyLayer::Create(nullptr));
    addDeveloperSwitch();
}

void LoginScene::addStartButton() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* start = engine::MenuItemImage::create("ui/login/startBtn.png", "ui/login/startBtned.png",
                                                "ui/login/startBtn.png",
                                                [this](engine::Ref* sender) { startGame(sender); });
    start->setName(kStartButtonName);
    startMenu_ = engine::RefPtr<engine::Menu>(engine::Menu::create(start));
    startMenu_->setPosition(win.width / 2, win.height / 2);
    addChild(startMenu_.get());
}

void LoginScene::addDeveloperSwitch() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    switchTaps_ = 0;
    for (int i = 0; i < kSwitchCount; ++i) {
        const SwitchButton& place = switchOrder[i];
        auto* button = engine::ui::Button::create(kBlank, kBlank, std::string("fight/mode/") + place.mode + ".png");
        // In a window 800 wide, a fraction of 0.5 gives 20 + 0.5 * 760 = 400, and 0 and 1 give 20
        // and 780.
        const float x = kSwitchInset + place.xFraction * (win.width - 2 * kSwitchInset);
        button->setPosition({x, place.top ? win.height - kSwitchInset : kSwitchInset});
        button->setName(place.name);
        button->addClickEventListener([this, button, i](engine::Ref*) { onSwitchTapped(button, i); });
        addChild(button);
    }
}

// Counts only the button whose turn it is. A tap out of turn is ignored and does not reset the
// count: after two right taps, the fourth button does nothing and the third still counts.
void LoginScene::onSwitchTapped(engine::ui::Button* button, int index) {
    if (index != switchTaps_) return;
    // Disabling the button shows its mode picture and marks the tap as taken.
    button->setEnabled(false);
    if (++switchTaps_ == kSwitchCount) {
        gVar::release = 0;
        engine::Log::info("login: release flag off");
    }
}

void LoginScene::startGame(engine::Ref*) {
    SH::playUISound("click");
    // With the release flag on, a first login or an unmarked first story entry sets the mark and
    // saves it before the scene is replaced. A returning user with the mark set saves nothing, and
    // with the flag off this step is skipped.
    if (gVar::release && (gVar::is_first_login || gVar::guide_story[0] != 1)) {
        gVar::guide_story[0] = 1;
        gVar::saveRestData();
    }
    SH::playUISound("menu");
    engine::Director::getInstance()->replaceScene(FightLoading::create(false));
}
