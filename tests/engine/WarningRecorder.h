#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// Collects warnings while it lives; the engine fixture resets the sink too.
class WarningRecorder {
public:
    WarningRecorder() {
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        });
    }
    ~WarningRecorder() { engine::Log::resetSink(); }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    std::vector<std::string> warnings;
};

} // namespace testsupport
