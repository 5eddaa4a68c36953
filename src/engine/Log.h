#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Lines go to stderr unless a sink is installed (tests
// install one to check what was reported).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    // One warning per distinct key for the whole process (missing assets).
    static void warnOnce(const std::string& key, const std::string& text);

    static void setSink(Sink sink);
    static void resetSink();
    static void forgetWarnedKeys();

private:
    static void write(LogLevel level, const std::string& text);
};

} // namespace engine
