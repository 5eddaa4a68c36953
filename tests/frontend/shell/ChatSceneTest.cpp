#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameServer.h"
#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/GameServerStub.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/TestImages.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PK.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// The chat scene as the running scene, for a registered player of the
// stand-in server, with the pictures its buttons and rows need.
class ChatSceneTest : public testsupport::PlayerStateFixture {
protected:
    // Index into gVar::guide_story. SetUp sets this entry to 1, and only the tutorial test puts it
    // back to 0.
    static constexpr std::size_t kChatTutorialFlag = 4;

    // The server has to be started before its url is read, and the old host and release values are
    // saved before anything overwrites them. The single gVar settings follow InitFirstGameData so
    // that they are the values the test sees.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        ASSERT_TRUE(standIn.start());
        savedHost_ = HttpNode::hostUrl;
        savedRelease_ = gVar::release;
        HttpNode::hostUrl = standIn.url();
        gVar::InitFirstGameData();
        for (int& flag : gVar::game_conf) flag = 1;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        gVar::district = 1;
        // The two ids are kept because the server hands them out; tests build their expected
        // targets and records from them. The rival's three squad codes are what the challenge test
        // later finds as three bots.
        standIn.withWorld([this](GameWorld& world) {
            me = world.addPlayer(1).id;
            // Another player on the board, with a squad of three.
            GameWorld::Player& other = world.addPlayer(1);
            other.name = "Rook";
            other.squad = {"03120512022003010001-1-104", "00150512022003010001-1-104", "01140512022003010000-1-103"};
            rival = other.id;
        });
        gVar::user_id = me;
        // The chat tutorial seen, so no overlay takes the scene's touches.
        gVar::guide_story[kChatTutorialFlag] = 1;
        resetStatics();
        for (const char* picture :
             {"ui/chat/sendbtn.png", "ui/chat/refresh.png", "ui/chat/line.png", "ui/chat/clickArena.png",
              "ui/chat/clickArenaed.png", "ui/main/startBattleBtn.png", "ui/chat/arraybtn.png",
              "ui/public/returnBtn.png", "ui/chat/sendEdit.png", "ui/chat/descfight.png", "ui/chat/desc.png"}) {
            // The picture names contain folders, which must exist before the file can be written.
            std::filesystem::create_directories(std::filesystem::path(images_.pathOf(picture)).parent_path());
            EXPECT_FALSE(images_.writePng(picture, 40, 20).empty()) << picture;
        }
        engine::FileUtils::getInstance()->addSearchPath(images_.pathOf(""), true);
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }

    // Undoes SetUp from the inside out: the HTTP client goes down before the host address and the
    // scene's statics are put back, and the base fixture, set up first, is torn down last.
    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        HttpNode::hostUrl = savedHost_;
        gVar::release = savedRelease_;
        resetStatics();
        PlayerStateFixture::TearDown();
    }

    // Runs both before and after a test, so that a test neither inherits nor leaves static state.
    // Here -1 means that no opponent is picked, date 0 makes the first request ask for the board
    // from its start, and rank 0 is a player without an arena rank.
    static void resetStatics() {
        ChatScene::record_list.clear();
        ChatScene::receive_str.clear();
        ChatScene::last_date = 0;
        ChatScene::dest_user_id = -1;
        PK::rank_id = 0;
        PK::name = "testname";
        PK::rate = 0;
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::setQmSquadCodeBots({});
    }

    // The step makes the replacement take effect, so the returned scene is the running one. A
    // later enter() replaces it, after which the earlier pointer should no longer be used.
    ChatScene* enter() {
        ChatScene* chat = ChatScene::create();
        director->replaceScene(chat);
        step();
        return chat;
    }

    // Hands what came over in one frame once nothing is on the wire.
    bool deliver() {
        // The frame is stepped whether or not the wait succeeded; the result only reports the
        // wait, so callers assert on it.
        const bool arrived = testsupport::waitForRunningSceneRequests();
        step();
        return arrived;
    }

    // Lets the request node and any toast go, so taps reach the scene.
    void settle() { stepSeconds(ChatScene::sendPause + 0.1f); }

    // A line on the board from another player.
    void postAs(int id, const std::string& name, const std::string& text) {
        standIn.withWorld([&](GameWorld& world) {
            world.answer("/serv/serv1/serv1.php",
                         {{"type", "10"}, {"user_id", std::to_string(id)}, {"name", name}, {"content", text}});
        });
    }

    // Goes through the real button, unlike the tests that call sendChatMessage() directly. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void send(ChatScene& chat, const std::string& text) {
        chat.getEditBox()->setText(text);
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(chat.getChildByName("send")));
    }

    // Matches a plain part of the target, in the order the requests came in. The part has to be
    // specific enough: "type=1" would also find "type=10" and "type=11".
    std::vector<std::string> sentWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& target : standIn.targets())
            if (target.find(part) != std::string::npos) found.push_back(target);
        return found;
    }

    // Looks only at direct children of the scene running now, so toasts of a scene that has been
    // replaced are no longer found.
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* toast = dynamic_cast<ToastNode*>(child)) texts.push_back(toast->getText());
        return texts;
    }

    // Builds a toast from the key and reads its text back, so expectations follow the same lookup
    // as the scene. This toast is never added to a scene and therefore doesn't show up in
    // toastTexts().
    static std::string word(const std::string& key) { return ToastNode::Create(key)->getText(); }

    // Counts over the whole recording, not since the last call, so a test with several steps
    // compares the count before and after. The comparison yields true or false, which adds 1 or 0.
    static int uiSounds(const std::string& name) {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            count += call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/" + name + ".mp3";
        return count;
    }

    int logLinesWith(const std::string& part) const {
        int count = 0;
        for (const std::string& line : log_) count += line.find(part) != std::string::npos;
        return count;
    }

    // Taps the row of the kept line at index.
    void tapRow(ChatScene& chat, int index) {
        // A button's name is the index of its line in record_list. Its place in getRowButtons() is
        // different, because the newest line comes first there: with two lines, the button at
        // place 0 is named "1".
        for (engine::ui::Button* button : chat.getRowButtons()) {
            if (button->getName() == std::to_string(index)) {
                ASSERT_TRUE(engine::InputInjector::shared().tapNode(button));
            }
        }
    }

    GameServer standIn;
    int me = 0;
    int rival = 0;
    std::vector<std::string> log_;

