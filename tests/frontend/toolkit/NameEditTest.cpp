/*
 * Checks the dialog that changes a player's name for 20 money, against a stub server whose reply
 * each test picks. A confirmed name first passes local checks, then goes out in a request, and the
 * answer decides whether money is taken, the listener is called and the dialog closes. The answer
 * takes effect when deliverOne hands it over, so tests wait for the request, deliver it and then
 * look at gVar::money, accepted, the toasts and the dialog's parent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/GunInfo.h"
// (before the player-state fixture, whose store holds gun records)
#include "PlayerStateFixture.h"
#include "ToolkitImages.h"
#include "WordText.h"
#include "core/GameServerStub.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/InputInjector.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/TestImages.h"
#include "engine/ui/EditBoxTyping.h"
#include "frontend/toolkit/NameEdit.h"

namespace {

// "李明" in GBK, URL-encoded.
constexpr const char* kChineseName = "李明";
// Two bytes for each character: C0 EE and C3 F7.
constexpr const char* kChineseNameQuery = "%C0%EE%C3%F7";

class NameEditTest : public testsupport::GameServerFixture {
protected:
    static void SetUpTestSuite() { testsupport::buildBootTables(); }

    void SetUp() override {
        GameServerFixture::SetUp();
        // Built after the base fixture is up and dropped before it goes down, with the dialog
        // released ahead of both.
        state_.emplace();
        images_.searchFirst();
        for (const char* name : {"ui/pk/bg.png", "ui/pk/nameedit1.png", "ui/pk/nameedit2.png"}) {
            // The picture names contain folders, which must exist before a file can be written
            // there.
            std::filesystem::create_directories(std::filesystem::path(pk_.pathOf(name)).parent_path());
            // The character at index 6 is the first after "ui/pk/", so bg.png is made 300 high and
            // the two nameedit pictures 40.
            ASSERT_FALSE(pk_.writePng(name, 350, name[6] == 'b' ? 300 : 40).empty());
        }
        engine::FileUtils::getInstance()->addSearchPath(pk_.pathOf(""), true);
        for (int& flag : gVar::game_conf) flag = 1;
        gVar::user_id = 7;
        gVar::money = 100;
        // The default reply "1" accepts the name; tests of other outcomes replace it.
        server.setReply("1");
        dialog = NameEdit::create();
        dialog->addConfirmListen([this](std::string name) { accepted.push_back(std::move(name)); });
        scene->addChild(dialog.get(), ZOrder::kDialog);
        step();
        // Drops the sounds made so far, so that warningSounds counts those of the test itself.
        engine::AudioEngine::getInstance()->recording()->clearCalls();
    }

    void TearDown() override {
        dialog = nullptr;
        state_.reset();
        GameServerFixture::TearDown();
    }

    void confirm(const std::string& name) {
        // The box normally holds 5 characters; the higher limit lets longer names reach the
        // dialog's own checks.
        dialog->getEditBox()->setMaxLength(40);
        dialog->getEditBox()->setText(name);
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(dialog->findDescendantByName("confirm")));
    }

    // Confirms, waits for the server's answer and hands it over.
    void confirmAndAnswer(const std::string& name) {
        confirm(name);
        ASSERT_TRUE(server.waitForRequests(1));
        ASSERT_TRUE(deliverOne());
    }

    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (ToastNode* toast : toasts()) texts.push_back(toast->getText());
        return texts;
    }

    // Holds a reference, so the dialog can still be examined after it has left the scene.
    engine::RefPtr<NameEdit> dialog;
    std::vector<std::string> accepted;

private:
    std::optional<testsupport::PlayerStateScope> state_;
    testsupport::ToolkitImages images_;
    testsupport::TempImageDir pk_;
};

TEST_F(NameEditTest, EditBoxTakesFiveCharactersOnOneLine) {
    engine::ui::EditBox* box = dialog->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 5);
    EXPECT_EQ(box->getInputMode(), engine::ui::EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box->getDelegate(), dialog.get());
    EXPECT_FLOAT_EQ(box->getPosition().x, 395);
    EXPECT_FLOAT_EQ(box->getPosition().y, 252);
    // Typing is cut at the limit: of seven letters the first five stay.
    ASSERT_TRUE(engine::ui::EditBoxTyping::type(box, "abcdefg"));
    EXPECT_EQ(box->getText(), "abcde");
}

TEST_F(NameEditTest, AcceptedNameIsSentEncodedPaidAndHandedOnAsTyped) {
    confirmAndAnswer(kChineseName);
    // The request carries the name as GBK bytes, while the listener gets the text as it was typed.
    EXPECT_EQ(server.targets(), std::vector<std::string>{std::string("/serv/serv0/serv1.php?type=8&user_id=7&name=") +
                                                           kChineseNameQuery});
    EXPECT_EQ(accepted, std::vector<std::string>{kChineseName});
    // 100 less the price of 20.
    EXPECT_EQ(gVar::money, 80);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(NameEditTest, RefusedNameStillCostsThePriceAndTheDialogStays) {
    // The reply "-2" is a valid answer that refuses the name, so unlike an unreadable reply it
    // still costs 20.
    server.setReply("-2");
    confirmAndAnswer("Bob");
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(gVar::money, 80);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText("modifynameerr")});
    EXPECT_EQ(warningSounds(), 1);
}

TEST_F(NameEditTest, AReplyThatIsNoAnswerChangesAndCostsNothing) {
    for (const char* reply : {"", "ok", "1|2", "name changed"}) {
        server.setReply(reply);
        // The request count grows through the loop, so each pass waits for one more than it
        // started with.
        const std::size_t before = server.received();
        confirm("Bob");
        ASSERT_TRUE(server.waitForRequests(before + 1)) << reply;
        ASSERT_TRUE(deliverOne()) << reply;
        EXPECT_TRUE(accepted.empty()) << reply;
        EXPECT_EQ(gVar::money, 100) << reply;
        EXPECT_EQ(dialog->getParent(), scene) << reply;
        EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText("networkerr")}) << reply;
        // Lets the toast run out, so the next pass finds just its own.
        stepSeconds(1.5f);
    }
}

TEST_F(NameEditTest, FailedRequestCostsNothingAndLeavesTheDialogOpen) {
    for (int status : {500, 200}) {
        // The 500 case carries the accepting body "1" to show that the status wins over it; the
        // 200 case fails through its body, "-1".
        server.setReply(status == 200 ? "-1" : "1", status);
        confirmAndAnswer("Bob");
        EXPECT_TRUE(accepted.empty()) << status;
        EXPECT_EQ(gVar::money, 100) << status;
        EXPECT_EQ(dialog->getParent(), scene) << status;
        EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText("networkerr")}) << status;
        stepSeconds(1.5f);
    }
}

struct LocalCase {
    const char* what;
    const char* name;
    int money;
    const char* toast;
};

class NameEditLocalTest : public NameEditTest, public ::testing::WithParamInterface<LocalCase> {};

// The local checks stop before any request, cost nothing and keep the dialog.
TEST_P(NameEditLocalTest, RefusesBeforeSending) {
    const LocalCase& c = GetParam();
    gVar::money = c.money;
    confirm(c.name);
    // Gives a wrongly sent request time to arrive before the count is checked.
    stepSeconds(0.2f);
    EXPECT_EQ(server.received(), 0u);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText(c.toast)});
    EXPECT_EQ(warningSounds(), 1);
    EXPECT_EQ(gVar::money, c.money);
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(dialog->getParent(), scene);
}

// The second case is short of money and has an empty name, and its toast shows that money is
// checked first. In the length cases the toast key ends in the GBK byte count: 1, 11, or 12 for
// six Chinese characters of two bytes each. It ends in 0 when the text cannot be turned into GBK.
INSTANTIATE_TEST_SUITE_P(
    Checks, NameEditLocalTest,
    ::testing::Values(LocalCase{"19 money", "Bob", 19, "lackresource"},
                      LocalCase{"price before the name", "", 0, "lackresource"},
                      LocalCase{"empty", "", 100, "modifynameerr"},
                      LocalCase{"one letter", "B", 100, "modifynameerr1"},
                      LocalCase{"eleven bytes", "Bobbybobbyb", 100, "modifynameerr11"},
                      LocalCase{"six Chinese characters", "李明李明李明", 100, "modifynameerr12"},
                      LocalCase{"no GBK form", "Bo\xF0\x9F\x98\x80", 100, "modifynameerr0"},
                      LocalCase{"not UTF-8", "Bo\xFF\xFE", 100, "modifynameerr0"},
                      LocalCase{"space", "Bo b", 100, "catwordLaw"},
                      LocalCase{"tilde", "Bo~", 100, "catwordLaw"},
                      LocalCase{"dollar", "$Bob", 100, "catwordLaw"},
                      LocalCase{"back quote", "Bo`", 100, "catwordLaw"},
                      LocalCase{"banned word", "fuck", 100, "catwordLaw"}));

TEST_F(NameEditTest, ZeroByteInsideTheTextIsNeverSentCut) {
    // The explicit length of 5 keeps the zero byte and what follows; without it the string would
    // end at "Bo", which has a permitted length.
    dialog->getEditBox()->setText(std::string("Bo\0bb", 5));
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(dialog->findDescendantByName("confirm")));
    stepSeconds(0.2f);
    EXPECT_EQ(server.received(), 0u);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText("modifynameerr0")});
}

// Five characters of two bytes make 10, the longest that passes, since 11 bytes are refused.
TEST_F(NameEditTest, FiveChineseCharactersAreTenBytesAndPass) {
    confirmAndAnswer("李明李明李");
    EXPECT_EQ(accepted, std::vector<std::string>{"李明李明李"});
}

TEST_F(NameEditTest, RequestNodeCoversTheDialogWhileTheAnswerIsAway) {
    // Holding the answer back keeps the request open, so the dialog can be tapped in the meantime.
    server.hold();
    confirm("Bob");
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_EQ(requestNodes().size(), 1u);
    EXPECT_EQ(requestNodes()[0]->getLocalZOrder(), ZOrder::kRequest);
    EXPECT_FALSE(requestNodes()[0]->isSilent());
    // This second tap must not reach the button: the server still counts one request, and the name
    // is handed on once.
    engine::InputInjector::shared().tapNode(dialog->findDescendantByName("confirm"));
    server.release();
    ASSERT_TRUE(deliverOne());
    EXPECT_EQ(server.received(), 1u);
    EXPECT_EQ(accepted.size(), 1u);
}

TEST_F(NameEditTest, QuitClosesWithoutSending) {
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(dialog->findDescendantByName("quit")));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(server.received(), 0u);
    EXPECT_EQ(gVar::money, 100);
}

} // namespace
