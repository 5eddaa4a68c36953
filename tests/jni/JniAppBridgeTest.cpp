/*
 * Tests JniAppBridge directly: static int and string calls into the test Java class, and the
 * default answers 0 and "" when a class, method, VM or result is absent or Java throws. TestJvm
 * presets what Java answers and tells what was called, while a log sink collects the bridge's
 * warnings and errors. The fixture builds its own bridge on the shared VM; the last test instead
 * goes through the bridge that loading the game library installed.
 */
#include "TestJvm.h"

#include "engine/AppBridge.h"
#include "engine/JniAppBridge.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testsupport::TestJvm;

constexpr const char* kBridge = TestJvm::bridgeClass;

class JniAppBridgeTest : public ::testing::Test {
protected:
    // The VM is shared by the whole process, so answers, throws and recorded calls of an earlier
    // test must be cleared first.
    void SetUp() override {
        jvm.reset();
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            log.emplace_back(level, text);
        });
    }

    // The sink writes into this fixture's log, so it has to go before the fixture does. Forgetting
    // the warned keys lets the next test see a warning that would otherwise count as already
    // given.
    void TearDown() override {
        engine::Log::resetSink();
        engine::Log::forgetWarnedKeys();
    }

    int count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : log) n += line.first == level;
        return n;
    }

    // Asks on the main thread's environment. An exception left pending there would spoil the next
    // JNI call, so the failure tests check that the bridge cleared it.
    bool pendingJavaException() const { return jvm.env()->ExceptionCheck() == JNI_TRUE; }

    TestJvm& jvm = TestJvm::shared();
    engine::JniAppBridge bridge{TestJvm::shared().vm()};
    std::vector<std::pair<engine::LogLevel, std::string>> log;
};

// An empty argument selects the overload without one, so the bridge must look up "()I"; a value
// selects "(I)I".
struct IntCall {
    const char* method;
    std::optional<int> argument;
    int answer;
    const char* recorded;
};

void PrintTo(const IntCall& call, std::ostream* out) { *out << call.recorded; }

class JniAppBridgeIntTest : public JniAppBridgeTest, public ::testing::WithParamInterface<IntCall> {};

TEST_P(JniAppBridgeIntTest, CallsTheStaticMethodWithItsArgumentAndAnswersItsResult) {
    const IntCall& call = GetParam();
    jvm.setAnswer(call.method, call.answer);
    const int answer = call.argument ? bridge.callStaticIntMethod(kBridge, call.method, *call.argument)
                                     : bridge.callStaticIntMethod(kBridge, call.method);
    EXPECT_EQ(answer, call.answer);
    EXPECT_EQ(jvm.takeCalls(), std::vector<std::string>{call.recorded});
    EXPECT_TRUE(log.empty());
}

// The method name is also the test's suffix, so a method can appear in one row at most. The last
// row sends the smallest int and gets the largest back, which shows that no bits are lost either
// way. The smallest is written as a subtraction because 2147483648 doesn't fit an int.
INSTANTIATE_TEST_SUITE_P(Signatures, JniAppBridgeIntTest,
                         ::testing::Values(IntCall{"ExitApp", std::nullopt, 1, "ExitApp()"},
                                           IntCall{"destroyBanner", std::nullopt, -3, "destroyBanner()"},
                                           IntCall{"showBanner", 1, 7, "showBanner(1)"},
                                           IntCall{"showAdScreen", -2147483647 - 1, 2147483647,
                                                   "showAdScreen(-2147483648)"}),
                         [](const auto& info) { return std::string(info.param.method); });

// JNI's own UTF functions use a modified UTF-8, which would give the surrogate pair D83C DFAE six
// bytes and a zero character the two bytes C0 80. The bridge must answer the standard forms: the
// four bytes F0 9F 8E AE and a plain zero byte.
TEST_F(JniAppBridgeTest, StringMethodAnswersStandardUtf8) {
    // A CJK name and a character beyond the BMP (a surrogate pair in Java).
    jvm.setDistrict(u"\u6e20\u9053-\U0001F3AE");
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "getDistrict"), "\xe6\xb8\xa0\xe9\x81\x93-\xf0\x9f\x8e\xae");
    // The length is given on both sides, since without it the text would end at the zero
    // character.
    jvm.setDistrict(std::u16string(u"a\0b", 3));
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "getDistrict"), std::string("a\0b", 3));
    // A surrogate without its partner has no UTF-8 form and comes out as U+FFFD, the bytes EF BF
    // BD.
    jvm.setDistrict(std::u16string(u"x\xD800y"));
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "getDistrict"), "x\xef\xbf\xbdy");
    EXPECT_EQ(jvm.takeCalls(), std::vector<std::string>(3, "getDistrict()"));
}

TEST_F(JniAppBridgeTest, NullStringAnswersEmptyText) {
    jvm.setDistrict(std::nullopt);
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "getDistrict"), "");
    EXPECT_EQ(jvm.takeCalls(), std::vector<std::string>{"getDistrict()"});
    EXPECT_TRUE(log.empty());
}