private:
    testsupport::TempImageDir images_;
    std::string savedHost_;
    int savedRelease_ = 0;
};

TEST_F(ChatSceneTest, ASentMessageBringsTheBoardBackAndIsListed) {
    postAs(rival, "Rook", "duel me");
    ChatScene* chat = enter();
    // The list view doesn't exist until a reply has brought lines, even though the rival's line is
    // already on the board.
    EXPECT_EQ(chat->getListView(), nullptr);
    send(*chat, "hello");
    ASSERT_TRUE(deliver());
    const std::string id = std::to_string(me);
    // Comparing the whole target pins the order of the fields and their defaults. A player without
    // a rank goes by "P" and his id, and the fields for opponent, grade and points are 0.
    EXPECT_EQ(sentWith("type=10"),
              std::vector<std::string>{"/serv/serv1/serv1.php?type=10&user_id=" + id +
                                       "&last_date=0&vip1=0&vip2=0&name=P" + id +
                                       "&content=hello&dest_user_id=0&dest_name=0&result=0&drop_gun=0&military=0&rate=0"});
    ASSERT_EQ(ChatScene::record_list.size(), 2u);
    EXPECT_EQ(ChatScene::record_list[0]->name, "Rook");
    EXPECT_EQ(ChatScene::record_list[1]->content, "hello");
    // The rival's line has date 1 and the player's own has date 2; the newest of them is what the
    // next request sends.
    EXPECT_EQ(ChatScene::last_date, 2);
    EXPECT_EQ(chat->getEditBox()->getText(), "");
    ASSERT_NE(chat->getListView(), nullptr);
    // The newest row is lowest; a short list sits at the top of the view.
    ASSERT_EQ(chat->getRowButtons().size(), 2u);
    EXPECT_EQ(chat->getRowButtons()[0]->getName(), "1");
    // Heights count from the bottom of the view, so the older of the two rows touches the top and
    // the newer one sits one row height below it.
    EXPECT_FLOAT_EQ(chat->getRowButtons()[0]->getParent()->getPositionY(), ChatScene::listHeight - 2 * ChatScene::rowHeight);
    EXPECT_FLOAT_EQ(chat->getRowButtons()[1]->getParent()->getPositionY(), ChatScene::listHeight - ChatScene::rowHeight);

    // The next message asks only for what is newer.
    settle();
    postAs(rival, "Rook", "well?");
    send(*chat, "ok");
    ASSERT_TRUE(deliver());
    ASSERT_EQ(sentWith("type=10").size(), 2u);
    EXPECT_NE(sentWith("type=10")[1].find("&last_date=2&"), std::string::npos);
    EXPECT_EQ(ChatScene::record_list.size(), 4u);
    EXPECT_EQ(ChatScene::last_date, 4);
}

