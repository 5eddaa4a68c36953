#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameWorld.h"
#include "ServerFault.h"

// The stand-in game server on a loopback port: answers the game's GET
// requests from a GameWorld, keeps every request target in arrival order,
// and answers badly while a fault is set. Control requests under
// /standin/ set and clear faults and read the log, for scripts.
class GameServer {
public:
    explicit GameServer(GameWorld world = GameWorld());
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on 127.0.0.1; port 0 takes a free one. False when it cannot.
    bool start(int port = 0);
    void stop();
    bool running() const;
    int port() const { return port_; }
    std::string url() const;

    void addFault(const ServerFault& fault);
    void clearFaults();

    // The request targets (path and query) received so far.
    std::vector<std::string> targets() const;
    // Runs `look` on the world under the server's lock.
    void withWorld(const std::function<void(GameWorld&)>& look);

    // The reply to one request, with faults applied; what the HTTP side serves.
    ServerFault::Reply serve(const std::string& target, const std::string& path, const GameWorld::Fields& fields);
    // The answer of a control request under /standin/.
    ServerFault::Reply control(const std::string& path, const GameWorld::Fields& fields);

private:
    struct Http;

    mutable std::mutex mutex_;
    GameWorld world_;
    std::vector<ServerFault> faults_;
    std::vector<std::string> targets_;
    std::unique_ptr<Http> http_;
    std::thread thread_;
    int port_ = -1;
};
