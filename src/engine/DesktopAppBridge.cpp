/*
 * Answers bridge calls from two handler maps, one for int results and one for text. Each call is
 * recorded before its handler is looked up, so calls that find no handler or whose handler throws
 * are still in the list. Handlers run inside a guard that logs an exception instead of letting it
 * reach the caller.
 */
#include "engine/DesktopAppBridge.h"

#include "engine/Log.h"

#include <exception>

namespace engine {
namespace {

template <class Map, class Handler>
void registerHandler(Map& handlers, typename Map::key_type key, Handler handler) {
    if (handler) {
        handlers[std::move(key)] = std::move(handler);
    } else {
        // Erasing a key that was not registered does nothing, so removing a handler twice is
        // harmless.
        handlers.erase(key);
    }
}

// A throwing handler is treated like a Java exception: reported, and the
// call answers the default.
template <class Result, class Call>
Result guarded(const std::string& classPath, const std::string& method, Call call) {
    try {
        return call();
    } catch (const std::exception& e) {
        Log::error("AppBridge: " + classPath + "." + method + " threw: " + e.what());
    } catch (...) {
        Log::error("AppBridge: " + classPath + "." + method + " threw");
    }
    // Reached only after a catch. The value-initialized result is 0 for int and empty for a
    // string.
    return Result();
}

} // namespace

int DesktopAppBridge::callStaticIntMethod(const std::string& classPath, const std::string& method) {
    calls_.push_back({classPath, method, kIntSignature, std::nullopt});
    // The missing argument is passed on as nullopt, so a handler serving both signatures can tell
    // this call from one with an argument of 0.
    return answerInt(classPath, method, std::nullopt);
}

int DesktopAppBridge::callStaticIntMethod(const std::string& classPath, const std::string& method, int arg) {
    calls_.push_back({classPath, method, kIntWithIntSignature, arg});
    return answerInt(classPath, method, arg);
}

std::string DesktopAppBridge::callStaticStringMethod(const std::string& classPath, const std::string& method) {
    calls_.push_back({classPath, method, kStringSignature, std::nullopt});
    const auto it = stringHandlers_.find({classPath, method});
    if (it == stringHandlers_.end()) return {};
    // A copy, so a handler may re-register itself while it runs.
    const StringHandler handler = it->second;
    return guarded<std::string>(classPath, method, handler);
}

void DesktopAppBridge::setIntHandler(const std::string& classPath, const std::string& method, IntHandler handler) {
    registerHandler(intHandlers_, {classPath, method}, std::move(handler));
}

void DesktopAppBridge::setStringHandler(const std::string& classPath, const std::string& method,
                                        StringHandler handler) {
    registerHandler(stringHandlers_, {classPath, method}, std::move(handler));
}

int DesktopAppBridge::answerInt(const std::string& classPath, const std::string& method, std::optional<int> arg) {
    const auto it = intHandlers_.find({classPath, method});
    if (it == intHandlers_.end()) return 0;
    // Copied as in callStaticStringMethod: replacing or erasing the map entry would otherwise
    // destroy the function while it runs.
    const IntHandler handler = it->second;
    return guarded<int>(classPath, method, [&] { return handler(arg); });
}

} // namespace engine
