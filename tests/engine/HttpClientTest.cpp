/*
 * Runs HttpClient against a real httplib server on the loopback interface. A request leaves
 * through the client, its answer is posted to MainThreadQueue, and the callback runs when the test
 * thread drains that queue. Tests therefore either pump the queue, as frames would, or only wait
 * for work to appear in it and act before draining. The client and the queue are shared by the
 * whole process, so the fixture shuts down and drains after each test to keep leftovers away from
 * the next one.
 */
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Bounds both the polling loops and the hold in "/slow", so a test that goes wrong ends with a
// failed check instead of hanging.
constexpr auto kWaitLimit = 15s;
// The explicit length keeps the embedded zero byte: 3 + 1 + 3 = 7. Built from the literal alone,
// the string would stop at "bin" and could not show that bodies survive binary data.
const std::string kBinaryBody("bin\0ary", 7);

// Polls `done` until it holds or the limit passes; `pump` runs main-thread
// work in between, as frames would.
bool waitUntil(const std::function<bool()>& done, bool pump) {
    // A steady clock keeps the limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    for (;;) {
        // Draining comes before the check, so a callback that fulfils the condition is noticed in
        // the same round.
        if (pump) MainThreadQueue::shared().drain();
        if (done()) return true;
        // The deadline is tested after the condition, which is therefore evaluated at least once
        // and wins even when it holds late.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
}

bool pumpUntil(const std::function<bool()>& done) { return waitUntil(done, true); }
// Does not drain: the reply stays queued, which lets a test cancel or destroy something between
// the posting of the answer and its callback.
bool waitForQueuedWork() {
    return waitUntil([] { return !MainThreadQueue::shared().empty(); }, false);
}

// Loopback server; "/slow" holds its reply until released.
class TestServer {
public:
    // Installs every route before the listening thread starts, then returns once the accept loop
    // runs or the wait gives up.
    TestServer() {
        http_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBinaryBody, "application/octet-stream");
        });
        http_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // The target is built while the request is handled, when the port is already known; at
        // registration it would still be -1.
        http_.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(url("/hello"));
        });
        http_.Get("/count", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("counted", "text/plain");
        });
        http_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the handler blocks, so a test that sees 1 knows its request has
            // reached the server and is still unanswered.
            ++slowEntered_;
            std::unique_lock lock(mutex_);
            // The predicate makes an early release count: if the flag is already set, the wait
            // returns at once.
            releasedSignal_.wait_for(lock, kWaitLimit, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        // After a failed bind no thread is started and the server stays not ready, which stops the
        // test in SetUp.
        if (port_ <= 0) return;
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // `stop` is ignored until the accept loop runs, so wait for it.
        running_ = waitUntil([this] { return http_.is_running(); }, false);
    }

    ~TestServer() {
        // Comes before the join, because a handler still held in "/slow" would otherwise keep the
        // server thread from finishing until its own wait runs out.
        release();
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }

    // Nothing clears the flag again, so from here on "/slow" answers immediately for the rest of
    // the server's life.
    void release() {
        {
            // Setting the flag under the mutex prevents a handler from checking it, missing the
            // notification and then going to sleep.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedSignal_.notify_all();
    }

    bool ready() const { return running_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits() const { return hits_; }
    int slowEntered() const { return slowEntered_; }

private:
    httplib::Server http_;
    int port_ = -1;
    bool running_ = false;
    std::thread thread_;
    // The counters are atomic because handlers raise them on server threads while the test thread
    // polls them.
    std::atomic<int> hits_{0};
    std::atomic<int> slowEntered_{0};
    std::mutex mutex_;
    std::condition_variable releasedSignal_;
    bool released_ = false;
};

// A loopback port nothing listens on.
int closedPort() {
    // The zeroed address asks for port 0, so the system picks a free port. It is read back with
    // getsockname and the socket is closed without ever listening, so a connection there is
    // refused. Returns -1 when no port could be obtained.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    return bound ? ntohs(address.sin_port) : -1;
}

// An empty response means the callback has not run yet, so the optional doubles as the completion
// flag.
struct Reply {
    std::optional<HttpResponse> response;
    std::thread::id thread;
};

// Captures the reply by reference, so it must stay alive at the same address until the callback
// has run or can no longer run.
HttpClient::Callback recordInto(Reply& reply) {
    return [&reply](const HttpResponse& response) {
        reply.response = response;
        reply.thread = std::this_thread::get_id();
    };
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.ready()); }

    // The client stops first so that it posts nothing after the drain. The server is a member and
    // still exists at this point, being destroyed only after TearDown.
    void TearDown() override {
        client().shutdown();
        MainThreadQueue::shared().drain();
        Log::resetSink();
    }

    static HttpClient& client() { return *HttpClient::getInstance(); }

    // Sends and pumps frames until the callback has run.
    HttpResponse fetch(HttpRequest request) {
        Reply reply;
        client().send(std::move(request), recordInto(reply));
        EXPECT_TRUE(pumpUntil([&] { return reply.response.has_value(); }));
        // A default thread id matches no running thread, so this also fails when the callback
        // never came.
        EXPECT_EQ(reply.thread, std::this_thread::get_id());
        // Falls back to a default response after a timeout, so the caller's own checks can still
        // run.
        return reply.response.value_or(HttpResponse{});
    }

    HttpResponse fetch(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return fetch(std::move(request));
    }

    TestServer server_;
};

