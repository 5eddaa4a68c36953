#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

// A GET request. Time-outs that are not positive fall back to the defaults.
struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{30'000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

    std::string url;
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout;
    // A longer reply body fails the request instead of filling memory.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

} // namespace engine
