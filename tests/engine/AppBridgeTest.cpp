/*
 * Checks the bridge through which the game calls static methods of the Android app by class and
 * method name. Without a bridge installed, the desktop one stands in: it records each call and
 * answers from registered handlers, or with 0 or an empty string. The instance is shared by the
 * whole process, so the fixture clears it before and after each test, and the next getInstance()
 * starts with a new desktop bridge.
 */
#include "engine/AppBridge.h"
#include "engine/DesktopAppBridge.h"
#include "engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr const char* kApp = "org/example/game/AppActivity";

class AppBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { AppBridge::setInstance(nullptr); }
    void TearDown() override {
        AppBridge::setInstance(nullptr);
        // The sink set by a test refers to that test's local variables, so it must not stay
        // installed after the test.
        Log::resetSink();
    }

    // Valid only while the desktop bridge is the installed one, as the cast gives null for any
    // other type and is dereferenced unchecked.
    static DesktopAppBridge& desktop() { return *dynamic_cast<DesktopAppBridge*>(AppBridge::getInstance()); }
};

TEST_F(AppBridgeTest, DefaultsToDesktopBridgeAnsweringZeroAndEmpty) {
    ASSERT_NE(dynamic_cast<DesktopAppBridge*>(AppBridge::getInstance()), nullptr);
    AppBridge& bridge = *AppBridge::getInstance();

    EXPECT_EQ(bridge.callStaticIntMethod(kApp, "getCoins"), 0);
    EXPECT_EQ(bridge.callStaticIntMethod(kApp, "addCoins", 5), 0);
    EXPECT_EQ(bridge.callStaticStringMethod(kApp, "getDeviceId"), "");

    // Calls are recorded in order even when no handler exists. The third field is the JNI
    // signature, which tells the two int overloads apart: "()I" takes nothing, "(I)I" takes an
    // int.
    const std::vector<AppBridgeCall> expected = {
        {kApp, "getCoins", "()I", std::nullopt},
        {kApp, "addCoins", "(I)I", 5},
        {kApp, "getDeviceId", "()Ljava/lang/String;", std::nullopt},
    };
    EXPECT_EQ(desktop().calls(), expected);
}

TEST_F(AppBridgeTest, HandlersAnswerByClassAndMethod) {
    // The handler serves both int overloads and sees an empty optional when no argument was
    // passed, hence 105 for 5 and -1 without one.
    desktop().setIntHandler(kApp, "addCoins", [](std::optional<int> arg) { return arg ? 100 + *arg : -1; });
    desktop().setStringHandler(kApp, "getDeviceId", [] { return std::string("device-7"); });
    AppBridge& bridge = *AppBridge::getInstance();

    EXPECT_EQ(bridge.callStaticIntMethod(kApp, "addCoins", 5), 105);
    EXPECT_EQ(bridge.callStaticIntMethod(kApp, "addCoins"), -1);
    EXPECT_EQ(bridge.callStaticStringMethod(kApp, "getDeviceId"), "device-7");
    // The class is part of the key, and int and string handlers are kept apart, so neither of
    // these calls finds the handler for addCoins.
    EXPECT_EQ(bridge.callStaticIntMethod("org/example/Other", "addCoins", 5), 0);
    EXPECT_EQ(bridge.callStaticStringMethod(kApp, "addCoins"), "");
}

TEST_F(AppBridgeTest, EmptyHandlerRemovesRegistration) {
    desktop().setIntHandler(kApp, "getCoins", [](std::optional<int>) { return 9; });
    desktop().setIntHandler(kApp, "getCoins", {});
    EXPECT_EQ(AppBridge::getInstance()->callStaticIntMethod(kApp, "getCoins"), 0);
}

TEST_F(AppBridgeTest, ThrowingHandlerAnswersDefaultAndLogs) {
    std::vector<std::string> errors;
    Log::setSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    // An exception from a handler must not reach the calling game code. The caller gets the
    // default answer, and the log names the method and the reason.
    desktop().setIntHandler(kApp, "getCoins", [](std::optional<int>) -> int { throw std::runtime_error("boom"); });
    desktop().setStringHandler(kApp, "getName", []() -> std::string { throw std::runtime_error("bang"); });

    EXPECT_EQ(AppBridge::getInstance()->callStaticIntMethod(kApp, "getCoins"), 0);
    EXPECT_EQ(AppBridge::getInstance()->callStaticStringMethod(kApp, "getName"), "");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("getCoins threw: boom"));
    EXPECT_THAT(errors[1], HasSubstr("getName threw: bang"));
}

class FixedBridge : public AppBridge {
public:
    int callStaticIntMethod(const std::string&, const std::string&) override { return 1; }
    int callStaticIntMethod(const std::string&, const std::string&, int arg) override { return arg * 2; }
    std::string callStaticStringMethod(const std::string&, const std::string&) override { return "fixed"; }
};

TEST_F(AppBridgeTest, InstalledBridgeReplacesDesktopUntilReset) {
    AppBridge::setInstance(std::make_unique<FixedBridge>());
    EXPECT_EQ(AppBridge::getInstance()->callStaticIntMethod(kApp, "twice", 21), 42);
    EXPECT_EQ(AppBridge::getInstance()->callStaticStringMethod(kApp, "name"), "fixed");

    AppBridge::setInstance(nullptr);
    ASSERT_NE(dynamic_cast<DesktopAppBridge*>(AppBridge::getInstance()), nullptr);
    // Resetting gives a new desktop bridge, so its record is empty.
    EXPECT_TRUE(desktop().calls().empty());
}

} // namespace
} // namespace engine
