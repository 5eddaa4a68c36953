#include "core/Java.h"

#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/JniAppBridge.h"

#include <memory>

namespace {

int callInt(const char* method) {
    return engine::AppBridge::getInstance()->callStaticIntMethod(Java::getPackageName(Java::bridgeClass), method);
}

int callInt(const char* method, int arg) {
    return engine::AppBridge::getInstance()->callStaticIntMethod(Java::getPackageName(Java::bridgeClass), method,
                                                                  arg);
}

bool adsOn() { return gVar::supportAdver != 0; }

} // namespace

std::string Java::getPackageName(const std::string& name) { return "com/tarnix/tools/" + name; }

int Java::exitApp() { return callInt("ExitApp"); }

int Java::moreGame() { return callInt("moreGame"); }

int Java::showBanner(int value) { return adsOn() ? callInt("showBanner", value) : 0; }

int Java::destroyBanner() { return adsOn() ? callInt("destroyBanner") : 0; }

int Java::showAdScreen(int code) { return adsOn() ? callInt("showAdScreen", code) : 0; }

int Java::showKaiAdScreen() { return adsOn() ? callInt("showKaiAdScreen") : 0; }

void Java::update(const std::string&) {}

// The app's VM loads the library: from here on the bridge talks to it. The
// bridge class is looked up now, while the app's class loader is current.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    auto bridge = std::make_unique<engine::JniAppBridge>(vm);
    bridge->cacheClass(Java::getPackageName(Java::bridgeClass));
    engine::AppBridge::setInstance(std::move(bridge));
    return JNI_VERSION_1_6;
}
