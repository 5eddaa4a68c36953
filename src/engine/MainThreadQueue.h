#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread; the director runs it at the
// start of its next frame.
class MainThreadQueue {
public:
    static MainThreadQueue& shared();

    void post(std::function<void()> fn);
    // Runs what was queued before the call; work posted meanwhile waits a frame.
    void drain();
    // Drops what is queued without running it.
    void clear();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
