/*
 * Runs a GameServer on the loopback address for each test and talks to it over HTTP, so routing,
 * decoding, faults and the request log are checked as a client meets them. Many tests first
 * register a player with type=0; in a fresh server that player gets id 1001, which the later
 * requests name. Requests under /serv/ are the game's and are logged, while those under /standin/
 * steer the server or read its records. The texts that describe faults are also parsed on their
 * own, without a server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "GameServer.h"

namespace {

class GameServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test talks to a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // The result is empty when no reply came at all, so callers check it before reading status or
    // body.
    httplib::Result get(const std::string& target) {
        httplib::Client client("127.0.0.1", server.port());
        return client.Get(target.c_str());
    }
    std::string body(const std::string& target) {
        httplib::Result result = get(target);
        // The marker keeps a lost connection apart from a reply whose body is empty, which one of
        // the faults produces.
        return result ? result->body : "<no reply>";
    }

    GameServer server;
};

TEST_F(GameServerTest, ServesTheWorldOnAFreeLoopbackPortAndLogsTargets) {
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(body("/serv/serv.php?version=V1.10&channel=windows"), "1");
    EXPECT_EQ(body("/serv/serv1/serv1.php?type=0&version=V1.10&channel=windows&brand=no"), "1001");
    httplib::Result missing = get("/nothing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // Targets are kept in order of arrival with their query, including the one answered with 404.
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/serv/serv.php?version=V1.10&channel=windows",
                                                          "/serv/serv1/serv1.php?type=0&version=V1.10&channel=windows&brand=no",
                                                          "/nothing"}));
}

TEST_F(GameServerTest, PercentEncodedFieldsArriveDecoded) {
    body("/serv/serv1/serv1.php?type=0");
    EXPECT_EQ(body("/serv/serv1/serv1.php?type=8&user_id=1001&name=%C4%E3%BA%C3"), "1");
    // The name is compared as raw bytes. They are not valid UTF-8, so any conversion on the way
    // would show up here.
    server.withWorld([](GameWorld& world) { EXPECT_EQ(world.player(1001)->name, "\xC4\xE3\xBA\xC3"); });
}

struct FaultCase {
    const char* fault;
    int status;
    const char* body;
};

// The base fixture brings the running server, the parameter interface brings GetParam().
class GameServerFaultTest : public GameServerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(GameServerFaultTest, AFaultDamagesTheRepliesOfItsKindForItsCount) {
    body("/serv/serv1/serv1.php?type=0");
    const std::optional<ServerFault> fault = ServerFault::parse(GetParam().fault);
    ASSERT_TRUE(fault);
    // Each case ends in "*1", so the fault is spent on the first type=1 reply and the same request
    // then gets the normal "0|1". The district request is of another kind and stays undamaged.
    server.addFault(*fault);
    httplib::Result damaged = get("/serv/serv1/serv1.php?type=1&user_id=1001");
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->status, GetParam().status);
    EXPECT_EQ(damaged->body, GetParam().body);
    EXPECT_EQ(body("/serv/serv1/serv1.php?type=1&user_id=1001"), "0|1");
    EXPECT_EQ(body("/serv/serv.php"), "1");
}

// The normal reply here is "0|1": "cut" leaves "0" and "bare" loses the bar, giving "01". Only
// "error" changes the status, so the other damage can be noticed from the body alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameServerFaultTest,
    ::testing::Values(FaultCase{"type1=refuse*1", 200, "-1"},
                      FaultCase{"type1=error*1", 500, "<html><body>internal error</body></html>"},
                      FaultCase{"type1=page*1", 200, "<html><body>moved to http://example.invalid/</body></html>"},
                      FaultCase{"type1=cut*1", 200, "0"}, FaultCase{"type1=bare*1", 200, "01"},
                      FaultCase{"type1=text*1", 200, "abc"}, FaultCase{"type1=empty*1", 200, ""}));

TEST_F(GameServerTest, ControlRequestsSetAndClearFaultsAndReadTheReports) {
    // Without a count the fault lasts until it is cleared, hence "abc" twice in a row.
    EXPECT_EQ(body("/standin/fault?kind=district&mode=text"), "ok");
    EXPECT_EQ(body("/serv/serv.php"), "abc");
    EXPECT_EQ(body("/serv/serv.php"), "abc");
    // Clearing drops the faults but not the log: the two damaged requests made before it are still
    // listed at the end.
    EXPECT_EQ(body("/standin/clear"), "ok");
    EXPECT_EQ(body("/serv/serv.php"), "1");
    httplib::Result bad = get("/standin/fault?kind=district&mode=melt");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);

    body("/serv/serv1/serv1.php?type=0");
    body("/serv/serv1/serv1.php?type=16&stage=1&user_id=1001");
    // A report line holds the kind, the user id and the value.
    EXPECT_EQ(body("/standin/beacons"), "stage 1001 1\n");
    // Control requests are not in the game's log.
    EXPECT_EQ(body("/standin/log"), "/serv/serv.php\n/serv/serv.php\n/serv/serv.php\n/serv/serv1/serv1.php?type=0\n"
                                    "/serv/serv1/serv1.php?type=16&stage=1&user_id=1001\n");
}

TEST_F(GameServerTest, AControlRequestPutsARivalsLineOnTheChatBoard) {
    EXPECT_EQ(body("/standin/chat?user_id=101&content=duel%20me"), "ok");
    // In turn: an unknown player, no content, no player, and content that decodes to the two
    // characters stripped from chat lines, which leaves nothing to post.
    for (const char* bad : {"/standin/chat?user_id=42&content=hi", "/standin/chat?user_id=101", "/standin/chat?content=hi",
                            "/standin/chat?user_id=101&content=%60~"}) {
        httplib::Result refused = get(bad);
        ASSERT_TRUE(refused) << bad;
        EXPECT_EQ(refused->status, 400) << bad;
    }
    body("/serv/serv1/serv1.php?type=0");
    EXPECT_EQ(body("/serv/serv1/serv1.php?type=10&user_id=1001&last_date=0"),
              "2026-01-01 00:00:01`101`Rook`duel me`0`0`0`0`0`1`0`0");
    EXPECT_EQ(body("/standin/log"), "/serv/serv1/serv1.php?type=0\n/serv/serv1/serv1.php?type=10&user_id=1001&last_date=0\n");
}

struct ParseCase {
    const char* text;
    bool valid;
};

class FaultParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FaultParseTest, OnlyKnownModesAndPositiveCounts) {
    EXPECT_EQ(ServerFault::parse(GetParam().text).has_value(), GetParam().valid);
}

// The count may be left out, but after "*" it must be a whole positive number: "0", nothing and
// "2x" all fail. A missing kind, a missing mode and an unknown mode fail too.
INSTANTIATE_TEST_SUITE_P(Texts, FaultParseTest,
                         ::testing::Values(ParseCase{"all=refuse", true}, ParseCase{"type4=cut*3", true},
                                           ParseCase{"=refuse", false}, ParseCase{"all", false},
                                           ParseCase{"all=melt", false}, ParseCase{"all=cut*0", false},
                                           ParseCase{"all=cut*", false}, ParseCase{"all=cut*2x", false}));

TEST(GameServerLifeTest, StopsAndFreesItsPort) {
    GameServer server;
    ASSERT_TRUE(server.start());
    const int port = server.port();
    server.stop();
    EXPECT_FALSE(server.running());
    GameServer again;
    // Given a port, start() is asked for that very number, so this fails if the stopped server
    // still blocks it.
    EXPECT_TRUE(again.start(port));
}

} // namespace
