#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/HttpRequestHandle.h"
#include "engine/HttpResponse.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

// One request to the game server: an invisible layer that sends a GET
// through the engine's HTTP client and hands a successful plain-text reply
// to its first listener. A non-silent node blocks the screen with a mask and
// a turning network icon while it waits and gives up after 6.0 s with the
// "networkerr" toast. Either way the node removes itself 0.8 s after it is
// done. A reply is refused when its HTTP status is not 2xx, or its body is
// "-1" or holds "http" or "HTTP" (an error or redirect page).
class HttpNode : public engine::Layer {
public:
    using Listener = std::function<void(std::string)>;

    static constexpr float kExpirySeconds = 6.0f;
    static constexpr float kRemovalSeconds = 0.8f;

    // Scheme and host without a trailing slash, set by the game's host.
    // While it is empty every request fails at the next frame.
    static std::string hostUrl;
    // Longest part of a refused reply that goes to the log.
    static constexpr std::size_t kLoggedReplyBytes = 64;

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

    // A reply that is one number: the whole text, white space around it
    // allowed, in the range of int. Anything else is empty.
    static std::optional<int> numberReply(const std::string& reply);
    // The reply as the log shows it: cut to kLoggedReplyBytes, bytes that
    // are not printable escaped, the full length told when it was cut.
    static std::string replyForLog(const std::string& reply);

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
    static bool isSuccessStatus(int status);

    void onReply(const engine::HttpResponse& response);
    void onTransferFailed(const engine::HttpResponse& response);
    void handleBody(const std::string& body);
    void refuse(const std::string& why, const std::string& body);
    void expire(float dt);
    void finish();
    void removeSelf(float dt);
    void cancelRequests();
    void blockScreen();
    static void showNetworkError();

    std::vector<Listener> listeners_;
    std::string url_;
    bool silent_ = true;
    std::string query_;
    ModalMask modal_;
    std::vector<std::shared_ptr<engine::HttpRequestHandle>> requests_;
    int pending_ = 0; // sent and not answered yet
    bool finished_ = false;
    bool screenBlocked_ = false;
};
