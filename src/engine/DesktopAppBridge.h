#pragma once

#include "engine/AppBridge.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One call made through the bridge; `argument` is set for "(I)I".
struct AppBridgeCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::optional<int> argument;

    bool operator==(const AppBridgeCall&) const = default;
};

// Bridge for runs without a Java side: answers from handlers registered by
// class path and method, 0 or empty text when none is, and keeps every call.
class DesktopAppBridge : public AppBridge {
public:
    // Serves both int signatures; the argument is empty for "()I".
    using IntHandler = std::function<int(std::optional<int>)>;
    using StringHandler = std::function<std::string()>;

    int callStaticIntMethod(const std::string& classPath, const std::string& method) override;
    int callStaticIntMethod(const std::string& classPath, const std::string& method, int arg) override;
    std::string callStaticStringMethod(const std::string& classPath, const std::string& method) override;

    // An empty handler removes the registration.
    void setIntHandler(const std::string& classPath, const std::string& method, IntHandler handler);
    void setStringHandler(const std::string& classPath, const std::string& method, StringHandler handler);

    const std::vector<AppBridgeCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    using Key = std::pair<std::string, std::string>;

    int answerInt(const std::string& classPath, const std::string& method, std::optional<int> arg);

    std::map<Key, IntHandler> intHandlers_;
    std::map<Key, StringHandler> stringHandlers_;
    std::vector<AppBridgeCall> calls_;
};

} // namespace engine
