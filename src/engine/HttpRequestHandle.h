#pragma once

#include <atomic>

namespace engine {

// Shared between the caller and the transfer. Cancelling from the main
// thread guarantees the completion callback does not run afterwards; an
// owner that dies before its reply arrives cancels in its destructor.
class HttpRequestHandle {
public:
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};

} // namespace engine
