/*
 * Checks how request nodes build their address, hand a reply to their listener and leave the
 * scene, using a real HTTP server on loopback. Transfers run in real time while the scene runs on
 * a virtual clock, so a test waits for a completion first and then steps a frame to have it
 * delivered. The player id, district and server address are shared globals: tests set them before
 * creating a node, and the base fixture restores them. Later cases cover number parsing and log
 * formatting, which need no server, and reports sent without a node.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GameServerStub.h"
#include "core/HttpNode.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using testsupport::GameServerFixture;

class HttpNodeTest : public GameServerFixture {
protected:
    // Puts the node on the scene as callers do and sends its request.
    engine::RefPtr<HttpNode> send(HttpNode* node) {
        // Taken before the node joins the scene, so a test can still ask the node for its parent
        // after the removal delay has detached it.
        engine::RefPtr<HttpNode> held(node);
        scene->addChild(node, kRequestZ);
        // Adding the listener is what starts the transfer, so tests that need hold() or a special
        // reply set them up before calling send().
        node->addConfirmListen([this](std::string reply) { replies.push_back(std::move(reply)); });
        return held;
    }

    // The last argument of Create is the raw flag: with false the query is completed to a district
    // address, with true it is taken as a whole address.
    engine::RefPtr<HttpNode> sendQuery(const std::string& query, bool silent) {
        return send(HttpNode::Create(query, silent, false));
    }

    engine::Vec2 windowCentre() const {
        const engine::Size win = director->getWinSize();
        return {win.width / 2, win.height / 2};
    }

    // Returns how many touches of one tap got past the nodes on top: 0 when they were swallowed, 1
    // when they went through. The difference is taken so that earlier taps do not count.
    // touchesBelow is dereferenced here, so it must first be set from addTouchCounter().
    int tapCentre() {
        const int before = *touchesBelow;
        engine::InputInjector::shared().tapWorld(windowCentre());
        return *touchesBelow - before;
    }

    // Bodies handed to the listener, in order of delivery. An empty body still adds an element, so
    // an empty vector means the listener was not called.
    std::vector<std::string> replies;
    // Touches that reach a node under the request nodes.
    int* touchesBelow = nullptr;
};

struct AddressCase {
    const char* what;
    const char* query;
    bool raw; // the query is a path on the server, the host goes before it
    // 0 stands for an unknown player, for whom no user_id is appended.
    int userId;
    int district;
    const char* target;
};

class HttpNodeAddressTest : public HttpNodeTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(HttpNodeAddressTest, RequestsTheAddressOfItsQuery) {
    const AddressCase& c = GetParam();
    gVar::user_id = c.userId;
    gVar::district = c.district;
    // The stub's port is chosen at run time, so the table can hold just the path and the host is
    // put before it here.
    const std::string query = c.raw ? server.hostUrl() + c.query : c.query;

    auto node = send(HttpNode::Create(query, true, c.raw));

    // The full address can be read as soon as the request is sent, while getQuery() keeps the text
    // as passed in, without an appended user_id.
    EXPECT_EQ(node->getUrl(), server.hostUrl() + c.target);
    EXPECT_EQ(node->getQuery(), query);
    ASSERT_TRUE(deliverOne());
    // Comparing the whole list also proves that exactly one request was made.
    ASSERT_EQ(server.targets(), std::vector<std::string>{c.target});
    EXPECT_EQ(replies, std::vector<std::string>{"ok"});
}

// With user 1234 and district 3, "type=4&x=1" goes to /serv/serv3/serv1.php and gains
// "&user_id=1234". The check for an existing id is a plain text search, so "dest_user_id=5"
// already counts as one and nothing is added. Raw addresses follow the same user id rule, but the
// district does not enter their path.
INSTANTIATE_TEST_SUITE_P(
    Forms, HttpNodeAddressTest,
    ::testing::Values(
        AddressCase{"UserIdAppended", "type=4&x=1", false, 1234, 3, "/serv/serv3/serv1.php?type=4&x=1&user_id=1234"},
        AddressCase{"QueryWithUserId", "type=1&user_id=77&gold=5", false, 1234, 3,
                    "/serv/serv3/serv1.php?type=1&user_id=77&gold=5"},
        AddressCase{"AnyUserIdTextCounts", "type=7&dest_user_id=5", false, 1234, 3,
                    "/serv/serv3/serv1.php?type=7&dest_user_id=5"},
        AddressCase{"UnknownUser", "type=4&x=1", false, 0, 3, "/serv/serv3/serv1.php?type=4&x=1"},
        AddressCase{"DistrictZero", "type=4", false, 0, 0, "/serv/serv0/serv1.php?type=4"},
        AddressCase{"RawGetsUserId", "/raw/path.php?a=1", true, 1234, 3, "/raw/path.php?a=1&user_id=1234"},
        AddressCase{"RawWithUserId", "/raw/path.php?user_id=9", true, 1234, 3, "/raw/path.php?user_id=9"},
        AddressCase{"RawUnknownUser", "/raw/path.php?a=1", true, 0, 3, "/raw/path.php?a=1"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.what; });

struct BuilderCase {
    const char* what;
    // A plain function pointer, so the builders that take an argument are wrapped in lambdas
    // without captures.
    HttpNode* (*build)();
    bool silent;
    const char* target;
};

class HttpNodeBuilderTest : public HttpNodeTest, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(HttpNodeBuilderTest, BuildsItsWholeAddressWithoutAppendingTheUserId) {
    const BuilderCase& c = GetParam();
    // A known player is set on purpose: if the user id were appended to a built address as it is
    // to a query, the comparison of targets would show it.
    gVar::user_id = 1234;
    gVar::district = 3;
    // The Java side's answer is outside text: it is encoded like any other.
    bridge().setStringHandler("com/tarnix/tools/JavaInterface", "getDistrict",
                              [] { return std::string("hua wei&type=0"); });

    auto node = send(c.build());

    EXPECT_EQ(node->isSilent(), c.silent);
    EXPECT_EQ(node->getUrl(), server.hostUrl() + c.target);
    ASSERT_TRUE(deliverOne());
    EXPECT_EQ(server.targets(), std::vector<std::string>{c.target});
    EXPECT_EQ(replies, std::vector<std::string>{"ok"});
}

// In "hua wei&type=0" the space becomes %20, the ampersand %26 and the equals sign %3D, so the
// text stays one value and cannot add a parameter. Gift encodes its code in the same way and
// places user_id itself. Control takes its channel from the argument instead of asking the bridge.
INSTANTIATE_TEST_SUITE_P(
    Builders, HttpNodeBuilderTest,
    ::testing::Values(
        BuilderCase{"District", &HttpNode::accessDistrict, true,
                    "/serv/serv.php?version=V1.10&channel=hua%20wei%26type%3D0"},
        BuilderCase{"Video", &HttpNode::accessVideo, true, "/serv/ad.php?channel=hua%20wei%26type%3D0"},
        BuilderCase{"Gift", [] { return HttpNode::accessGift("AB 12&type=0?"); }, false,
                    "/serv/gift.php?code=AB%2012%26type%3D0%3F&user_id=1234&district=3"
                    "&channel=hua%20wei%26type%3D0"},
        BuilderCase{"Update", &HttpNode::accessUpdate, true,
                    "/serv/update.php?version=V1.10&channel=hua%20wei%26type%3D0"},
        BuilderCase{"Control", [] { return HttpNode::accessControl("q q&user_id=1"); }, true,
                    "/serv/control.php?version=V1.10&channel=q%20q%26user_id%3D1"}),
    [](const ::testing::TestParamInfo<BuilderCase>& info) { return info.param.what; });

TEST_F(HttpNodeTest, NothingIsSentBeforeAListenerIsAdded) {
    HttpNode* node = HttpNode::Create("type=4", false, false);
    scene->addChild(node, kRequestZ);
    step();
    // Creating the node, adding it to the scene and running a frame leave it idle, as no listener
    // has been added.
    EXPECT_FALSE(node->isAwaitingReply());
    EXPECT_EQ(server.received(), 0u);
}

TEST_F(HttpNodeTest, ReplyReachesTheListenerOnceAndTheNodeGoesAfterARemovalDelay) {
    server.setReply("5|1");
    auto node = sendQuery("type=4", false);
    ASSERT_TRUE(deliverOne());

    EXPECT_EQ(replies, std::vector<std::string>{"5|1"});
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(toasts().empty());
    // The node hides at once but stays a child for a while. Checking at 0.75 s and again at 0.85 s
    // after delivery pins the removal between those two moments.
    stepSeconds(0.75f);
    EXPECT_EQ(node->getParent(), scene);
    stepSeconds(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HttpNodeTest, OnlyTheFirstListenerIsCalledAndOnlyOnce) {
    server.setReply("5|1");
    HttpNode* node = HttpNode::Create("type=4", true, false);
    scene->addChild(node, kRequestZ);
    std::vector<std::string> first, second;
    node->addConfirmListen([&first](std::string reply) { first.push_back(reply); });
    node->addConfirmListen([&second](std::string reply) { second.push_back(reply); });
    // Both calls to addConfirmListen send a request, so two arrive at the server although one
    // listener is answered.
    ASSERT_TRUE(server.waitForRequests(2));

    // Keeps the node valid for the loop condition. The two completions may be handed over in one
    // frame or in two, so the loop delivers until the node awaits nothing more.
    engine::RefPtr<HttpNode> held(node);
    while (held->isAwaitingReply()) ASSERT_TRUE(deliverOne());

    EXPECT_EQ(first, std::vector<std::string>{"5|1"});
    EXPECT_TRUE(second.empty());
}

struct BodyCase {
    const char* what;
    const char* body;
    // True when the node must treat the body as an error even though the status is 200.
    bool failure;
};

class HttpNodeBodyTest : public HttpNodeTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(HttpNodeBodyTest, NonSilentNodeTellsFailuresAndPassesTheRest) {
    const BodyCase& c = GetParam();
    server.setReply(c.body);
    auto node = sendQuery("type=4", false);
    ASSERT_TRUE(deliverOne());

    // A failure is kept from the listener, and a non-silent node tells the player through a toast
    // and a warning sound instead.
    EXPECT_EQ(replies.empty(), c.failure);
    const std::vector<ToastNode*> shown = toasts();
    ASSERT_EQ(shown.size(), c.failure ? 1u : 0u);
    EXPECT_EQ(warningSounds(), c.failure ? 1 : 0);
    if (c.failure) {
        EXPECT_EQ(shown[0]->getText(), UT::getConfStr("word", "networkerr"));
        EXPECT_EQ(shown[0]->getLocalZOrder(), kToastZ);
    }
    EXPECT_FALSE(node->isVisible());
    stepSeconds(0.85f);
    EXPECT_EQ(node->getParent(), nullptr);
}

// "-1" is a refusal only as the whole body, since "-10" passes. "http" and "HTTP" mark an error
// page wherever they are found in these bodies, but the mixed-case "Http" does not. An empty body
// is a valid reply and reaches the listener as an empty string.
INSTANTIATE_TEST_SUITE_P(Bodies, HttpNodeBodyTest,
                         ::testing::Values(BodyCase{"Refusal", "-1", true},
                                           BodyCase{"ErrorPage", "<html>see http://example.org</html>", true},
                                           BodyCase{"StatusLine", "HTTP/1.1 502 Bad Gateway", true},
                                           BodyCase{"NegativeNumber", "-10", false},
                                           BodyCase{"MixedCase", "Http", false},
                                           BodyCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<BodyCase>& info) { return info.param.what; });

struct StatusCase {
    const char* what;
    int status;
    const char* body;
    bool failure;
};

class HttpNodeStatusTest : public HttpNodeTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpNodeStatusTest, OnlyA2xxReplyReachesTheListener) {
    const StatusCase& c = GetParam();
    server.setReply(c.body, c.status);
    auto node = sendQuery("type=4", false);
    ASSERT_TRUE(deliverOne());

    EXPECT_EQ(replies.empty(), c.failure);
    EXPECT_EQ(toasts().size(), c.failure ? 1u : 0u);
    // The log must name the status of a refused reply and must not contain such a line for an
    // accepted one.
    EXPECT_EQ(logged("refused (HTTP status " + std::to_string(c.status) + ")"), c.failure);
    stepSeconds(0.85f);
    EXPECT_EQ(node->getParent(), nullptr);
}

// These bodies would be passed on with status 200, so the status alone decides here: 201 and 206
// are accepted, 400, 404 and 500 are not.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpNodeStatusTest,
                         ::testing::Values(StatusCase{"ServerError", 500, "1", true},
                                           StatusCase{"NotFound", 404, "5|1", true},
                                           StatusCase{"BadRequest", 400, "5|1", true},
                                           StatusCase{"Created", 201, "5|1", false},
                                           StatusCase{"Partial", 206, "5|1", false}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.what; });

// Following a redirect would show in different places: on the second stub for another host, on the
// first stub for the same host.
struct RedirectCase {
    const char* what;
    bool otherHost;
};

class HttpNodeRedirectTest : public HttpNodeTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(HttpNodeRedirectTest, RedirectIsRefusedAndNotFollowed) {
    testsupport::GameServerStub elsewhere;
    ASSERT_TRUE(elsewhere.ready());
    // Gives the second stub a reply that a listener would accept, so a followed redirect would
    // also show up in replies.
    elsewhere.setReply("5|1");
    const std::string target = "/serv/serv0/serv1.php?type=4&moved=1";
    server.setRedirect((GetParam().otherHost ? elsewhere.hostUrl() : server.hostUrl()) + target);

    auto node = sendQuery("type=4", true);
    ASSERT_TRUE(deliverOne());

    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(logged("refused (HTTP status 302)"));
    // The stub answers each GET with the redirect, so following it to the same host would add a
    // second target to this list.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/serv/serv0/serv1.php?type=4"});
    EXPECT_EQ(elsewhere.received(), 0u);
    stepSeconds(0.85f);
    EXPECT_EQ(node->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, HttpNodeRedirectTest,
                         ::testing::Values(RedirectCase{"OtherHost", true}, RedirectCase{"SameHost", false}),
                         [](const ::testing::TestParamInfo<RedirectCase>& info) { return info.param.what; });

TEST_F(HttpNodeTest, RefusedReplyIsLoggedCutAndEscaped) {
    std::string page = "<html>\x01\xff";
    // Appended separately because a hex escape in a literal takes in the hex digits after it, and
    // A is one.
    page += std::string(10 * 1024 * 1024, 'A');
    server.setReply(page, 500);
    sendQuery("type=4", true);
    ASSERT_TRUE(deliverOne());

    EXPECT_TRUE(logged("refused (HTTP status 500): \"<html>\\x01\\xFFAAA"));
    // The count is the full size of the reply, not of the part shown: 6 characters of markup, 2
    // unprintable bytes and 10485760 letters give 10485768.
    EXPECT_TRUE(logged("A... (" + std::to_string(page.size()) + " bytes)\""));
    // Looks at every line kept so far, so the huge page must not reach the log by another message
    // either.
    EXPECT_TRUE(loggedLinesShorterThan(200));
}

TEST_F(HttpNodeTest, RefusalOnASilentNodeShowsNothingAndTheNodeGoes) {
    server.setReply("-1");
    auto node = sendQuery("type=1", true);
    ASSERT_TRUE(deliverOne());

    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(warningSounds(), 0);
    // A refusal removes a silent node after the same delay as a delivered reply, between 0.75 s
    // and 0.85 s.
    stepSeconds(0.75f);
    EXPECT_EQ(node->getParent(), scene);
    stepSeconds(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(HttpNodeTest, NonSilentNodeMasksTheScreenWithATurningIcon) {
    // Held so that no reply can hide the node while its children are inspected.
    server.hold();
    auto node = sendQuery("type=4", false);

    ASSERT_EQ(node->getChildrenCount(), 2u);
    // The order of the children matters: the mask comes first and the icon after it, so the icon
    // is drawn on top.
    auto* mask = dynamic_cast<engine::Sprite*>(node->getChildren()[0]);
    auto* spinner = dynamic_cast<engine::Sprite*>(node->getChildren()[1]);
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(mask->getPosition(), windowCentre());
    EXPECT_FLOAT_EQ(mask->getScale(), 20);
    EXPECT_EQ(spinner->getPosition(), windowCentre());
    // The icon has made half a turn after 1 s. At 2.5 s a steady half turn per second would have
    // reached 450 degrees, but the expected reading is 360.
    stepSeconds(1.0f);
    EXPECT_NEAR(spinner->getRotation(), 180, 1);
    stepSeconds(1.5f);
    EXPECT_NEAR(spinner->getRotation(), 360, 0.01);
}

TEST_F(HttpNodeTest, SilentNodeNeitherShowsNorBlocks) {
    touchesBelow = addTouchCounter();
    server.hold();
    auto node = sendQuery("type=1", true);
    step();

    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(tapCentre(), 1);
    // Goes past the 6 s after which a non-silent node gives up. A silent node has no such expiry
    // and stays on the scene while its request is open.
    stepSeconds(7.0f);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(node->getParent(), scene);
}

TEST_F(HttpNodeTest, ServerThatNeverAnswersEndsInTheNetworkErrorToast) {
    touchesBelow = addTouchCounter();
    server.hold();
    auto node = sendQuery("type=4", false);
    ASSERT_TRUE(server.waitForRequests(1));

    // Stops just short of the 6 s expiry, where the node still swallows touches; the next 0.1 s
    // crosses it.
    stepSeconds(5.95f);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(tapCentre(), 0);

    stepSeconds(0.1f);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->getText(), UT::getConfStr("word", "networkerr"));
    EXPECT_EQ(warningSounds(), 1);
    // After an expiry the node stays visible until its removal, whereas a delivered reply hides it
    // at once.
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getParent(), scene);

    // Now at 6.75 s, then at 6.85 s: the removal delay of about 0.8 s counts from the expiry at 6
    // s, not from the sending.
    stepSeconds(0.7f);
    EXPECT_EQ(node->getParent(), scene);
    stepSeconds(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);

    // The toast blocks touches while it shows; afterwards nothing does.
    stepSeconds(1.5f);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(tapCentre(), 1);
    EXPECT_TRUE(replies.empty());
}

TEST_F(HttpNodeTest, ReplyCancelsTheExpiry) {
    server.hold();
    server.setReply("5|1");
    auto node = sendQuery("type=4", false);
    ASSERT_TRUE(server.waitForRequests(1));
    // Leaves half a second before the expiry. The 1 s stepped after delivery then ends near 6.5 s,
    // so an expiry that was still running would show its toast, and the removal delay is over as
    // well.
    stepSeconds(5.5f);

    server.release();
    ASSERT_TRUE(deliverOne());
    stepSeconds(1.0f);

    EXPECT_EQ(replies, std::vector<std::string>{"5|1"});
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(warningSounds(), 0);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(HttpNodeTest, ReplyAfterTheExpiryIsDropped) {
    server.hold();
    server.setReply("5|1");
    auto node = sendQuery("type=4", false);
    ASSERT_TRUE(server.waitForRequests(1));
    // Just past the expiry but within the removal delay, so the late reply meets a node that is
    // still on the scene and has already reported the error.
    stepSeconds(6.05f);
    ASSERT_EQ(toasts().size(), 1u);

    server.release();
    ASSERT_TRUE(deliverOne());

    EXPECT_TRUE(replies.empty());
    // The count stays at one: the late reply brings neither a second toast nor a call of the
    // listener.
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(warningSounds(), 1);
    EXPECT_FALSE(node->isAwaitingReply());
    EXPECT_TRUE(logged("dropped"));
}

TEST_F(HttpNodeTest, NodeRemovedWithItsSceneNeverCallsItsListener) {
    server.hold();
    // The returned reference is not kept here, so the test does not prolong the life of either
    // node beyond that of the scene.
    sendQuery("type=4", false);
    sendQuery("type=1", true);
    ASSERT_TRUE(server.waitForRequests(2));

    // The scene change is carried out by the following frame, and the replies are released only
    // after it, so they complete for nodes that are already gone.
    director->replaceScene(engine::Scene::create());
    step();
    server.release();
    ASSERT_TRUE(deliverOne());
    // The two completions need not arrive together; this gives the second one another frame.
    step();

    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(toasts().empty());
}

struct BrokenServerCase {
    const char* what;
    bool silent;
};

class HttpNodeTransferErrorTest : public HttpNodeTest, public ::testing::WithParamInterface<BrokenServerCase> {};

TEST_P(HttpNodeTransferErrorTest, WithoutAServerAddressTheRequestFailsAtTheNextFrame) {
    // Cleared before the node is created, so the address it builds has no host to connect to.
    HttpNode::hostUrl.clear();
    auto node = sendQuery("type=4", GetParam().silent);
    // Decided on the main thread, so runs repeat whatever the threads do.
    EXPECT_FALSE(engine::HttpClient::getInstance()->isRunning());
    step();

    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(logged("error buffer: "));
    if (GetParam().silent) {
        // Nothing else would ever take a silent node away.
        stepSeconds(0.85f);
        EXPECT_EQ(node->getParent(), nullptr);
    } else {
        // A non-silent node does not report a failed transfer at once but leaves that to its
        // expiry: no toast at 5.9 s, one at 6.1 s, and the node is gone 0.8 s later.
        stepSeconds(5.9f);
        EXPECT_TRUE(toasts().empty());
        stepSeconds(0.2f);
        EXPECT_EQ(toasts().size(), 1u);
        stepSeconds(0.8f);
        EXPECT_EQ(node->getParent(), nullptr);
    }
    EXPECT_EQ(server.received(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Nodes, HttpNodeTransferErrorTest,
                         ::testing::Values(BrokenServerCase{"Silent", true}, BrokenServerCase{"Shown", false}),
                         [](const ::testing::TestParamInfo<BrokenServerCase>& info) { return info.param.what; });

// The variable names the running stub, so if it were read, the request would succeed and be
// counted there.
TEST_F(HttpNodeTest, TheEnvironmentDoesNotSetTheServerAddress) {
    HttpNode::hostUrl.clear();
    ASSERT_EQ(::setenv("GAME_SERVER_URL", server.hostUrl().c_str(), 1), 0);
    auto node = sendQuery("type=4", true);
    step();
    ::unsetenv("GAME_SERVER_URL");

    EXPECT_EQ(HttpNode::hostUrl, "");
    EXPECT_FALSE(engine::HttpClient::getInstance()->isRunning());
    EXPECT_EQ(server.received(), 0u);
}

struct NumberCase {
    const char* what;
    std::string reply;
    // Empty when the reply must not be read as a number.
    std::optional<int> number;
};

class HttpNodeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HttpNodeNumberTest, ReadsOnlyAWholeNumberInRange) {
    EXPECT_EQ(HttpNode::numberReply(GetParam().reply), GetParam().number);
}

// White space around the number is dropped, so " \t1234\r\n" gives 1234, but space inside it is
// not accepted. A minus sign is allowed, a plus sign is not. 2147483647 is the largest 32-bit int;
// one more gives no value instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpNodeNumberTest,
    ::testing::Values(NumberCase{"Plain", "1234", 1234}, NumberCase{"WhiteSpaceAround", " \t1234\r\n", 1234},
                      NumberCase{"Negative", "-1", -1}, NumberCase{"Largest", "2147483647", 2147483647},
                      NumberCase{"TooLarge", "2147483648", std::nullopt},
                      NumberCase{"TrailingText", "42abc", std::nullopt},
                      NumberCase{"Pieces", "5|6|7|8", std::nullopt}, NumberCase{"Exponent", "1e9", std::nullopt},
                      NumberCase{"Plus", "+1", std::nullopt}, NumberCase{"Inner", "1 2", std::nullopt},
                      NumberCase{"Empty", "", std::nullopt}, NumberCase{"Blank", " \n", std::nullopt},
                      NumberCase{"Huge", "1" + std::string(10 * 1024 * 1024, 'A'), std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.what; });

TEST(HttpNodeLogTest, RepliesAreShownCutAndEscaped) {
    EXPECT_EQ(HttpNode::replyForLog("42abc"), "\"42abc\"");
    // The length 7 is passed because the text contains a null byte, which would otherwise end it.
    // The backslash is escaped too, as \x5C, so a backslash in the output always starts an escape.
    EXPECT_EQ(HttpNode::replyForLog(std::string("a\x01\xff\\\n\0b", 7)), "\"a\\x01\\xFF\\x5C\\x0A\\x00b\"");
    // 101 bytes in all. The cut keeps the first kLoggedReplyBytes of them, which are the digit and
    // one letter fewer than that limit, and then states the full size.
    const std::string shown = HttpNode::replyForLog("1" + std::string(100, 'A'));
    EXPECT_EQ(shown, "\"1" + std::string(HttpNode::kLoggedReplyBytes - 1, 'A') + "... (101 bytes)\"");
}

struct ReportCase {
    const char* what;
    const char* query;
    int userId;
    const char* target;
};

class VisitUrlTest : public HttpNodeTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(VisitUrlTest, ReportsGoToTheDistrictWithoutANode) {
    const ReportCase& c = GetParam();
    gVar::user_id = c.userId;
    gVar::district = 2;
    // Counted before the call, because a report must leave the scene as it was, without adding a
    // request node.
    const std::size_t children = scene->getChildrenCount();

    UT::visitUrl(c.query);

    EXPECT_EQ(scene->getChildrenCount(), children);
    // Waits for the arrival at the server only; a report has no listener, so no frame is needed to
    // deliver anything.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.targets(), std::vector<std::string>{c.target});
}

// Reports follow the same user id rule as nodes: appended for player 1234, left alone when the
// query has one, and left out for player 0. District 2 gives /serv/serv2/.
INSTANTIATE_TEST_SUITE_P(
    Reports, VisitUrlTest,
    ::testing::Values(ReportCase{"UserIdAppended", "type=15&step=3", 1234,
                                 "/serv/serv2/serv1.php?type=15&step=3&user_id=1234"},
                      ReportCase{"QueryWithUserId", "type=7&user_id=5", 1234, "/serv/serv2/serv1.php?type=7&user_id=5"},
                      ReportCase{"UnknownUser", "type=16&stage=4", 0, "/serv/serv2/serv1.php?type=16&stage=4"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.what; });

} // namespace
