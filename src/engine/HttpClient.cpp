/*
 * Performs HTTP GET requests on a pool of worker threads and returns the answers through
 * MainThreadQueue. enqueue checks the URL, starts workers when needed and queues a job; a worker
 * takes it, runs perform with libcurl and posts the response through deliver. The posted closure
 * checks for shutdown and cancellation once more before it calls the callback. Two locks are
 * involved: mutex_ guards the session pointer and the thread list and is taken before the
 * session's own mutex. Workers must not take mutex_, because shutdown joins them while holding it.
 */
#include "engine/HttpClient.h"

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <exception>
#include <optional>

namespace engine {

struct HttpClient::Job {
    HttpRequest request;
    Callback callback;
    // Shared with the caller of send, so that a cancellation there is seen by the worker and by
    // the posted closure.
    std::shared_ptr<HttpRequestHandle> handle;
};

// One run of the worker pool; `shutdown` ends it and a later request starts
// a new one, so late completions of an old run can tell they are stale.
struct HttpClient::Session {
    // Atomic because the progress callback and the posted closures read it without holding the
    // mutex.
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> pending;
    // Jobs queued or being performed; their answers are posted before they leave.
    int busy = 0;
    std::condition_variable idle;
};

namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlEasy = std::unique_ptr<CURL, CurlDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlDeleter>;

bool curlReady() {
    // A function-local static is initialised once even when several threads arrive together, and
    // later calls reuse the result.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

HttpResponse failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

// Empty when the URL is a well-formed http or https URL.
std::string urlProblem(const std::string& url) {
    if (url.empty()) return "empty URL";
    CurlUrl parsed(curl_url());
    if (!parsed) return "out of memory";
    // With no flags set, libcurl does not assume a missing scheme, so "host/page" is refused here.
    const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    if (rc != CURLUE_OK) return std::string("malformed URL: ") + curl_url_strerror(rc);
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "malformed URL: no scheme";
    // Copied because the string from libcurl must be released with curl_free on every path after
    // this.
    const std::string name = scheme;
    curl_free(scheme);
    if (name != "http" && name != "https") return "unsupported URL scheme: " + name;
    return {};
}

struct Transfer {
    const std::atomic<bool>& stopped;
    const HttpRequestHandle& handle;
    std::size_t maxBodyBytes;
    std::string body;
    bool bodyTooLarge = false;
};

// Runs inside libcurl, so nothing may be thrown from here.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // bytes held, a chunk of 10 fits and one of 11 ends the transfer.
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.bodyTooLarge = true;
        // Accepting fewer bytes than offered makes libcurl abort with a general write error; the
        // flag lets describe give the real reason.
        return 0;
    }
    try {
        transfer.body.append(data, bytes);
    } catch (...) {
        return 0;
    }
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<const Transfer*>(user);
    // A nonzero result aborts the transfer. This is how cancellation and shutdown interrupt a
    // request that is already running.
    return transfer.stopped || transfer.handle.isCancelled() ? 1 : 0;
}

long milliseconds(std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
    // Zero and negative values take the fallback, since a zero CURLOPT_TIMEOUT_MS would mean no
    // time limit at all.
    return static_cast<long>((value.count() > 0 ? value : fallback).count());
}

CURLcode configure(CURL* curl, const HttpRequest& request, Transfer& transfer, char* errorBuffer) {
    // The options are set in the order listed and the codes checked afterwards, so a request does
    // not run if one was rejected, the protocol restriction included.
    const CURLcode codes[] = {
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str()),
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https"),
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)),
#endif
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L),
        // A redirect could lead to another host or from https to http.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L),
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""),
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                         milliseconds(request.connectTimeout, HttpRequest::kDefaultConnectTimeout)),
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                         milliseconds(request.totalTimeout, HttpRequest::kDefaultTotalTimeout)),
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer),
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody),
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer),
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L),
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress),
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer),
    };
    for (const CURLcode code : codes) {
        if (code != CURLE_OK) return code;
    }
    return CURLE_OK;
}

std::string describe(CURLcode code, const Transfer& transfer, const char* errorBuffer) {
    // Tested before the code, which for an oversized body would give only a general write error.
    if (transfer.bodyTooLarge) return "response body longer than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    std::string text = curl_easy_strerror(code);
    if (errorBuffer[0] != '\0') text += std::string(": ") + errorBuffer;
    return text;
}

HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& stopped, const HttpRequestHandle& handle) {
    if (!curlReady()) return failure("libcurl could not be initialised");

    CurlEasy curl(curl_easy_init());
    if (!curl) return failure("libcurl could not create a transfer");
    // libcurl keeps pointers to this object and to the error buffer, so both must stay in place
    // throughout curl_easy_perform.
    Transfer transfer{stopped, handle, request.maxBodyBytes, {}};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURLcode code = configure(curl.get(), request, transfer, errorBuffer);
    if (code == CURLE_OK) code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) return failure(describe(code, transfer, errorBuffer));

    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // Success means that an HTTP answer arrived, whatever its status: a 404 also ends here, so
    // callers need to look at statusCode.
    response.succeeded = true;
    response.statusCode = static_cast<int>(status);
    response.body = std::move(transfer.body);
    return response;
}

// Stops exceptions from a callback here, so they do not spread into the code that runs the queue.
void invokeGuarded(const HttpClient::Callback& callback, const HttpResponse& response) {
    try {
        callback(response);
    } catch (const std::exception& e) {
        Log::error(std::string("HttpClient: completion callback threw: ") + e.what());
    } catch (...) {
        Log::error("HttpClient: completion callback threw");
    }
}

} // namespace

HttpClient::HttpClient() {
    // Constructed first so it outlives this client's workers at exit.
    MainThreadQueue::shared();
    // Runs the global initialisation before this client has any worker; perform checks the stored
    // result again.
    curlReady();
}