TEST_F(HttpClientTest, RepliesArriveOnTheMainThreadWhateverTheStatus) {
    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    // A 404 still counts as succeeded: the flag tells whether an HTTP answer arrived, not whether
    // its status was good.
    for (const Case& c : {Case{"/hello", 200, kBinaryBody}, Case{"/missing", 404, "nope"}}) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = fetch(server_.url(c.path));
        EXPECT_TRUE(response.succeeded) << response.error;
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.error, "");
    }
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    const int port = closedPort();
    ASSERT_GT(port, 0);
    const HttpResponse response = fetch("http://127.0.0.1:" + std::to_string(port) + "/hello");
    EXPECT_FALSE(response.succeeded);
    // Status 0 goes with a request that got no HTTP answer at all.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_THAT(response.error, HasSubstr("connect"));
}

// These URLs pass through the same fetch as valid ones, so the failure has to arrive by callback
// on the main thread too.
TEST_F(HttpClientTest, UnusableUrlsFailLikeAnyRequest) {
    for (const std::string url : {"", "not a url", "ftp://127.0.0.1/file", "file:///etc/hostname",
                                  "http://exa mple.com/", "http://"}) {
        SCOPED_TRACE(url);
        const HttpResponse response = fetch(url);
        EXPECT_FALSE(response.succeeded);
        EXPECT_NE(response.error, "");
    }
}

TEST_F(HttpClientTest, UnusableUrlFailsAtTheNextFrameWithoutAWorker) {
    // Stopping the client first gives the later isRunning checks their meaning: a send that
    // started a worker would turn them true.
    client().shutdown();
    Reply reply;
    client().send("/serv/serv0/serv1.php?type=0", recordInto(reply));

    EXPECT_FALSE(client().isRunning());
    // One drain without waiting is enough, since the failure is queued before send returns.
    MainThreadQueue::shared().drain();
    ASSERT_TRUE(reply.response.has_value());
    EXPECT_FALSE(reply.response->succeeded);
    EXPECT_THAT(reply.response->error, HasSubstr("malformed URL"));

    // Without a callback there is nobody to tell, so the bad URL must leave the queue empty.
    client().sendAndForget("");
    EXPECT_FALSE(client().isRunning());
    EXPECT_TRUE(MainThreadQueue::shared().empty());
}

TEST_F(HttpClientTest, RedirectArrivesAsItIsAndIsNotFollowed) {
    const HttpResponse response = fetch(server_.url("/moved"));
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.statusCode, 302);
    // Had the client followed the redirect, the status would be 200 and the body that of "/hello".
    EXPECT_NE(response.body, kBinaryBody);
}

TEST_F(HttpClientTest, SlowServerHitsTheTotalTimeout) {
    HttpRequest request;
    request.url = server_.url("/slow");
    // Far shorter than the server's hold, so it is the client that ends the transfer.
    request.totalTimeout = 200ms;
    const HttpResponse response = fetch(std::move(request));
    EXPECT_FALSE(response.succeeded);
    EXPECT_THAT(response.error, HasSubstr("Timeout"));
}

TEST_F(HttpClientTest, OversizedBodyFails) {
    HttpRequest request;
    request.url = server_.url("/hello");
    // The body has 7 bytes, so a limit of 3 is exceeded.
    request.maxBodyBytes = 3;
    const HttpResponse response = fetch(std::move(request));
    EXPECT_FALSE(response.succeeded);
    EXPECT_THAT(response.error, HasSubstr("longer than 3 bytes"));
}

TEST_F(HttpClientTest, CancelledRequestInFlightNeverCallsBack) {
    bool called = false;
    auto handle = client().send(server_.url("/slow"), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return server_.slowEntered() == 1; }, false));

    handle->cancel();

    // A cancelled transfer still posts an entry. Waiting for it shows that the callback was
    // dropped at the drain and is not merely late.
    ASSERT_TRUE(waitForQueuedWork());
    MainThreadQueue::shared().drain();
    EXPECT_FALSE(called);
    EXPECT_TRUE(handle->isCancelled());
}