// Four failing calls leave one warning, whatever method or return type was asked for, because the
// class is what is missing. The failed lookup raises a Java exception, which the bridge must
// clear.
TEST_F(JniAppBridgeTest, MissingClassAnswersDefaultsAndWarnsOnce) {
    const char* missing = "com/tarnix/tools/NoSuchInterface";
    EXPECT_EQ(bridge.callStaticIntMethod(missing, "ExitApp"), 0);
    EXPECT_EQ(bridge.callStaticIntMethod(missing, "ExitApp"), 0);
    EXPECT_EQ(bridge.callStaticIntMethod(missing, "showBanner", 1), 0);
    EXPECT_EQ(bridge.callStaticStringMethod(missing, "getDistrict"), "");
    EXPECT_FALSE(pendingJavaException());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, engine::LogLevel::Warning);
    EXPECT_NE(log[0].second.find(missing), std::string::npos);
    // The bridge still reaches classes that exist.
    jvm.setAnswer("moreGame", 5);
    EXPECT_EQ(bridge.callStaticIntMethod(kBridge, "moreGame"), 5);
}

// Here the four lookups differ in name or signature, so each gives its own warning. The return
// type is part of a JNI signature: getDistrict exists but not as "()I", which the second warning
// names.
TEST_F(JniAppBridgeTest, MissingMethodOrSignatureAnswersDefaultsAndCallsNothing) {
    EXPECT_EQ(bridge.callStaticIntMethod(kBridge, "noSuchMethod"), 0);
    // Both exist, but with other signatures.
    EXPECT_EQ(bridge.callStaticIntMethod(kBridge, "getDistrict"), 0);
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "ExitApp"), "");
    EXPECT_EQ(bridge.callStaticIntMethod(kBridge, "ExitApp", 3), 0);
    EXPECT_FALSE(pendingJavaException());
    EXPECT_TRUE(jvm.takeCalls().empty());
    EXPECT_EQ(count(engine::LogLevel::Warning), 4);
    EXPECT_NE(log.at(1).second.find("getDistrict()I"), std::string::npos);
}

// The preset 9 and "kept" show that a throw yields the default and not the stored answer. Once the
// throwing stops, the same bridge returns both.
TEST_F(JniAppBridgeTest, ThrownJavaExceptionIsClearedLoggedAndAnswersDefaults) {
    jvm.setAnswer("showBanner", 9);
    jvm.setDistrict(u"kept");
    jvm.throwFrom("showBanner");
    EXPECT_EQ(bridge.callStaticIntMethod(kBridge, "showBanner", 1), 0);
    jvm.throwFrom("getDistrict");
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "getDistrict"), "");
    EXPECT_FALSE(pendingJavaException());
    ASSERT_EQ(count(engine::LogLevel::Error), 2);
    EXPECT_NE(log[0].second.find("java.lang.IllegalStateException: showBanner failed on purpose"),
              std::string::npos);

    jvm.throwFrom("");
    EXPECT_EQ(bridge.callStaticIntMethod(kBridge, "showBanner", 1), 9);
    EXPECT_EQ(bridge.callStaticStringMethod(kBridge, "getDistrict"), "kept");
}

// A JNIEnv belongs to one thread, so the bridge has to attach a thread that Java doesn't know. The
// join comes before the checks: it makes answer readable here and gives the thread time to detach,
// after which Java no longer counts it as alive.
TEST_F(JniAppBridgeTest, NativeThreadIsAttachedForTheCallAndDetachedWhenItEnds) {
    jvm.setAnswer("showBanner", 4);
    int answer = 0;
    std::thread native([&] { answer = bridge.callStaticIntMethod(kBridge, "showBanner", 2); });
    native.join();
    EXPECT_EQ(answer, 4);
    EXPECT_EQ(jvm.takeCalls(), std::vector<std::string>{"showBanner(2)"});
    const std::string caller = jvm.lastCallerThread();
    EXPECT_NE(caller, "main");
    EXPECT_FALSE(jvm.threadAlive(caller));
    EXPECT_TRUE(jvm.threadAlive("main"));
}

// A null VM is a valid state: calls give their defaults and cacheClass answers false.
TEST_F(JniAppBridgeTest, BridgeWithoutVmAnswersDefaults) {
    engine::JniAppBridge detached(nullptr);
    EXPECT_EQ(detached.callStaticIntMethod(kBridge, "ExitApp"), 0);
    EXPECT_EQ(detached.callStaticStringMethod(kBridge, "getDistrict"), "");
    EXPECT_FALSE(detached.cacheClass(kBridge));
    EXPECT_TRUE(jvm.takeCalls().empty());
}

// TestJvm::shared() must come first, since its first use loads the library that installs the
// bridge. The call then goes through AppBridge::getInstance(), as the game's own calls do.
TEST(JniOnLoadTest, LoadingTheGameLibraryInstallsTheJniBridge) {
    TestJvm& jvm = TestJvm::shared();
    EXPECT_TRUE(jvm.loadInstalledJniBridge());
    jvm.reset();
    jvm.setAnswer("moreGame", 2);
    EXPECT_EQ(engine::AppBridge::getInstance()->callStaticIntMethod(kBridge, "moreGame"), 2);
    EXPECT_EQ(jvm.takeCalls(), std::vector<std::string>{"moreGame()"});
}

} // namespace
