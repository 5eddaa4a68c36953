/*
 * Checks HostOptions::parse, which turns command-line arguments, default asset folders and an
 * optional server variable into one options value, and HostOptions::usage, which describes them.
 * Three parameterized suites cover argument lists that must be accepted, lists that must be
 * refused with a given message, and the interplay of the server variable with the command line.
 * Each suite pairs one test body with a table, so a new rule usually needs only a new row. The
 * tests work on values in memory and open none of the folders or files they name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace {

// The folders need not exist, since the tests only compare the strings and look for them in the
// usage text.
const std::vector<std::string> kDefaultAssets{"/repo/assets", "/build/generated"};

struct GoodCase {
    std::vector<std::string> args;
    // Edits a default HostOptions into the one the arguments should give, so a row names only the
    // fields that differ from the defaults.
    std::function<void(HostOptions&)> expect;
};

class HostOptionsGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(HostOptionsGood, ParsesIntoTheExpectedOptions) {
    const GoodCase& c = GetParam();
    // Starting from a default-constructed value ties the rows to the defaults in HostOptions
    // itself: a changed default needs no edit here unless a row relies on it.
    HostOptions expected;
    expected.defaultAssetDirs = kDefaultAssets;
    c.expect(expected);

    const HostOptions options = HostOptions::parse(c.args, kDefaultAssets);

    // Stops here on a refused list, so that the field comparisons below do not bury the parser's
    // reason.
    ASSERT_TRUE(options.ok()) << options.error;
    // Comparing all these fields for every row also catches an option that changes a field it
    // should leave alone. A new field of HostOptions needs its own line here, or no row will check
    // it.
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
    EXPECT_EQ(options.battleStage, expected.battleStage);
    EXPECT_EQ(options.difficulty, expected.difficulty);
    EXPECT_EQ(options.openStages, expected.openStages);
    EXPECT_EQ(options.seed, expected.seed);
}

// The rows cover both spellings of a value, "--data=/tmp/d" and "--assets" followed by "/a", as
// well as flags that take no value. The first row passes no arguments and expects the defaults
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, HostOptionsGood,
    ::testing::Values(
        GoodCase{{}, [](HostOptions&) {}},
        GoodCase{{"--assets", "/a"}, [](HostOptions& o) { o.assetsDir = "/a"; }},
        GoodCase{{"--data=/tmp/d"}, [](HostOptions& o) { o.dataDir = "/tmp/d"; }},
        GoodCase{{"--server", "http://127.0.0.1:8080/api"},
                 [](HostOptions& o) {
                     o.serverUrl = "http://127.0.0.1:8080/api";
                     // The source names where the address came from, here the option; the variable
                     // suite below expects the variable's name instead.
                     o.serverSource = "--server";
                 }},
        GoodCase{{"--server=https://games.example"},
                 [](HostOptions& o) {
                     o.serverUrl = "https://games.example";
                     o.serverSource = "--server";
                 }},
        GoodCase{{"--server=http://games.example//"},
                 [](HostOptions& o) {
                     // Trailing slashes are cut off the address, even when there are several.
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
        // A battle opens every stage and plays difficulty 1 unless told otherwise.
        GoodCase{{"--battle", "0"}, [](HostOptions& o) { o.battleStage = 0; }},
        // A script plays the battle.
        GoodCase{{"--battle", "1", "--script", "steps.txt"},
                 [](HostOptions& o) {
                     o.battleStage = 1;
                     o.scriptPath = "steps.txt";
                 }},
        GoodCase{{"--battle=60", "--difficulty", "3", "--stages", "1", "--seed", "42", "--frames", "9"},
                 [](HostOptions& o) {
                     // Stage 60 and difficulty 3 are the highest values accepted and one open
                     // stage is the lowest; the refused rows further down try the values just
                     // outside.
                     o.battleStage = 60;
                     o.difficulty = 3;
                     o.openStages = 1;
                     o.seed = 42;
                     o.frames = 9;
                 }},
        GoodCase{{"--battle", "7", "--seed=-12", "--stages=60"},
                 [](HostOptions& o) {
                     o.battleStage = 7;
                     // A seed may be negative. The row also passes --stages=60 without setting
                     // openStages here, so it holds only while 60 is the default.
                     o.seed = -12;
                 }},
        // The later of two values wins.
        GoodCase{{"--data", "one", "--data", "two"}, [](HostOptions& o) { o.dataDir = "two"; }},
        // Help stops reading, so what follows it does not matter.
        GoodCase{{"--help", "--bogus"}, [](HostOptions& o) { o.showHelp = true; }},
        GoodCase{{"--frames", "5", "-h"},
                 [](HostOptions& o) {
                     // Options read before the help flag keep their values; only what follows it
                     // is skipped.
                     o.frames = 5;
                     o.showHelp = true;
                 }}));

struct BadCase {
    std::vector<std::string> args;
    // A part of the message that must appear, not necessarily all of it, so a row can leave out
    // the tail that quotes the bad value.
    std::string error;
};

class HostOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(HostOptionsBad, IsRefusedWithAReason) {
    const HostOptions options = HostOptions::parse(GetParam().args, kDefaultAssets);
    EXPECT_FALSE(options.ok());
    // Prints the whole message on a mismatch, since the row holds only the part that was looked
    // for.
    EXPECT_NE(options.error.find(GetParam().error), std::string::npos) << options.error;
}

// Number rows probe the edges of each range and the ways text can fail to be a number. "12x" and
// "2.5" must not be read as 12 or 2, and 99999999999999999999 is too large for 64 bits. For
// seconds, "nan" and "inf" are refused although common number parsers accept them, and so is the
// finite but huge 1e7. Other rows combine options: frames exclude seconds, and difficulty, stages
// and seed are refused without a battle.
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
                      BadCase{{"--battle", "61"}, "--battle needs a stage from 0 to 60, not '61'"},
                      BadCase{{"--battle", "-1"}, "--battle needs a stage from 0 to 60"},
                      BadCase{{"--battle"}, "--battle needs a value"},
                      BadCase{{"--battle", "1", "--difficulty", "0"}, "--difficulty needs a difficulty from 1 to 3"},
                      BadCase{{"--battle", "1", "--difficulty", "4"}, "--difficulty needs a difficulty from 1 to 3"},
                      BadCase{{"--battle", "1", "--stages", "0"}, "--stages needs a number of open stages from 1 to 60"},
                      BadCase{{"--battle", "1", "--stages", "61"}, "--stages needs a number of open stages"},
                      BadCase{{"--battle", "1", "--seed", "1.5"}, "--seed needs a whole number, not '1.5'"},
                      BadCase{{"--battle", "1", "--seed", "-"}, "--seed needs a whole number"},
                      BadCase{{"--battle", "1", "--seed", "99999999999999999999"}, "--seed needs a whole number"},
                      BadCase{{"--difficulty", "2"}, "--difficulty, --stages and --seed go with --battle"},
                      BadCase{{"--seed=3"}, "--difficulty, --stages and --seed go with --battle"},
                      // The first problem is the one reported.
                      BadCase{{"--frames", "x", "--bogus"}, "--frames needs a whole number"}));

struct ServerVariableCase {
    std::vector<std::string> args;
    // A C string, as getenv returns it, so that a null pointer can stand for a variable that is
    // not set.
    const char* variable;
    std::string url;
    std::string source;
    // Compared as a whole, unlike the error in BadCase, so a row that expects success also proves
    // that no error was set.
    std::string error;
};

class HostOptionsServerVariable : public ::testing::TestWithParam<ServerVariableCase> {};

TEST_P(HostOptionsServerVariable, IsCheckedLikeTheOption) {
    const ServerVariableCase& c = GetParam();
    // The third argument carries the variable's value, so these tests never touch the process
    // environment.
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
    // The words are searched for literally, so renaming a placeholder such as STAGE in the usage
    // text means changing it here too. The last two are the default asset folders, which the text
    // must list as well.
    for (const char* word : {"--assets", "--data", "--server", "GAME_SERVER_URL", "--frames", "--seconds", "--realtime",
                             "--script", "--log-scenes", "--battle STAGE", "--difficulty D",
                             "--stages N", "--seed S", "result=none", "--help", "wait SECONDS", "tap X Y", "tap-node NAME", "back",
                             "type NAME TEXT", "wait-scene CLASS", "expect-node NAME", "/repo/assets",
                             "/build/generated"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