TEST_F(HttpClientTest, CancelAfterReplyQueuedStillDropsTheCallback) {
    bool called = false;
    auto handle = client().send(server_.url("/hello"), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(waitForQueuedWork());

    // The answer is already queued here, so cancellation has to be honoured when the entry runs,
    // not only when it is posted.
    handle->cancel();
    MainThreadQueue::shared().drain();

    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RequestWhoseOwnerIsGoneIsDroppedWithoutTouchingIt) {
    // Owners cancel in their destructor; the callback reaches into the owner,
    // so running it after the owner is freed would be a use after free.
    struct Owner {
        ~Owner() { handle->cancel(); }
        std::shared_ptr<HttpRequestHandle> handle;
        std::string body;
    };
    struct Case {
        const char* path;
        bool replyQueuedFirst;
    };
    for (const Case& c : {Case{"/hello", true}, Case{"/slow", false}}) {
        SCOPED_TRACE(c.path);
        bool called = false;
        auto owner = std::make_unique<Owner>();
        Owner* raw = owner.get();
        // The handle is stored after send returns. That is early enough, because the callback
        // cannot run until this thread drains the queue.
        owner->handle = client().send(server_.url(c.path), [raw, &called](const HttpResponse& response) {
            called = true;
            raw->body = response.body;
        });
        if (c.replyQueuedFirst) {
            ASSERT_TRUE(waitForQueuedWork());
        } else {
            // The counter covers the whole test, so comparing with 1 works because just one case
            // uses "/slow".
            ASSERT_TRUE(waitUntil([&] { return server_.slowEntered() == 1; }, false));
        }

        owner.reset();
        server_.release();

        ASSERT_TRUE(waitForQueuedWork());
        MainThreadQueue::shared().drain();
        EXPECT_FALSE(called);
    }
}

TEST_F(HttpClientTest, ShutdownJoinsWithRequestInFlightAndDropsItsCallback) {
    bool called = false;
    client().send(server_.url("/slow"), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return server_.slowEntered() == 1; }, false));

    // The server is not released, so shutdown has to abandon the held transfer and return by
    // itself.
    client().shutdown();
    MainThreadQueue::shared().drain();

    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ClientWorksAgainAfterShutdown) {
    client().shutdown();
    // No explicit restart is needed; sending is enough to bring the client back.
    const HttpResponse response = fetch(server_.url("/hello"));
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.body, kBinaryBody);
}

TEST_F(HttpClientTest, ManyRequestsAllComplete) {
    constexpr int kRequests = 12;
    // Sized up front, because the callbacks keep references to the elements and growth would move
    // them.
    std::vector<Reply> replies(kRequests);
    for (Reply& reply : replies) client().send(server_.url("/count"), recordInto(reply));

    EXPECT_TRUE(pumpUntil([&] {
        return std::all_of(replies.begin(), replies.end(), [](const Reply& r) { return r.response.has_value(); });
    }));
    EXPECT_EQ(server_.hits(), kRequests);
}

TEST_F(HttpClientTest, WaitUntilIdleReturnsOnceEveryAnswerIsPostedForTheNextFrame) {
    // With nothing sent, even a zero wait reports idle.
    EXPECT_TRUE(client().waitUntilIdle(std::chrono::milliseconds(0)));
    constexpr int kRequests = 6;
    std::vector<Reply> replies(kRequests);
    for (Reply& reply : replies) client().send(server_.url("/count"), recordInto(reply));
    client().sendAndForget(server_.url("/count"));
    ASSERT_TRUE(client().waitUntilIdle(std::chrono::seconds(10)));
    // Six recorded requests plus the one without a callback make 7, so idle covers both kinds.
    EXPECT_EQ(server_.hits(), kRequests + 1);
    // Waiting for idle leaves the answers in the queue; this single drain delivers all of them.
    MainThreadQueue::shared().drain();
    for (const Reply& reply : replies) EXPECT_TRUE(reply.response.has_value());
}

TEST_F(HttpClientTest, WaitUntilIdleGivesUpWhileATransferIsHeld) {
    Reply reply;
    client().send(server_.url("/slow"), recordInto(reply));
    ASSERT_TRUE(waitUntil([&] { return server_.slowEntered() == 1; }, false));
    // The transfer is known to be held, so the short wait must run out and report false without
    // cancelling it; the answer still arrives after the release.
    EXPECT_FALSE(client().waitUntilIdle(std::chrono::milliseconds(20)));
    server_.release();
    EXPECT_TRUE(client().waitUntilIdle(std::chrono::seconds(10)));
    MainThreadQueue::shared().drain();
    EXPECT_TRUE(reply.response.has_value());
}

TEST_F(HttpClientTest, FireAndForgetReachesTheServer) {
    client().sendAndForget(server_.url("/count"));
    // With no callback to observe, the server's counter is the evidence that the request arrived.
    EXPECT_TRUE(waitUntil([&] { return server_.hits() == 1; }, true));
    EXPECT_TRUE(MainThreadQueue::shared().empty());
}

TEST_F(HttpClientTest, ThrowingCallbackIsReportedNotFatal) {
    std::vector<std::string> errors;
    Log::setSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    client().send(server_.url("/hello"), [](const HttpResponse&) { throw std::runtime_error("bad handler"); });

    // The callback records nothing before throwing, so the logged error is what to wait for. The
    // exception must be caught within the drain, or it would escape through this poll.
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_THAT(errors[0], HasSubstr("bad handler"));
}

} // namespace
} // namespace engine
