/*
 * Builds server addresses, sends GET requests and ends each node through one shared path. The
 * factories only build a node; addConfirmListen or Run sends, and onReply sorts the answer into a
 * transport failure, a refusal or a body for the listener. Replies, refusals and the expiry timer
 * all meet in finish, whose finished_ flag makes whatever comes later a no-op and starts the
 * removal timer. Leaving the stage cancels what is still out, so a node has to be on stage while
 * it waits.
 */
#include "core/HttpNode.h"

#include <cstdio>
#include <string_view>

#include "core/Chinese.h"
#include "core/Data2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr float kSpinSeconds = 2.0f;
constexpr float kSpinDegrees = 360;

const char* const kExpiryKey = "HttpNode.expire";
const char* const kRemovalKey = "HttpNode.remove";

// The app's channel id comes from the Java side: encoded so it stays one
// query value.
std::string channel() { return Chinese::UrlEncode(Data2::getChannel()); }

bool isPrintable(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

} // namespace

std::string HttpNode::hostUrl;

HttpNode* HttpNode::Create(const std::string& query, bool silent, bool rawUrl) {
    // The node keeps the caller's text as its query, so getQuery can differ from getUrl, which may
    // carry the district address and the user id.
    return make(rawUrl ? withUserId(query) : serverAddress(query), query, silent);
}

HttpNode* HttpNode::accessDistrict() {
    const std::string url = host() + "/serv/serv.php?version=" + gVar::version + "&channel=" + channel();
    return make(url, url, true);
}

HttpNode* HttpNode::accessVideo() {
    const std::string url = host() + "/serv/ad.php?channel=" + channel();
    return make(url, url, true);
}

HttpNode* HttpNode::accessGift(const std::string& code) {
    // The code is typed by the player: encoded so it stays one query value.
    const std::string url = host() + "/serv/gift.php?code=" + Chinese::UrlEncode(code) +
                            "&user_id=" + UT::intToString(gVar::user_id) +
                            "&district=" + UT::intToString(gVar::district) + "&channel=" + channel();
    return make(url, url, false);
}

HttpNode* HttpNode::accessUpdate() {
    const std::string url = host() + "/serv/update.php?version=" + gVar::version + "&channel=" + channel();
    return make(url, url, true);
}

HttpNode* HttpNode::accessControl(const std::string& value) {
    const std::string url =
        host() + "/serv/control.php?version=" + gVar::version + "&channel=" + Chinese::UrlEncode(value);
    return make(url, url, true);
}

std::string HttpNode::serverAddress(const std::string& query) {
    // With district 3, query "a=1" and user id 7 the address ends in
    // "/serv/serv3/serv1.php?a=1&user_id=7".
    return withUserId(host() + "/serv/serv" + UT::intToString(gVar::district) + "/serv1.php?" + query);
}

std::string HttpNode::withUserId(std::string url) {
    // An id of 0 counts as not known. The id is joined with "&", so the address must already hold
    // its "?".
    if (gVar::user_id != 0 && url.find("user_id") == std::string::npos) {
        url += "&user_id=" + UT::intToString(gVar::user_id);
    }
    return url;
}

std::optional<int> HttpNode::numberReply(const std::string& reply) {
    std::size_t first = 0;
    std::size_t last = reply.size();
    while (first < last && isBlank(reply[first])) ++first;
    while (last > first && isBlank(reply[last - 1])) --last;
    // Only the ends are trimmed: " 42\r\n" is parsed as "42", while the blank inside "4 2" stays
    // and is left for the parser to judge.
    return UT::parseWholeInt(std::string_view(reply).substr(first, last - first));
}

