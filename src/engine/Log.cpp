/*
 * Sends each message to the installed sink or to stderr, with one mutex guarding the sink, the
 * warned keys and the output.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

// Function-local statics are built on first use, so logging works even during static
// initialisation.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
std::set<std::string>& warnedKeys() {
    static std::set<std::string> keys;
    return keys;
}

} // namespace

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::warning(const std::string& text) { write(LogLevel::Warning, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }

void Log::warnOnce(const std::string& key, const std::string& text) {
    {
        std::lock_guard lock(logMutex());
        if (!warnedKeys().insert(key).second) return;
    }
    // Runs after the lock's scope ends, because write takes the same non-recursive mutex.
    warning(text);
}

void Log::setSink(Sink s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}

void Log::resetSink() { setSink({}); }

void Log::forgetWarnedKeys() {
    std::lock_guard lock(logMutex());
    warnedKeys().clear();
}

void Log::write(LogLevel level, const std::string& text) {
    std::lock_guard lock(logMutex());
    if (sink()) {
        // The sink runs under the lock, so it must not call back into Log.
        sink()(level, text);
        return;
    }
    static const char* const prefix[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %s\n", prefix[static_cast<int>(level)], text.c_str());
}

} // namespace engine
