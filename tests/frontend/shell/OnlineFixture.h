#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ShellFixture.h"
#include "core/Data2.h"
#include "core/GameServerStub.h"
#include "core/HttpNode.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/DesktopAppBridge.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/TestImages.h"
#include "frontend/toolkit/ToastNode.h"

namespace testsupport {

// Pictures written to a private folder searched first, so buttons made of
// them have a size and can be tapped.
class PictureFolder {
public:
    PictureFolder(std::initializer_list<const char*> names, float width = 60, float height = 40) {
        for (const char* name : names) {
            std::filesystem::create_directories(std::filesystem::path(dir_.pathOf(name)).parent_path());
            EXPECT_FALSE(dir_.writePng(name, static_cast<int>(width), static_cast<int>(height)).empty()) << name;
        }
        engine::FileUtils::getInstance()->addSearchPath(dir_.pathOf(""), true);
    }

private:
    TempImageDir dir_;
};

// The text a toast of key shows.
inline std::string shownText(const std::string& key) {
    const std::string text = UT::getConfStr("word", key);
    return text.empty() ? key : text;
}

// The texts of the toasts on the running scene, bottom to top.
inline std::vector<std::string> toastTexts() {
    std::vector<std::string> texts;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* toast = dynamic_cast<ToastNode*>(child)) texts.push_back(toast->getText());
    return texts;
}

// How often the UI sound was played.
inline int uiSounds(const std::string& name) {
    int count = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
        if (call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/" + name + ".mp3") ++count;
    return count;
}

// A first-run player known to the stand-in server, sounds recorded.
class OnlineFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(standIn.start());
        savedHost_ = HttpNode::hostUrl;
        HttpNode::hostUrl = standIn.url();
        Data2::channel = Data2::defaultChannel;
        standIn.withWorld([this](GameWorld& world) { playerId = world.addPlayer(1).id; });
        gVar::district = 1;
        gVar::user_id = playerId;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        engine::AppBridge::setInstance(std::make_unique<engine::DesktopAppBridge>());
    }

    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        HttpNode::hostUrl = savedHost_;
        Data2::channel = Data2::defaultChannel;
        engine::AppBridge::setInstance(nullptr);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        ShellFixture::TearDown();
    }

    GameWorld::Player player() {
        GameWorld::Player copy;
        standIn.withWorld([this, &copy](GameWorld& world) { copy = *world.player(playerId); });
        return copy;
    }

    // Waits until the running scene's requests are answered, then hands
    // what came over in one frame.
    bool deliver() {
        const bool arrived = waitForRunningSceneRequests();
        step();
        return arrived;
    }

    static engine::DesktopAppBridge& bridge() {
        return static_cast<engine::DesktopAppBridge&>(*engine::AppBridge::getInstance());
    }

    bool tap(engine::Node* node) { return node && engine::InputInjector::shared().tapNode(node); }

    static std::string shown(const std::string& key) { return shownText(key); }

    // Lets every toast close.
    void clearToasts() { stepSeconds(2); }

    std::vector<std::string> requestsWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& target : standIn.targets())
            if (target.find(part) != std::string::npos) found.push_back(target);
        return found;
    }

    GameServer standIn;
    int playerId = 0;

private:
    std::string savedHost_;
};

// Every way the stand-in can answer badly.
inline const std::vector<const char*>& faultModes() {
    static const std::vector<const char*> modes{"refuse", "error", "page", "cut", "bare", "text", "empty"};
    return modes;
}

} // namespace testsupport
