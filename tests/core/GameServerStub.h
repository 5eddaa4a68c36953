#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/AudioEngine.h"
#include "engine/DesktopAppBridge.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "frontend/toolkit/ToastNode.h"

namespace testsupport {

// Upper bound of every real-time wait for a transfer.
constexpr std::chrono::seconds kTransferWaitLimit{15};

// Polls until `done` holds or the limit passes.
inline bool waitRealTime(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kTransferWaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// True once a transfer's completion waits for the next frame.
inline bool waitForDelivery() {
    return waitRealTime([] { return !engine::MainThreadQueue::shared().empty(); });
}

// Waits until a completion waits for the next frame or no request node of
// the running scene is on the wire any more; false after the limit. A reply
// may already have been handed over in the frame that sent it.
inline bool waitForRunningSceneRequests() {
    return waitRealTime([] {
        if (!engine::MainThreadQueue::shared().empty()) return true;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            auto* node = dynamic_cast<HttpNode*>(child);
            if (node && node->isAwaitingReply()) return false;
        }
        return true;
    });
}

// A game server on a loopback port: answers every GET with one status and
// body (and a redirect target when one is set) and keeps the request targets
// (path and query) in arrival order. While held, replies wait until released.
class GameServerStub {
public:
    GameServerStub() {
        http_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // `stop` is ignored until the accept loop runs, so wait for it.
        running_ = waitRealTime([this] { return http_.is_running(); });
    }

    ~GameServerStub() {
        release();
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }

    GameServerStub(const GameServerStub&) = delete;
    GameServerStub& operator=(const GameServerStub&) = delete;

    bool ready() const { return running_; }
    std::string hostUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void setReply(const std::string& body, int status = 200) {
        std::lock_guard lock(mutex_);
        body_ = body;
        status_ = status;
    }
    void setRedirect(const std::string& location) {
        std::lock_guard lock(mutex_);
        location_ = location;
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::size_t received() const { return targets().size(); }
    bool waitForRequests(std::size_t count) const {
        return waitRealTime([this, count] { return received() >= count; });
    }

private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        targets_.push_back(request.target);
        released_.wait_for(lock, kTransferWaitLimit, [this] { return !held_; });
        if (!location_.empty()) {
            response.set_redirect(location_);
            return;
        }
        response.status = status_;
        response.set_content(body_, "text/plain");
    }

    httplib::Server http_;
    int port_ = -1;
    bool running_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::string body_ = "ok";
    int status_ = 200;
    std::string location_;
    bool held_ = false;
    std::vector<std::string> targets_;
};

// An engine with the game server on loopback: the server address, player
// id, district, version and channel are set per test and restored after it,
// sounds are recorded and the log is kept.
class GameServerFixture : public EngineFixture {
protected:
    static constexpr int kRequestZ = 10003;
    static constexpr int kToastZ = 10002;

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(server.ready());
        saved_ = {HttpNode::hostUrl, gVar::user_id, gVar::district, gVar::version, Data2::channel};
        HttpNode::hostUrl = server.hostUrl();
        gVar::user_id = 0;
        gVar::district = 0;
        gVar::version = "V1.10";
        Data2::channel = Data2::defaultChannel;
        useGameAssets();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        engine::AppBridge::setInstance(std::make_unique<engine::DesktopAppBridge>());
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
    }

    void TearDown() override {
        server.release();
        engine::HttpClient::getInstance()->shutdown();
        HttpNode::hostUrl = saved_.hostUrl;
        gVar::user_id = saved_.userId;
        gVar::district = saved_.district;
        gVar::version = saved_.version;
        Data2::channel = saved_.channel;
        engine::AppBridge::setInstance(nullptr);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        EngineFixture::TearDown();
    }

    // Waits in real time for a completion, then runs one frame to hand it
    // over; the virtual clock moves by one frame only.
    bool deliverOne() {
        if (!waitForDelivery()) return false;
        step();
        return true;
    }

    engine::DesktopAppBridge& bridge() const {
        return static_cast<engine::DesktopAppBridge&>(*engine::AppBridge::getInstance());
    }

    std::vector<ToastNode*> toasts() const {
        std::vector<ToastNode*> found;
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* toast = dynamic_cast<ToastNode*>(child)) found.push_back(toast);
        }
        return found;
    }

    std::vector<HttpNode*> requestNodes() const {
        std::vector<HttpNode*> found;
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* node = dynamic_cast<HttpNode*>(child)) found.push_back(node);
        }
        return found;
    }

    int warningSounds() const {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls()) {
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/warning.mp3") ++count;
        }
        return count;
    }

    bool logged(const std::string& text) const {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : log_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    bool loggedLinesShorterThan(std::size_t length) const {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : log_) {
            if (line.size() >= length) return false;
        }
        return true;
    }

    GameServerStub server;

private:
    struct Saved {
        std::string hostUrl;
        int userId = 0;
        int district = 0;
        std::string version;
        std::string channel;
    };
    Saved saved_;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

} // namespace testsupport
