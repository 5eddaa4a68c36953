#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace {

const std::vector<std::string> kDefaultAssets{"/repo/assets", "/build/generated"};

struct GoodCase {
    std::vector<std::string> args;
    std::function<void(HostOptions&)> expect;
};

class HostOptionsGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(HostOptionsGood, ParsesIntoTheExpectedOptions) {
    const GoodCase& c = GetParam();
    HostOptions expected;
    expected.defaultAssetDirs = kDefaultAssets;
    c.expect(expected);

    const HostOptions options = HostOptions::parse(c.args, kDefaultAssets);

    ASSERT_TRUE(options.ok()) << options.error;
    EXPECT_EQ(options.assetsDir, expected.assetsDir);
    EXPECT_EQ(options.defaultAssetDirs, expected.defaultAssetDirs);
    EXPECT_EQ(options.dataDir, expected.dataDir);
    EXPECT_EQ(options.serverUrl, expected.serverUrl);
    EXPECT_EQ(options.serverSource, expected.serverSource);
    EXPECT_EQ(options.frames, expected.frames);
    EXPECT_EQ(options.seconds, expected.seconds);
    EXPECT_EQ(options.realtime, expected.realtime);
    EXPECT_EQ(options.scriptPath, expected.scriptPath);
    EXPECT_EQ(options.logScenes, expected.logScenes);
    EXPECT_EQ(options.showHelp, expected.showHelp);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsGood,
    ::testing::Values(
        GoodCase{{}, [](HostOptions&) {}},
        GoodCase{{"--assets", "/a"}, [](HostOptions& o) { o.assetsDir = "/a"; }},
        GoodCase{{"--data=/tmp/d"}, [](HostOptions& o) { o.dataDir = "/tmp/d"; }},
        GoodCase{{"--server", "http://127.0.0.1:8080/api"},
                 [](HostOptions& o) {
                     o.serverUrl = "http://127.0.0.1:8080/api";
                     o.serverSource = "--server";
                 }},
        GoodCase{{"--server=https://games.example"},
                 [](HostOptions& o) {
                     o.serverUrl = "https://games.example";
                     o.serverSource = "--server";
                 }},
        GoodCase{{"--server=http://games.example//"},
                 [](HostOptions& o) {
                     o.serverUrl = "http://games.example";
                     o.serverSource = "--server";
                 }},
        GoodCase{{"--frames", "600"}, [](HostOptions& o) { o.frames = 600; }},
        GoodCase{{"--seconds", "2.5"}, [](HostOptions& o) { o.seconds = 2.5; }},
        GoodCase{{"--realtime", "--log-scenes"}, [](HostOptions& o) { o.realtime = o.logScenes = true; }},
        GoodCase{{"--script", "steps.txt", "--frames", "1"},
                 [](HostOptions& o) {
                     o.scriptPath = "steps.txt";
                     o.frames = 1;
                 }},
        // The later of two values wins.
        GoodCase{{"--data", "one", "--data", "two"}, [](HostOptions& o) { o.dataDir = "two"; }},
        // Help stops reading, so what follows it does not matter.
        GoodCase{{"--help", "--bogus"}, [](HostOptions& o) { o.showHelp = true; }},
        GoodCase{{"--frames", "5", "-h"},
                 [](HostOptions& o) {
                     o.frames = 5;
                     o.showHelp = true;
                 }}));

struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

class HostOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(HostOptionsBad, IsRefusedWithAReason) {
    const HostOptions options = HostOptions::parse(GetParam().args, kDefaultAssets);
    EXPECT_FALSE(options.ok());
    EXPECT_NE(options.error.find(GetParam().error), std::string::npos) << options.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsBad,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"},
                      BadCase{{"stray"}, "unexpected argument 'stray'"},
                      BadCase{{"--frames"}, "--frames needs a value"},
                      BadCase{{"--frames", "0"}, "--frames needs a whole number"},
                      BadCase{{"--frames", "-3"}, "--frames needs a whole number"},
                      BadCase{{"--frames", "12x"}, "--frames needs a whole number"},
                      BadCase{{"--frames", "2.5"}, "--frames needs a whole number"},
                      BadCase{{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
                      BadCase{{"--seconds", "0"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "-1"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "nan"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "inf"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "1e7"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds="}, "--seconds needs a number of seconds"},
                      BadCase{{"--frames", "10", "--seconds", "1"}, "--frames and --seconds exclude each other"},
                      BadCase{{"--server", "localhost:80"}, "--server needs an http:// or https:// address"},
                      BadCase{{"--server", "http://"}, "--server needs an http:// or https:// address"},
                      BadCase{{"--realtime=yes"}, "--realtime takes no value"},
                      BadCase{{"--assets", ""}, "--assets needs a folder"},
                      BadCase{{"--data="}, "--data needs a folder"},
                      BadCase{{"--script", ""}, "--script needs a file"},
                      // The first problem is the one reported.
                      BadCase{{"--frames", "x", "--bogus"}, "--frames needs a whole number"}));

struct ServerVariableCase {
    std::vector<std::string> args;
    const char* variable;
    std::string url;
    std::string source;
    std::string error;
};

class HostOptionsServerVariable : public ::testing::TestWithParam<ServerVariableCase> {};

TEST_P(HostOptionsServerVariable, IsCheckedLikeTheOption) {
    const ServerVariableCase& c = GetParam();
    const HostOptions options = HostOptions::parse(c.args, kDefaultAssets, c.variable);
    EXPECT_EQ(options.error, c.error);
    EXPECT_EQ(options.serverUrl, c.url);
    EXPECT_EQ(options.serverSource, c.source);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsServerVariable,
    ::testing::Values(
        ServerVariableCase{{}, "http://127.0.0.1:8080/", "http://127.0.0.1:8080", "GAME_SERVER_URL", ""},
        ServerVariableCase{{}, "localhost:80", "", "",
                           "GAME_SERVER_URL needs an http:// or https:// address, not 'localhost:80'"},
        ServerVariableCase{{}, "", "", "", ""},
        ServerVariableCase{{}, nullptr, "", "", ""},
        // The command line wins, and the variable it overrides is not looked at.
        ServerVariableCase{{"--server", "https://a.example"}, "bogus", "https://a.example", "--server", ""},
        ServerVariableCase{{"--help"}, "bogus", "", "", ""}));

TEST(HostOptionsUsage, DescribesEveryOptionAndScriptStep) {
    const std::string usage = HostOptions::usage("game-host", kDefaultAssets);
    for (const char* word : {"--assets", "--data", "--server", "GAME_SERVER_URL", "--frames", "--seconds", "--realtime",
                             "--script", "--log-scenes", "--help", "wait SECONDS", "tap X Y", "tap-node NAME", "back",
                             "type NAME TEXT", "wait-scene CLASS", "expect-node NAME", "/repo/assets",
                             "/build/generated"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
