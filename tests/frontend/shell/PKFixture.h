#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ShellFixture.h"
#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "core/GameServerStub.h"
#include "core/HttpNode.h"
#include "core/UT.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/MainThreadQueue.h"
#include "engine/TestImages.h"
#include "frontend/shell/PK.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/ToastNode.h"

namespace testsupport {

// The arena page against the stand-in server: a first-run player the
// stand-in knows, in district 1, with the page's pictures in a private
// folder so its buttons can be tapped. The arena statics are reset per test.
class PKFixture : public ShellFixture {
protected:
    static constexpr std::size_t kArenaTutorialFlag = 8;

    void SetUp() override {
        ShellFixture::SetUp();
        // Tutorials seen, so no overlay holds the home scene's pages.
        gVar::release = 0;
        gVar::guide_story[kArenaTutorialFlag] = 1;
        ASSERT_TRUE(standIn.start());
        HttpNode::hostUrl = standIn.url();
        gVar::district = 1;
        standIn.withWorld([this](GameWorld& world) { playerId = world.addPlayer(1).id; });
        gVar::user_id = playerId;
        resetArena();
        writePictures();
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
    }

    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        HttpNode::hostUrl.clear();
        resetArena();
        MatchSettings::setQmSquadCodeBots({});
        MatchSettings::useBots.clear();
        ShellFixture::TearDown();
    }

    static void resetArena() {
        PK::rank_id = 0;
        PK::name = "testname";
        PK::military = 1;
        PK::todaytimes = 0;
        PK::score = 0;
        PK::rate = 0;
        PK::resultStr.clear();
        PK::rank_list.clear();
        PK::dest_user_id = PK::noOpponent;
        PK::dest_rank_id = 0;
        PK::dest_name.clear();
    }

    // One request answered by the world directly, as the player.
    std::string ask(GameWorld::Fields fields, int asPlayer = 0) {
        fields.emplace("user_id", std::to_string(asPlayer ? asPlayer : playerId));
        std::string reply;
        standIn.withWorld([&](GameWorld& world) { reply = world.answer("/serv/serv1/serv1.php", fields).value_or(""); });
        return reply;
    }

    // The page on the test scene, built from the stand-in's ranking reply.
    PK* openPage() {
        PK::resultStr = ask({{"type", "4"}});
        return openPageOn(PK::resultStr);
    }
    PK* openPageOn(const std::string& ranking) {
        PK::resultStr = ranking;
        PK* page = PK::Create();
        director->getRunningScene()->addChild(page);
        step();
        return page;
    }

    // Waits in real time until no request of the running scene is on the
    // wire, hands the replies over in one frame and lets a scene replaced
    // by them take over in the next.
    bool deliver() {
        const bool arrived = waitRealTime([this] {
            if (!engine::MainThreadQueue::shared().empty()) return true;
            for (HttpNode* node : requestNodes())
                if (node->isAwaitingReply()) return false;
            return true;
        });
        step(2);
        return arrived;
    }
    // Lets the request nodes and toasts go, so the screen takes touches again.
    void settle() { stepSeconds(HttpNode::kRemovalSeconds + 1.6f); }

    static bool tap(const engine::Node* node) {
        return node && engine::InputInjector::shared().tapNode(node);
    }
    bool tapNamed(const std::string& name) const {
        return tap(director->getRunningScene()->findDescendantByName(name));
    }

    bool inBattle() const { return dynamic_cast<FightLoading*>(director->getRunningScene()) != nullptr; }

    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* toast = dynamic_cast<ToastNode*>(child)) texts.push_back(toast->getText());
        return texts;
    }
    static std::string shown(const std::string& key) {
        const std::string text = UT::getConfStr("word", key);
        return text.empty() ? key : text;
    }

    // Arena targets the stand-in received, without the beacons.
    std::vector<std::string> arenaTargets() const {
        std::vector<std::string> found;
        for (const std::string& target : standIn.targets())
            for (const char* type : {"type=4", "type=5", "type=6"})
                if (target.find(std::string("?") + type + "&") != std::string::npos) found.push_back(target);
        return found;
    }

    bool logged(const std::string& text) const {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    GameServer standIn;
    int playerId = 0;

private:
    void writePictures() {
        const struct {
            const char* name;
            int width;
            int height;
        } pictures[] = {
            {"ui/pk/top.png", 560, 76},          {"ui/pk/editArena.png", 30, 30},
            {"ui/pk/recordbtn1.png", 110, 44},   {"ui/pk/array1.png", 110, 44},
            {"ui/pk/recordbtn3.png", 110, 44},   {"ui/pk/upbtn.png", 120, 44},
            {"ui/pk/bg1.png", 292, 55},          {"ui/pk/bg2.png", 292, 55},
            {"ui/pk/bg12.png", 292, 55},         {"ui/pk/bg3.png", 292, 55},
            {"ui/pk/bg3self.png", 292, 55},      {"ui/pk/record/bg.png", 580, 400},
            {"ui/pk/record/bg1.png", 515, 60},   {"ui/pk/record/null.png", 100, 30},
            {"ui/pk/record/kill1.png", 60, 40},  {"ui/public/close.png", 40, 40},
            {"ui/dialog/confirm.png", 224, 60},  {"ui/dialog/quit.png", 224, 60},
            {"ui/dialog/bg.png", 450, 260},      {"ui/public/public_mask.png", 8, 8},
            {"ui/pk/bg.png", 350, 300},          {"ui/pk/nameedit1.png", 350, 40},
        };
        for (const auto& picture : pictures) {
            std::filesystem::create_directories(std::filesystem::path(images_.pathOf(picture.name)).parent_path());
            EXPECT_FALSE(images_.writePng(picture.name, picture.width, picture.height).empty()) << picture.name;
        }
        engine::FileUtils::getInstance()->addSearchPath(images_.pathOf(""), true);
    }

    TempImageDir images_;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

} // namespace testsupport