TEST_F(ChatSceneTest, ARankedPlayerSendsHisArenaNameInGbkAndHisGradeAndPoints) {
    PK::rank_id = 7;
    PK::name = "\xE6\xB5\x8B\xE8\xAF\x95";
    PK::rate = 45;
    PK::military = 3;
    gVar::deposit = 60;
    ChatScene* chat = enter();
    // Two characters whose GBK second bytes are "`" and "~", which the
    // board cannot carry, then one it can.
    send(*chat, "\xE7\x99\xAD\xE4\xBA\x8A\xE4\xB8\xAD");
    ASSERT_TRUE(deliver());
    ASSERT_EQ(sentWith("type=10").size(), 1u);
    const std::string sent = sentWith("type=10")[0];
    // Every character here is two bytes in GBK. The byte 0x60 is escaped as %60, while 0x7E
    // travels as a plain "~", which a URL may carry unescaped. The deposit of 60 set above shows
    // up as vip1=2.
    EXPECT_NE(sent.find("&vip1=2&vip2=0&name=%B2%E2%CA%D4&content=%B0%60%81~%D6%D0&"), std::string::npos) << sent;
    EXPECT_NE(sent.find("&military=3&rate=45"), std::string::npos) << sent;
    ASSERT_EQ(ChatScene::record_list.size(), 1u);
    // In a reply "`" parts the fields and "~" parts the records, so of the three characters only
    // the last one comes back.
    EXPECT_EQ(ChatScene::record_list[0]->content, "\xE4\xB8\xAD");
}

// One text and what sending it should lead to. The refusal is a toast key that word() turns into
// the text shown.
struct SendCase {
    const char* name;
    std::string text;
    const char* refusal; // null: sent
};

TEST_F(ChatSceneTest, SendingChecksTheTextInOrder) {
    // Twenty characters of three UTF-8 bytes each are 60 bytes here but 40 in GBK, the longest
    // text that may still be sent.
    const std::string twentyWide = [] {
        std::string text;
        for (int i = 0; i < 20; ++i) text += "\xE4\xB8\xAD";
        return text;
    }();
    // The backtick and the tilde are the separators of the reply format, so a message holding one
    // of them would break up the record it is stored in.
    const SendCase cases[] = {
        {"empty", "", "catwordNULL"},
        {"banned word", "you aimbot", "catwordLaw"},
        {"backtick", "a`b", "catwordLaw"},
        {"tilde", "a~b", "catwordLaw"},
        {"dollar", "a$b", "catwordLaw"},
        {"no gbk form", "\xF0\x9F\x98\x80", "catwordLaw"},
        {"twenty wide characters", twentyWide, nullptr},
        {"plain", "hi all", nullptr},
    };
    ChatScene* chat = enter();
    for (const SendCase& c : cases) {
        // Targets and sounds pile up over the cases, so each case is measured against the counts
        // taken just before it.
        const std::size_t sentBefore = sentWith("type=10").size();
        const int warningsBefore = uiSounds("warning");
        chat->getEditBox()->setText(c.text);
        chat->sendChatMessage();
        ASSERT_TRUE(deliver()) << c.name;
        if (c.refusal) {
            EXPECT_EQ(sentWith("type=10").size(), sentBefore) << c.name;
            EXPECT_EQ(toastTexts(), std::vector<std::string>{word(c.refusal)}) << c.name;
            EXPECT_EQ(uiSounds("warning"), warningsBefore + 1) << c.name;
        } else {
            EXPECT_EQ(sentWith("type=10").size(), sentBefore + 1) << c.name;
            EXPECT_TRUE(toastTexts().empty()) << c.name;
        }
        // Waits out the pause after a sent message and lets the toast go; otherwise the next case
        // would be refused for its timing or would see the old toast.
        settle();
    }
}

