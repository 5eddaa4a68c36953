/*
 * Passes closures between threads through one locked vector, run in posting order.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the closures run unlocked, so they may post again.
        batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
}

void MainThreadQueue::clear() {
    // Declared before the lock, so the closures are destroyed after it is released.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace engine