HttpClient::~HttpClient() { shutdown(); }

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

std::shared_ptr<HttpRequestHandle> HttpClient::send(HttpRequest request, Callback callback) {
    auto handle = std::make_shared<HttpRequestHandle>();
    // A bad URL or a missing worker is also reported through the callback, posted later, so send
    // returns a handle in these cases too.
    enqueue({std::move(request), std::move(callback), handle});
    return handle;
}

std::shared_ptr<HttpRequestHandle> HttpClient::send(const std::string& url, Callback callback) {
    HttpRequest request;
    request.url = url;
    return send(std::move(request), std::move(callback));
}

void HttpClient::sendAndForget(HttpRequest request) {
    // With an empty callback no response is posted, not even for a failure.
    enqueue({std::move(request), {}, std::make_shared<HttpRequestHandle>()});
}

void HttpClient::sendAndForget(const std::string& url) {
    HttpRequest request;
    request.url = url;
    sendAndForget(std::move(request));
}

void HttpClient::shutdown() {
    // Held until the workers are joined, so a concurrent send waits and then starts a new session
    // instead of joining the dying one.
    std::lock_guard lifecycle(mutex_);
    if (!session_) return;
    std::deque<Job> dropped;
    {
        std::lock_guard lock(session_->mutex);
        session_->stopped = true;
        // Queued jobs are dropped without their callbacks being called, and are destroyed after
        // the session mutex is released.
        dropped.swap(session_->pending);
    }
    // stopped was set under the mutex, so a worker either sees it before sleeping or is woken by
    // this call.
    session_->wake.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    session_.reset();
}

bool HttpClient::waitUntilIdle(std::chrono::milliseconds limit) {
    std::shared_ptr<Session> session;
    {
        std::lock_guard lifecycle(mutex_);
        // Copying the pointer lets the wait run without mutex_, so send and shutdown stay usable,
        // and keeps the session alive if shutdown resets it.
        session = session_;
    }
    if (!session) return true;
    std::unique_lock lock(session->mutex);
    // stopped is part of the condition because shutdown drops queued jobs without lowering busy,
    // so the count may never reach zero.
    return session->idle.wait_for(lock, limit, [&] { return session->busy == 0 || session->stopped; });
}

bool HttpClient::isRunning() const {
    std::lock_guard lifecycle(mutex_);
    return !workers_.empty();
}

void HttpClient::enqueue(Job job) {
    if (std::string problem = urlProblem(job.request.url); !problem.empty()) {
        // A fresh session is never stopped, so the closure posted by deliver does not treat this
        // failure as stale.
        if (job.callback) deliver(std::make_shared<Session>(), std::move(job), failure(std::move(problem)));
        return;
    }
    std::lock_guard lifecycle(mutex_);
    if (!startWorkersIfNeeded()) {
        if (job.callback) {
            deliver(std::make_shared<Session>(), std::move(job), failure("no worker thread could be started"));
        }
        return;
    }
    {
        std::lock_guard lock(session_->mutex);
        session_->pending.push_back(std::move(job));
        // Raised under the same lock as the push, so busy cannot be zero while a job is queued.
        ++session_->busy;
    }
    session_->wake.notify_one();
}

bool HttpClient::startWorkersIfNeeded() {
    if (!session_) session_ = std::make_shared<Session>();
    try {
        while (workers_.size() < kWorkerCount) workers_.emplace_back(runWorker, session_);
    } catch (const std::exception& e) {
        Log::error(std::string("HttpClient: could not start a worker: ") + e.what());
    }
    // One worker is enough to go on. The loop above fills the pool up to kWorkerCount, so a later
    // request tries again to start the missing ones.
    return !workers_.empty();
}

// Each std::thread stores its own copy of the shared pointer, so this reference stays valid for as
// long as the worker runs.
void HttpClient::runWorker(const std::shared_ptr<Session>& session) {
    for (;;) {
        std::unique_lock lock(session->mutex);
        session->wake.wait(lock, [&] { return session->stopped || !session->pending.empty(); });
        // Stopping takes precedence over any jobs still queued.
        if (session->stopped) return;
        Job job = std::move(session->pending.front());
        session->pending.pop_front();
        // Released during the transfer so that other workers can take jobs and enqueue can add
        // them.
        lock.unlock();
        runJob(session, std::move(job));
        lock.lock();
        // Lowered after runJob has posted the answer. A true result from waitUntilIdle can
        // therefore mean that answers are queued, but not that their callbacks have run.
        --session->busy;
        session->idle.notify_all();
    }
}

void HttpClient::runJob(const std::shared_ptr<Session>& session, Job job) {
    HttpResponse response;
    // A job cancelled while it was waiting never reaches the network.
    if (session->stopped || job.handle->isCancelled()) {
        response = failure("cancelled");
    } else {
        try {
            response = perform(job.request, session->stopped, *job.handle);
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the program, so it becomes a
            // failed response instead.
            response = failure(e.what());
        }
    }
    if (!job.callback) return;
    try {
        deliver(session, std::move(job), std::move(response));
    } catch (...) {
        // Out of memory while posting: the answer is lost, the worker lives on.
    }
}

// Always posted, even when the answer will be dropped, so the callback and
// whatever it captured are released on the main thread.
void HttpClient::deliver(const std::shared_ptr<Session>& session, Job job, HttpResponse response) {
    MainThreadQueue::shared().post(
        [session, callback = std::move(job.callback), handle = std::move(job.handle), response = std::move(response)] {
            // Evaluated when the queue runs the closure, so cancelling after the transfer has
            // finished still suppresses the callback.
            if (session->stopped || handle->isCancelled()) return;
            invokeGuarded(callback, response);
        });
}

} // namespace engine