TEST_F(ChatSceneTest, TheBoxTakesTwentyCharactersAndMoreThanFortyBytesAreRefused) {
    ChatScene* chat = enter();
    std::string wide;
    for (int i = 0; i < 21; ++i) wide += "\xE4\xB8\xAD";
    chat->getEditBox()->setText(wide);
    // The box counts characters, not bytes: of the 21 set, 20 remain, at three bytes each in
    // UTF-8.
    EXPECT_EQ(chat->getEditBox()->getText().size(), 20u * 3);
    // Only text that bypassed the box can be longer: twenty wide characters
    // and one more letter are 41 bytes.
    chat->getEditBox()->setMaxLength(0);
    // With the maximum set to 0 the box no longer shortens the text. The limit of 40 applies to
    // the GBK form: 20 * 2 + 1 = 41 is refused, while the 60 UTF-8 bytes of twenty wide characters
    // pass in the test above.
    chat->getEditBox()->setText(wide.substr(0, 20 * 3) + "a");
    chat->sendChatMessage();
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("catwordFull")});
    EXPECT_TRUE(sentWith("type=10").empty());
}

TEST_F(ChatSceneTest, ASecondMessageWaitsTwoSeconds) {
    ChatScene* chat = enter();
    chat->getEditBox()->setText("one");
    chat->sendChatMessage();
    // The pause begins with the sending itself, not with the reply, and the reply doesn't end it
    // early.
    EXPECT_FALSE(chat->canSend());
    ASSERT_TRUE(deliver());
    chat->getEditBox()->setText("two");
    chat->sendChatMessage();
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("catWordMang")});
    EXPECT_EQ(sentWith("type=10").size(), 1u);
    stepSeconds(ChatScene::sendPause);
    EXPECT_TRUE(chat->canSend());
    // The text isn't set again: a refused message stays in the box, so "two" goes out now.
    chat->sendChatMessage();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(sentWith("type=10").size(), 2u);
}

TEST_F(ChatSceneTest, TheFirstVisitWithAUserIdMeetsTheChatTutorialOnce) {
    gVar::release = 1;
    gVar::guide_story[kChatTutorialFlag] = 0;
    enter();
    // Entering the scene is enough to set the flag, so a later visit finds the tutorial already
    // seen.
    EXPECT_EQ(gVar::guide_story[kChatTutorialFlag], 1);
}

TEST_F(ChatSceneTest, WithoutAUserIdNothingIsSent) {
    gVar::user_id = 0;
    ChatScene* chat = enter();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("lacknet")});
    // Clears the toast shown on entry, so that the one expected below can only come from the
    // attempt to send.
    settle();
    chat->getEditBox()->setText("hello");
    chat->sendChatMessage();
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("lacknet")});
    EXPECT_TRUE(standIn.targets().empty());
}

