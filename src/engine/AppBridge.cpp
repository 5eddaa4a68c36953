/*
 * Holds the one current bridge, made on first use; setInstance destroys the bridge it replaces, so
 * pointers taken from getInstance earlier must not be kept.
 */
#include "engine/AppBridge.h"

#include "engine/DesktopAppBridge.h"

namespace engine {
namespace {

std::unique_ptr<AppBridge>& installed() {
    static std::unique_ptr<AppBridge> bridge = std::make_unique<DesktopAppBridge>();
    return bridge;
}

} // namespace

AppBridge* AppBridge::getInstance() { return installed().get(); }

void AppBridge::setInstance(std::unique_ptr<AppBridge> bridge) {
    installed() = bridge ? std::move(bridge) : std::make_unique<DesktopAppBridge>();
}

} // namespace engine
