#pragma once

#include "engine/HttpRequest.h"
#include "engine/HttpRequestHandle.h"
#include "engine/HttpResponse.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Asynchronous GET over http/https. Transfers run on a small pool of worker
// threads started on first use; completions are handed to MainThreadQueue,
// so callbacks run on the main thread during the next frame. A URL that
// cannot be sent fails at once, without a worker, so its callback runs at
// the next frame whatever the threads do. Redirects are not followed: a 3xx
// reply arrives as it is. Call from the main thread.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t kWorkerCount = 4;

    static HttpClient* getInstance();
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Every failure, a bad URL included, arrives as a response with
    // `succeeded == false`. The callback is also destroyed on the main thread.
    std::shared_ptr<HttpRequestHandle> send(HttpRequest request, Callback callback);
    std::shared_ptr<HttpRequestHandle> send(const std::string& url, Callback callback);
    void sendAndForget(HttpRequest request);
    void sendAndForget(const std::string& url);

    // Aborts transfers in flight, joins the workers and drops every callback
    // not yet run. The next request starts the pool again.
    void shutdown();
    // True while the worker pool is started.
    bool isRunning() const;
    // Blocks until every request sent so far has been performed and its
    // answer posted for the next frame, or the limit passes (then false).
    bool waitUntilIdle(std::chrono::milliseconds limit);

private:
    struct Job;
    struct Session;

    HttpClient();

    void enqueue(Job job);
    bool startWorkersIfNeeded();
    static void runWorker(const std::shared_ptr<Session>& session);
    static void runJob(const std::shared_ptr<Session>& session, Job job);
    static void deliver(const std::shared_ptr<Session>& session, Job job, HttpResponse response);

    mutable std::mutex mutex_;
    std::shared_ptr<Session> session_;
    std::vector<std::thread> workers_;
};

} // namespace engine