TEST_F(ChatSceneTest, RecordsAreCheckedAndTheFiftyNewestKept) {
    ChatScene* chat = enter();
    std::string reply;
    // A sound record has twelve fields: time, user id, name, text, five more, then the date as the
    // tenth and two at the end. Records are joined by "~", with none before the first.
    for (int date = 1; date <= 60; ++date)
        reply += (date > 1 ? "~" : "") + std::string("2026-01-01 00:00:00`7`n`line ") + std::to_string(date) +
                 "`0`0`0`0`0`" + std::to_string(date) + "`0`0";
    // Adds a record with only eleven fields, one whose user id is not a number, and a sound one.
    // The damaged two carry the dates 99 and 98, higher than any sound date, so a last_date of 61
    // shows that they were not counted.
    reply += "~t`7`n`eleven`0`0`0`0`0`99`0~t`x`n`bad id`0`0`0`0`0`98`0`0~t`7`n`twelve`0`0`0`0`0`61`0`2";
    ChatScene::receive_str = reply;
    chat->analyseRecord();
    ASSERT_EQ(ChatScene::record_list.size(), ChatScene::keptRecords);
    EXPECT_EQ(ChatScene::record_list.front()->content, "line 12");
    EXPECT_EQ(ChatScene::record_list.back()->content, "twelve");
    EXPECT_EQ(ChatScene::last_date, 61);
    EXPECT_EQ(chat->getRowButtons().size(), ChatScene::keptRecords);
    EXPECT_EQ(logLinesWith("chat: left out 2 damaged chat records"), 1);
    // A full list starts at the bottom of the view.
    EXPECT_FLOAT_EQ(chat->getRowButtons()[0]->getParent()->getPositionY(), 0);
}

TEST_F(ChatSceneTest, RowsColourNamesAndTextsByTheirKind) {
    ChatScene* chat = enter();
    // The twelfth field is the kind, here 0, 1 and 5, and it decides the colour of the text. The
    // second line bears "P" and its own id, the name an unranked sender goes by, and that name
    // stays white.
    ChatScene::receive_str = "t`" + std::to_string(rival) + "`Rook`hi`0`0`0`0`0`1`0`0~t`7`P7`yo`0`0`0`0`0`2`0`1~t`8`Ann`ha`0`0`0`0`0`3`0`5";
    chat->analyseRecord();
    // Finds the row through the button named after the index, then searches the children of the
    // button's parent, since the labels are siblings of the button. The text must match exactly.
    const auto labelOf = [&](int index, const std::string& text) -> engine::Label* {
        for (engine::ui::Button* button : chat->getRowButtons()) {
            if (button->getName() != std::to_string(index)) continue;
            for (engine::Node* child : button->getParent()->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
        }
        return nullptr;
    };
    ASSERT_NE(labelOf(0, "Rook"), nullptr);
    EXPECT_EQ(labelOf(0, "Rook")->getColor(), engine::Color3B(226, 87, 179));
    EXPECT_EQ(labelOf(0, "]:hi")->getColor(), engine::Color3B::WHITE);
    // The text starts after the name, at 10 units for each of the four characters of "Rook": 64 +
    // 40 = 104.
    EXPECT_FLOAT_EQ(labelOf(0, "]:hi")->getPositionX(), 64 + 10 * 4);
    EXPECT_EQ(labelOf(1, "P7")->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(labelOf(1, "]:yo")->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(labelOf(2, "]:ha")->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_NE(labelOf(2, "()"), nullptr);
}

TEST_F(ChatSceneTest, OnlyAnotherRankedPlayersLineCanBePicked) {
    ChatScene* chat = enter();
    // Three lines for the three outcomes: the player's own, one by an unranked sender named "P"
    // and his id, and one by the rival.
    ChatScene::receive_str = "t`" + std::to_string(me) + "`Me`a`0`0`0`0`0`1`0`0~t`9`P9`b`0`0`0`0`0`2`0`0~t`" +
                             std::to_string(rival) + "`Rook`c`0`0`0`0`0`3`0`0";
    chat->analyseRecord();
    settle();
    tapRow(*chat, 0);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("catpkno2")});
    settle();
    tapRow(*chat, 1);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("catpkno1")});
    EXPECT_EQ(ChatScene::dest_user_id, -1);
    EXPECT_FALSE(chat->getDuelButton()->isVisible());
    settle();

    // Set to a value other than 0 beforehand, so the check below shows that the pick itself clears
    // it.
    Data2::chat_hero2_military = 9;
    tapRow(*chat, 2);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(ChatScene::dest_user_id, rival);
    EXPECT_EQ(Data2::chat_hero2_military, 0);
    EXPECT_TRUE(chat->getDuelButton()->isVisible());
    auto* name = dynamic_cast<engine::Label*>(chat->getChildByName("duelPanel")->getChildByName("duelName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Rook");
    // The picked row's button is switched off, so it can't be picked twice, while the others stay
    // available.
    for (engine::ui::Button* button : chat->getRowButtons())
        EXPECT_EQ(button->isEnabled(), button->getName() != "2") << button->getName();
}

TEST_F(ChatSceneTest, ADragThatScrollsTheListPicksNothing) {
    ChatScene* chat = enter();
    std::string reply;
    for (int date = 1; date <= 30; ++date)
        reply += std::string(date > 1 ? "~" : "") + "t`" + std::to_string(rival) + "`Rook`x`0`0`0`0`0`" + std::to_string(date) + "`0`0";
    ChatScene::receive_str = reply;
    chat->analyseRecord();
    settle();
    engine::ui::Button* row = chat->getRowButtons()[0];
    const engine::Vec2 at = row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2});
    auto& input = engine::InputInjector::shared();
    input.touchBeganAtWorld(1, at);
    // Ten moves of 6 units each carry the touch 60 units up from the middle of the newest row,
    // where it began.
    for (int i = 1; i <= 10; ++i) input.touchMovedAtWorld(1, at + engine::Vec2(0, 6.0f * static_cast<float>(i)));
    input.touchEndedAtWorld(1, at + engine::Vec2(0, 60));
    step();
    EXPECT_EQ(ChatScene::dest_user_id, -1);
}

