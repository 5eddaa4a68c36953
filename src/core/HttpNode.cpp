#include "core/HttpNode.h"

#include <cstdlib>

#include "core/Chinese.h"
#include "core/Data2.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr int kToastZ = 10002;
constexpr float kMaskScale = 20;
constexpr float kSpinSeconds = 2.0f;
constexpr float kSpinDegrees = 360;

const char* const kExpiryKey = "HttpNode.expire";
const char* const kRemovalKey = "HttpNode.remove";

engine::EventDispatcher& events() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

std::string HttpNode::hostUrl;

HttpNode* HttpNode::Create(const std::string& query, bool silent, bool rawUrl) {
    return make(rawUrl ? withUserId(query) : serverAddress(query), query, silent);
}

HttpNode* HttpNode::accessDistrict() {
    const std::string url = host() + "/serv/serv.php?version=" + gVar::version + "&channel=" + Data2::getChannel();
    return make(url, url, true);
}

HttpNode* HttpNode::accessVideo() {
    const std::string url = host() + "/serv/ad.php?channel=" + Data2::getChannel();
    return make(url, url, true);
}

HttpNode* HttpNode::accessGift(const std::string& code) {
    // The code is typed by the player: encoded so it stays one query value.
    const std::string url = host() + "/serv/gift.php?code=" + Chinese::UrlEncode(code) +
                            "&user_id=" + UT::intToString(gVar::user_id) +
                            "&district=" + UT::intToString(gVar::district) + "&channel=" + Data2::getChannel();
    return make(url, url, false);
}

HttpNode* HttpNode::accessUpdate() {
    const std::string url = host() + "/serv/update.php?version=" + gVar::version + "&channel=" + Data2::getChannel();
    return make(url, url, true);
}

HttpNode* HttpNode::accessControl(const std::string& value) {
    const std::string url = host() + "/serv/control.php?version=" + gVar::version + "&channel=" + value;
    return make(url, url, true);
}

std::string HttpNode::serverAddress(const std::string& query) {
    return withUserId(host() + "/serv/serv" + UT::intToString(gVar::district) + "/serv1.php?" + query);
}

std::string HttpNode::withUserId(std::string url) {
    if (gVar::user_id != 0 && url.find("user_id") == std::string::npos) {
        url += "&user_id=" + UT::intToString(gVar::user_id);
    }
    return url;
}

std::string HttpNode::hostFromEnvironment() {
    const char* value = std::getenv(kServerEnvironmentVariable);
    return value ? value : "";
}

const std::string& HttpNode::host() {
    static const bool adopted = [] {
        if (hostUrl.empty()) hostUrl = hostFromEnvironment();
        return true;
    }();
    (void)adopted;
    if (hostUrl.empty()) {
        engine::Log::warnOnce("HttpNode.host", std::string("no game server address: requests fail until ") +
                                                   kServerEnvironmentVariable + " or the host's setting gives one");
    }
    return hostUrl;
}

HttpNode* HttpNode::make(const std::string& url, const std::string& query, bool silent) {
    return engine::createAutoreleased<HttpNode>(url, query, silent);
}

bool HttpNode::init(const std::string& url, const std::string& query, bool silent) {
    if (!engine::Layer::init()) return false;
    url_ = url;
    query_ = query;
    silent_ = silent;
    return true;
}

HttpNode::~HttpNode() {
    cancelRequests();
}

void HttpNode::addConfirmListen(const Listener& listener) {
    if (listener) listeners_.push_back(listener);
    Run();
}

void HttpNode::Run() {
    engine::Log::info("HttpNode: GET " + url_);
    // The handle is cancelled before this node goes, so `this` stays valid
    // for every callback that still runs.
    requests_.push_back(engine::HttpClient::getInstance()->send(
        url_, [this](const engine::HttpResponse& response) { onReply(response); }));
    ++pending_;
}

void HttpNode::onEnter() {
    engine::Layer::onEnter();
    if (silent_) return;
    installTouchSwallower();
    blockScreen();
    if (!finished_) scheduleOnce([this](float dt) { expire(dt); }, kExpirySeconds, kExpiryKey);
}

void HttpNode::onExit() {
    // A node leaving the stage drops its replies, so no listener runs for
    // a screen that is gone.
    cancelRequests();
    engine::Layer::onExit();
    removeTouchSwallower();
}

void HttpNode::cleanup() {
    cancelRequests();
    engine::Layer::cleanup();
}

bool HttpNode::isFailureBody(const std::string& body) {
    return body == "-1" || body.find("http") != std::string::npos || body.find("HTTP") != std::string::npos;
}

void HttpNode::onReply(const engine::HttpResponse& response) {
    if (pending_ > 0) --pending_;
    if (finished_) {
        engine::Log::info("HttpNode: reply after the request was done, dropped: " + url_);
        return;
    }
    if (!response.succeeded) {
        onTransferFailed(response);
        return;
    }
    handleBody(response.body);
}

void HttpNode::onTransferFailed(const engine::HttpResponse& response) {
    engine::Log::warning("response failed");
    engine::Log::warning("error buffer: " + response.error);
    // A non-silent node ends through its expiry; a silent one has no
    // expiry and would otherwise stay for good.
    if (silent_ && pending_ == 0) {
        finish();
        setVisible(false);
    }
}

void HttpNode::handleBody(const std::string& body) {
    // The listener may remove this node or its scene.
    const engine::RefPtr<HttpNode> keep(this);
    finish();
    setVisible(false);
    if (isFailureBody(body)) {
        if (!silent_) showNetworkError();
        return;
    }
    if (!listeners_.empty()) {
        const Listener listener = listeners_.front();
        listener(body);
    }
}

void HttpNode::expire(float) {
    if (finished_) return;
    finish();
    showNetworkError();
}

// No more replies are taken; what is shown stays until the removal.
void HttpNode::finish() {
    finished_ = true;
    unschedule(kExpiryKey);
    scheduleOnce([this](float dt) { removeSelf(dt); }, kRemovalSeconds, kRemovalKey);
}

void HttpNode::removeSelf(float) {
    // Called from this node's own timer: stay alive until the call returns.
    const engine::RefPtr<HttpNode> keep(this);
    removeFromParentAndCleanup(true);
}

void HttpNode::cancelRequests() {
    for (const auto& request : requests_) request->cancel();
    requests_.clear();
    pending_ = 0;
}

void HttpNode::blockScreen() {
    if (screenBlocked_) return;
    screenBlocked_ = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    engine::Sprite* mask = engine::Sprite::create("ui/public/public_mask_blank.png");
    mask->setPosition(centre);
    mask->setScale(kMaskScale);
    addChild(mask);

    engine::Sprite* spinner = engine::Sprite::create("ui/public/network.png");
    spinner->setPosition(centre);
    addChild(spinner);
    spinner->runAction(engine::RotateBy::create(kSpinSeconds, kSpinDegrees));
}

void HttpNode::installTouchSwallower() {
    if (touchListener_) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    events().addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void HttpNode::removeTouchSwallower() {
    if (!touchListener_) return;
    events().removeEventListener(touchListener_.get());
    touchListener_.reset();
}

void HttpNode::showNetworkError() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->addChild(ToastNode::Create("networkerr"), kToastZ);
    }
    SH::playUISound("warning");
}
