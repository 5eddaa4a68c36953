/*
 * Serves a GameWorld over HTTP on the loopback address. start binds the port, runs the accept loop
 * on its own thread and waits until it is up; the single GET handler then sends control paths to
 * control and other paths to serve. serve logs the target, asks the world and lets the first
 * matching fault alter the reply. HTTP handlers and outside callers run on different threads, so
 * mutex_ guards the world, the faults and the log.
 */
#include "GameServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>

namespace {

constexpr const char* kControlPrefix = "/standin/";
constexpr auto kStartWaitLimit = std::chrono::seconds(10);

GameWorld::Fields fieldsOf(const httplib::Request& request) {
    return GameWorld::Fields(request.params.begin(), request.params.end());
}

std::string fieldValue(const GameWorld::Fields& fields, const char* key) {
    auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

// 0 for text that is not a whole number.
int numberValue(const GameWorld::Fields& fields, const char* key) {
    const std::string text = fieldValue(fields, key);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "12x" parses as 12 but stops before the x, so the
    // result is 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

struct GameServer::Http {
    httplib::Server server;
};

GameServer::GameServer(GameWorld world) : world_(std::move(world)) {}

GameServer::~GameServer() { stop(); }

bool GameServer::start(int port) {
    if (http_) return false;
    http_ = std::make_unique<Http>();
    // The pattern matches any path, so routing happens here. Control requests bypass serve and
    // therefore never enter the target log.
    http_->server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const bool isControl = request.path.rfind(kControlPrefix, 0) == 0;
        const ServerFault::Reply reply = isControl ? control(request.path, fieldsOf(request))
                                                   : serve(request.target, request.path, fieldsOf(request));
        response.status = reply.status;
        response.set_content(reply.body, "text/plain");
    });
    // Binding is done before the thread starts, so a port in use is reported to the caller at once
    // and port_ is known when start returns.
    port_ = port == 0 ? http_->server.bind_to_any_port("127.0.0.1")
                      : (http_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        // Dropping the server lets start be tried again, since it refuses while http_ is set.
        http_.reset();
        return false;
    }
    thread_ = std::thread([this] { http_->server.listen_after_bind(); });
    // `stop` is ignored until the accept loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + kStartWaitLimit;
    while (!http_->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return http_->server.is_running();
}

// The order matters: the loop is told to end, the thread is joined, and only then is the server it
// uses destroyed. A second call finds http_ empty and does nothing.
void GameServer::stop() {
    if (!http_) return;
    http_->server.stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

bool GameServer::running() const { return http_ && http_->server.is_running(); }

std::string GameServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void GameServer::addFault(const ServerFault& fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(fault);
}

void GameServer::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<std::string> GameServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

// The mutex is not recursive, so look must not call addFault, targets, serve or other locking
// methods of this server.
void GameServer::withWorld(const std::function<void(GameWorld&)>& look) {
    std::lock_guard lock(mutex_);
    look(world_);
}

ServerFault::Reply GameServer::serve(const std::string& target, const std::string& path,
                                     const GameWorld::Fields& fields) {
    // Held for the whole request, so requests are answered one at a time and the log order matches
    // the order of changes to the world.
    std::lock_guard lock(mutex_);
    targets_.push_back(target);
    // The world answers before faults are considered, so a request takes effect even when its
    // reply is then damaged.
    const std::optional<std::string> answer = world_.answer(path, fields);
    if (!answer) return {404, "not found"};
    const std::string kind = GameWorld::requestKind(path, fields);
    for (ServerFault& fault : faults_) {
        if (!fault.hits(kind)) continue;
        // A positive count is used up by one per hit; other counts are left unchanged.
        if (fault.count > 0) --fault.count;
        return fault.damage(*answer);
    }
    return {200, *answer};
}

ServerFault::Reply GameServer::control(const std::string& path, const GameWorld::Fields& fields) {
    // The path must start with the prefix, as the handler has checked: "/standin/log" leaves
    // "log".
    const std::string command = path.substr(std::char_traits<char>::length(kControlPrefix));
    if (command == "fault") {
        const std::string count = fieldValue(fields, "count");
        // Rebuilds the one-line form that parse reads: kind=type5 with count=2 becomes
        // "type5=MODE*2", and without a count the "*" part is left out.
        const std::optional<ServerFault> fault = ServerFault::parse(
            fieldValue(fields, "kind") + "=" + fieldValue(fields, "mode") + (count.empty() ? "" : "*" + count));
        if (!fault) return {400, "fault: kind=KIND&mode=MODE[&count=COUNT]"};
        addFault(*fault);
        return {200, "ok"};
    }
    if (command == "clear") {
        clearFaults();
        return {200, "ok"};
    }
    // Taken only from here on, because addFault and clearFaults above lock the same mutex
    // themselves and would deadlock under it.
    std::lock_guard lock(mutex_);
    if (command == "log") {
        std::string lines;
        for (const std::string& target : targets_) lines += target + "\n";
        return {200, lines};
    }
    if (command == "chat") {
        const bool posted = world_.postChatAs(numberValue(fields, "user_id"), fieldValue(fields, "content"));
        return posted ? ServerFault::Reply{200, "ok"} : ServerFault::Reply{400, "chat: user_id=ID&content=TEXT"};
    }
    if (command == "beacons") {
        std::string lines;
        for (const GameWorld::Beacon& beacon : world_.beacons())
            lines += beacon.kind + " " + std::to_string(beacon.userId) + " " + std::to_string(beacon.value) + "\n";
        return {200, lines};
    }
    return {404, "not found"};
}
