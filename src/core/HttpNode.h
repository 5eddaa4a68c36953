#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/HttpRequestHandle.h"
#include "engine/HttpResponse.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

// One request to the game server: an invisible layer that sends a GET
// through the engine's HTTP client and hands a successful plain-text reply
// to its first listener. A non-silent node blocks the screen with a mask and
// a turning network icon while it waits and gives up after 6.0 s with the
// "networkerr" toast. Either way the node removes itself 0.8 s after it is
// done. A reply counts as a failure when it is "-1" or holds "http" or
// "HTTP" (an error or redirect page).
class HttpNode : public engine::Layer {
public:
    using Listener = std::function<void(std::string)>;

    static constexpr const char* kServerEnvironmentVariable = "GAME_SERVER_URL";
    static constexpr float kExpirySeconds = 6.0f;
    static constexpr float kRemovalSeconds = 0.8f;

    // Scheme and host without a trailing slash. Deployment sets it; when it
    // is still empty at the first request, GAME_SERVER_URL fills it once.
    // Without either every request fails at once.
    static std::string hostUrl;

    // rawUrl false: the query goes to the player's district on serv1.php.
    // rawUrl true: the query is the whole address. Nothing is sent yet.
    static HttpNode* Create(const std::string& query, bool silent, bool rawUrl);

    // Whole addresses of their own; none gets the user id appended.
    static HttpNode* accessDistrict();
    static HttpNode* accessVideo();
    static HttpNode* accessGift(const std::string& code);
    static HttpNode* accessUpdate();
    static HttpNode* accessControl(const std::string& value);

    // hostUrl + "/serv/serv" + district + "/serv1.php?" + query, with the
    // user id rule of withUserId.
    static std::string serverAddress(const std::string& query);
    // Appends "&user_id=" and the player's id when the id is known and the
    // address does not name a user_id yet.
    static std::string withUserId(std::string url);
    // The value of GAME_SERVER_URL now; empty when it is not set.
    static std::string hostFromEnvironment();

    using engine::Layer::init;
    bool init(const std::string& url, const std::string& query, bool silent);
    ~HttpNode() override;

    // Keeps a non-empty listener, then sends the request; every call sends
    // once more. Only the first listener is ever called, and only once.
    void addConfirmListen(const Listener& listener);
    void Run();

    const std::string& getUrl() const { return url_; }
    const std::string& getQuery() const { return query_; }
    bool isSilent() const { return silent_; }
    // A request was sent and neither its reply nor the node's end came yet.
    bool isAwaitingReply() const { return pending_ > 0; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    static HttpNode* make(const std::string& url, const std::string& query, bool silent);
    static const std::string& host();
    static bool isFailureBody(const std::string& body);

    void onReply(const engine::HttpResponse& response);
    void onTransferFailed(const engine::HttpResponse& response);
    void handleBody(const std::string& body);
    void expire(float dt);
    void finish();
    void removeSelf(float dt);
    void cancelRequests();
    void blockScreen();
    void installTouchSwallower();
    void removeTouchSwallower();
    static void showNetworkError();

    std::vector<Listener> listeners_;
    std::string url_;
    bool silent_ = true;
    std::string query_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    std::vector<std::shared_ptr<engine::HttpRequestHandle>> requests_;
    int pending_ = 0; // sent and not answered yet
    bool finished_ = false;
    bool screenBlocked_ = false;
};
