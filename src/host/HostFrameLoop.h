#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// Drives the director one fixed 1/60 s frame at a time, optionally up to a
// frame limit. Headless it runs as fast as the machine goes; in real time it
// sleeps so frames start 1/60 s apart. Either way the game sees the same
// virtual clock, so a run repeats exactly.
class HostFrameLoop {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
    // Longest run or wait the host accepts (about eleven days).
    static constexpr double kMaxSeconds = 1e6;

    // Frames needed for at least `seconds` of virtual time, `seconds` being
    // cut to [0, kMaxSeconds].
    static std::uint64_t framesFor(double seconds);

    HostFrameLoop(std::optional<std::uint64_t> frameLimit, bool realtime);

    // Runs one frame, then the frame observer; false, without running it,
    // once the limit is reached.
    bool step();
    // Called after every frame, to report what the frame changed.
    void setFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // Runs the frames left before the limit; none when there is no limit.
    void runToLimit();
    bool atLimit() const { return frameLimit_ && frame_ >= *frameLimit_; }
    const std::optional<std::uint64_t>& frameLimit() const { return frameLimit_; }
    // The frame being run during `step`, otherwise the last one run; 0 before the first.
    std::uint64_t currentFrame() const { return frame_; }

private:
    void waitForFrameStart();

    std::optional<std::uint64_t> frameLimit_;
    bool realtime_;
    std::uint64_t frame_ = 0;
    std::chrono::steady_clock::time_point nextFrameStart_;
    std::function<void()> observer_;
};
