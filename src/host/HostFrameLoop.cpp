#include "host/HostFrameLoop.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

const auto kFrameDuration =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(HostFrameLoop::kFrameSeconds));
// Further behind than this (a debugger stop, a slow frame) the pace restarts
// from now instead of rushing frames to catch up.
const auto kMaxLag = kFrameDuration * 15;

// Absorbs rounding in `seconds * 60`: a time that is a whole number of
// frames must not gain one more.
constexpr double kFrameRounding = 1e-6;

// Headless, a frame starts only once the requests sent so far are answered,
// so runs against a game server repeat like runs without one.
constexpr auto kReplyWaitLimit = std::chrono::seconds(10);

} // namespace

std::uint64_t HostFrameLoop::framesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    const double frames = std::ceil(std::min(seconds, kMaxSeconds) * kFramesPerSecond - kFrameRounding);
    return static_cast<std::uint64_t>(frames);
}

HostFrameLoop::HostFrameLoop(std::optional<std::uint64_t> frameLimit, bool realtime)
    : frameLimit_(frameLimit), realtime_(realtime) {}

bool HostFrameLoop::step() {
    if (atLimit()) return false;
    if (realtime_) waitForFrameStart();
    else engine::HttpClient::getInstance()->waitUntilIdle(kReplyWaitLimit);
    ++frame_;
    engine::Director::getInstance()->mainLoop(static_cast<float>(kFrameSeconds));
    if (observer_) observer_();
    return true;
}

void HostFrameLoop::runToLimit() {
    if (!frameLimit_) return;
    while (step()) {
    }
}

void HostFrameLoop::waitForFrameStart() {
    const Clock::time_point now = Clock::now();
    if (frame_ == 0 || now - nextFrameStart_ > kMaxLag) nextFrameStart_ = now;
    std::this_thread::sleep_until(nextFrameStart_);
    nextFrameStart_ += kFrameDuration;
}