TEST_F(ChatSceneTest, AnUnrankedPlayerIsSentToTheArena) {
    ChatScene* chat = enter();
    ChatScene::dest_user_id = rival;
    chat->askChallenge();
    // Read before the next step, because the step brings up the home scene and toastTexts() looks
    // only at the running scene.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{word("catnopk")});
    step();
    auto* home = dynamic_cast<HomeScene*>(director->getRunningScene());
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(sentWith("type=11").empty());
}

TEST_F(ChatSceneTest, AChallengeStartsTheDuelAgainstTheSquadOfTheReply) {
    PK::rank_id = 6;
    postAs(rival, "Rook", "come on");
    ChatScene* chat = enter();
    send(*chat, "here");
    ASSERT_TRUE(deliver());
    settle();
    // Index 0 is the rival's line, which was on the board before the player's own.
    tapRow(*chat, 0);
    ASSERT_EQ(ChatScene::dest_user_id, rival);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(chat->getDuelButton()));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(sentWith("type=11"), std::vector<std::string>{"/serv/serv1/serv1.php?type=11&user_id=" +
                                                           std::to_string(me) + "&dest_user_id=" + std::to_string(rival)});
    // One bot for each of the three squad codes given to the rival in SetUp.
    ASSERT_EQ(MatchSettings::qmSquadCodeBots().size(), 3u);
    EXPECT_EQ(MatchSettings::qmSquadCodeBots()[0]->look, "hero4");
    // The set-up fields every bot of the squad.
    for (const auto& bot : MatchSettings::qmSquadCodeBots())
        EXPECT_EQ(std::count(MatchSettings::useBots.begin(), MatchSettings::useBots.end(), bot.get()), 1);
    EXPECT_EQ(MatchSettings::matchType, MatchSettings::chatDuel);
    EXPECT_EQ(SD::curStage, 60);
    EXPECT_EQ(Data2::chat_hero1_military, 60);
    EXPECT_EQ(Data2::chat_hero2_military, 60);
    EXPECT_EQ(uiSounds("battlestart"), 1);
    // The duel's settings are in place as soon as the reply has been handled, but the loading
    // scene becomes the running one only with this further step.
    step();
    EXPECT_NE(dynamic_cast<FightLoading*>(director->getRunningScene()), nullptr);
}