std::string HttpNode::replyForLog(const std::string& reply) {
    std::string shown;
    for (std::size_t i = 0; i < reply.size() && i < kLoggedReplyBytes; ++i) {
        const auto byte = static_cast<unsigned char>(reply[i]);
        // The backslash is escaped as well, as \x5C, so an escape in the log cannot be mistaken
        // for text the server sent.
        if (isPrintable(byte) && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            // Room for the backslash, the x, two hex digits and the closing zero: a line feed
            // becomes \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    if (reply.size() > kLoggedReplyBytes) shown += "... (" + std::to_string(reply.size()) + " bytes)";
    return "\"" + shown + "\"";
}

const std::string& HttpNode::host() {
    if (hostUrl.empty()) {
        engine::Log::warnOnce("HttpNode.host", "no game server address: requests fail until the host sets one");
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
    // An empty listener is not stored, but the request still goes out.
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
    // A silent node stops here: it gets no mask, no icon and no expiry, so onTransferFailed has to
    // end it.
    if (silent_) return;
    modal_.swallowTouches(this);
    blockScreen();
    // The time runs from entering the stage, not from sending. A node that is already done gets no
    // new expiry when it enters again.
    if (!finished_) scheduleOnce([this](float dt) { expire(dt); }, kExpirySeconds, kExpiryKey);
}

void HttpNode::onExit() {
    // A node leaving the stage drops its replies, so no listener runs for
    // a screen that is gone.
    cancelRequests();
    engine::Layer::onExit();
    modal_.stopSwallowing();
}

void HttpNode::cleanup() {
    cancelRequests();
    engine::Layer::cleanup();
}

bool HttpNode::isFailureBody(const std::string& body) {
    // "-1" must be the whole body, so "-10" passes, but "http" counts anywhere in it. A reply that
    // carries a link therefore never reaches a listener.
    return body == "-1" || body.find("http") != std::string::npos || body.find("HTTP") != std::string::npos;
}

bool HttpNode::isSuccessStatus(int status) { return status >= 200 && status <= 299; }

void HttpNode::onReply(const engine::HttpResponse& response) {
    // Counted down before the finished_ test, so late replies are still taken off the number of
    // open requests.
    if (pending_ > 0) --pending_;
    if (finished_) {
        engine::Log::info("HttpNode: reply after the request was done, dropped: " + url_);
        return;
    }
    // Tested before the status and the body, which are looked at only once the transfer itself has
    // succeeded.
    if (!response.succeeded) {
        onTransferFailed(response);
        return;
    }
    if (!isSuccessStatus(response.statusCode)) {
        refuse("HTTP status " + std::to_string(response.statusCode), response.body);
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
    if (isFailureBody(body)) {
        refuse("failure reply", body);
        return;
    }
    // The listener may remove this node or its scene.
    const engine::RefPtr<HttpNode> keep(this);
    // Done before the listener runs, so a second reply, or one to a request the listener itself
    // sends through this node, is dropped and no listener is called twice.
    finish();
    setVisible(false);
    if (!listeners_.empty()) {
        // Copied because a listener that calls addConfirmListen grows listeners_, which can move
        // the stored function while it is running.
        const Listener listener = listeners_.front();
        listener(body);
    }
}

void HttpNode::refuse(const std::string& why, const std::string& body) {
    engine::Log::warning("HttpNode: refused (" + why + "): " + replyForLog(body));
    finish();
    setVisible(false);
    if (!silent_) showNetworkError();
}

// Unlike refuse this leaves the node visible, so the mask and the icon stay up for the 0.8 s until
// removal. A reply arriving in that time is dropped by onReply.
void HttpNode::expire(float) {
    if (finished_) return;
    finish();
    showNetworkError();
}

// No more replies are taken; what is shown stays until the removal.
void HttpNode::finish() {
    finished_ = true;
    // Without this a node that entered the stage would keep its expiry timer running next to the
    // removal timer.
    unschedule(kExpiryKey);
    scheduleOnce([this](float dt) { removeSelf(dt); }, kRemovalSeconds, kRemovalKey);
}

void HttpNode::removeSelf(float) {
    // Called from this node's own timer: stay alive until the call returns.
    const engine::RefPtr<HttpNode> keep(this);
    removeFromParentAndCleanup(true);
}

// Called from onExit, cleanup and the destructor, often one after the other; the emptied list
// makes the later calls harmless. pending_ is reset by hand because a cancelled request brings no
// reply to count it down.
void HttpNode::cancelRequests() {
    for (const auto& request : requests_) request->cancel();
    requests_.clear();
    pending_ = 0;
}

void HttpNode::blockScreen() {
    // onEnter can run more than once, and the flag keeps a second backdrop and icon from being
    // added.
    if (screenBlocked_) return;
    screenBlocked_ = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    ModalMask::addBackdrop(this, ModalMask::Backdrop::Clear);

    engine::Sprite* spinner = engine::Sprite::create("ui/public/network.png");
    spinner->setPosition(centre);
    addChild(spinner);
    spinner->runAction(engine::RotateBy::create(kSpinSeconds, kSpinDegrees));
}

void HttpNode::showNetworkError() { ToastNode::refuse("networkerr"); }
