/*
 * Checks that the Java functions call the right bridge method with the right signature and
 * argument, and return its answer. A desktop bridge that records calls is installed for each test,
 * and a table of operations runs once with ads on and once with ads off. The bridge and the ads
 * flag are global, so TearDown resets both.
 */
#include "core/Java.h"

#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/DesktopAppBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using engine::AppBridgeCall;

constexpr const char* kBridge = "com/tarnix/tools/JavaInterface";

class JavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto desktop = std::make_unique<engine::DesktopAppBridge>();
        // The plain pointer is taken before ownership moves to AppBridge, and is valid until
        // TearDown replaces the instance.
        bridge = desktop.get();
        engine::AppBridge::setInstance(std::move(desktop));
        // Ads are on by default here; otherwise the gated operations would return 0 without
        // reaching the bridge.
        gVar::supportAdver = 1;
    }

    void TearDown() override {
        engine::AppBridge::setInstance(nullptr);
        gVar::supportAdver = 0;
    }

    engine::DesktopAppBridge* bridge = nullptr;
};

struct BridgeOperation {
    const char* name;
    std::function<int()> call;
    AppBridgeCall expected;
    bool gatedByAds;
};

// Lets googletest print the operation's name in its messages instead of the raw bytes of the
// struct.
void PrintTo(const BridgeOperation& op, std::ostream* out) { *out << op.name; }

class JavaOperationTest : public JavaTest, public ::testing::WithParamInterface<BridgeOperation> {};

TEST_P(JavaOperationTest, CallsItsBridgeMethodAndAnswersItsResult) {
    const BridgeOperation& op = GetParam();
    // The answer depends on the argument, so one result proves both directions: showAdScreen(3)
    // must return 43, and a call without an argument 40.
    bridge->setIntHandler(kBridge, op.expected.method, [](std::optional<int> arg) { return 40 + arg.value_or(0); });
    EXPECT_EQ(op.call(), 40 + op.expected.argument.value_or(0));
    EXPECT_EQ(bridge->calls(), std::vector<AppBridgeCall>{op.expected});
}

TEST_P(JavaOperationTest, WithAdsOffOnlyTheUngatedCallsReachTheApp) {
    const BridgeOperation& op = GetParam();
    gVar::supportAdver = 0;
    bridge->setIntHandler(kBridge, op.expected.method, [](std::optional<int>) { return 1; });
    // The handler answers 1, so a 0 shows that the call was stopped before the bridge.
    EXPECT_EQ(op.call(), op.gatedByAds ? 0 : 1);
    EXPECT_EQ(bridge->calls().size(), op.gatedByAds ? 0u : 1u);
}

// "(I)I" is the JNI signature for one int in and an int out, "()I" for no argument.
INSTANTIATE_TEST_SUITE_P(
    Operations, JavaOperationTest,
    ::testing::Values(BridgeOperation{"exitApp", Java::exitApp, {kBridge, "ExitApp", "()I", std::nullopt}, false},
                      BridgeOperation{"moreGame", Java::moreGame, {kBridge, "moreGame", "()I", std::nullopt}, false},
                      BridgeOperation{"showBanner", [] { return Java::showBanner(1); },
                                      {kBridge, "showBanner", "(I)I", 1}, true},
                      BridgeOperation{"destroyBanner", Java::destroyBanner,
                                      {kBridge, "destroyBanner", "()I", std::nullopt}, true},
                      BridgeOperation{"showAdScreen", [] { return Java::showAdScreen(3); },
                                      {kBridge, "showAdScreen", "(I)I", 3}, true},
                      BridgeOperation{"showKaiAdScreen", Java::showKaiAdScreen,
                                      {kBridge, "showKaiAdScreen", "()I", std::nullopt}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JavaTest, PackageNamesAreUnderTheGamesJavaPackage) {
    EXPECT_EQ(Java::getPackageName("JavaInterface"), kBridge);
    EXPECT_EQ(Java::getPackageName(""), "com/tarnix/tools/");
}

// No handler is set, yet the calls are still recorded.
TEST_F(JavaTest, UnansweredCallsAnswerZero) {
    EXPECT_EQ(Java::showAdScreen(2), 0);
    EXPECT_EQ(Java::exitApp(), 0);
    EXPECT_EQ(bridge->calls().size(), 2u);
}

} // namespace