TEST_F(ChatSceneTest, TheKeptLinesOutliveTheSceneAndEachSceneForgetsThePick) {
    ChatScene::receive_str = "t`" + std::to_string(rival) + "`Rook`hi`0`0`0`0`0`5`0`0";
    ChatScene* first = enter();
    first->analyseRecord();
    ChatScene::dest_user_id = rival;
    ChatScene* second = enter();
    // The new scene drops the pick but keeps the lines and their newest date. It builds no list
    // view from the kept lines until records are read again.
    EXPECT_EQ(ChatScene::dest_user_id, -1);
    EXPECT_EQ(second->getListView(), nullptr);
    EXPECT_EQ(ChatScene::record_list.size(), 1u);
    EXPECT_EQ(ChatScene::last_date, 5);
}

// Damaged replies: nothing crashes, nothing is kept that does not read and
// no duel starts without a sound record.
struct BadReplyCase {
    const char* name;
    // The fault's mode name; the test puts it behind "type10=" for the send reply and behind
    // "type11=" for the challenge reply.
    const char* fault;
    std::size_t keptLines; // of the two the send reply holds
    bool duel;
    // How many squad bots are left after the challenge; a reply that can't be read leaves none.
    std::size_t bots;
    const char* challengeToast; // null: none
};

// Joins the shared fixture with GetParam(), so one test body runs once for each row of the table
// below.
class ChatBadReplyTest : public ChatSceneTest, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(ChatBadReplyTest, LeavesTheBoardAndTheDuelSound) {
    const BadReplyCase& c = GetParam();
    PK::rank_id = 6;
    postAs(rival, "Rook", "come on");
    standIn.addFault(*ServerFault::parse(std::string("type10=") + c.fault + "*1"));
    standIn.addFault(*ServerFault::parse(std::string("type11=") + c.fault + "*1"));
    const int gold = gVar::gold;
    const int money = gVar::money;
    ChatScene* chat = enter();
    send(*chat, "here");
    ASSERT_TRUE(deliver());
    EXPECT_EQ(ChatScene::record_list.size(), c.keptLines);
    settle();
    // A damaged reply must not lock the chat: once the pause is over, sending is possible again.
    EXPECT_TRUE(chat->canSend());

    // The pick is set by hand because most of these faults leave no line on the board, and so no
    // row to tap.
    ChatScene::dest_user_id = rival;
    chat->askChallenge();
    ASSERT_TRUE(deliver());
    if (c.challengeToast) {
        EXPECT_EQ(toastTexts(), std::vector<std::string>{word(c.challengeToast)});
    } else {
        EXPECT_TRUE(toastTexts().empty());
    }
    settle();
    EXPECT_EQ(dynamic_cast<FightLoading*>(director->getRunningScene()) != nullptr, c.duel);
    EXPECT_EQ(MatchSettings::matchType == MatchSettings::chatDuel, c.duel);
    EXPECT_EQ(MatchSettings::qmSquadCodeBots().size(), c.bots);
    EXPECT_EQ(gVar::gold, gold);
    EXPECT_EQ(gVar::money, money);
}

// "Cut" is the one fault that leaves something readable: the first of two lines, and one bot of
// three, which is enough for a duel. Three of the others end in the network toast, and the
// remaining three in the one about the opponent's data.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChatBadReplyTest,
    ::testing::Values(BadReplyCase{"Refuse", "refuse", 0, false, 0, "networkerr"},
                      BadReplyCase{"Error", "error", 0, false, 0, "networkerr"},
                      BadReplyCase{"Page", "page", 0, false, 0, "networkerr"},
                      BadReplyCase{"Cut", "cut", 1, true, 1, nullptr},
                      BadReplyCase{"Bare", "bare", 0, false, 0, "accessEnemyDataErr"},
                      BadReplyCase{"Text", "text", 0, false, 0, "accessEnemyDataErr"},
                      BadReplyCase{"Empty", "empty", 0, false, 0, "accessEnemyDataErr"}),
    [](const ::testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

} // namespace
