#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/MatchSettings.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace testsupport {

// A first-run player state on the boot tables, every setting on, no game
// server (requests fail at the next frame), and the server reports kept.
class ShellFixture : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        gVar::InitFirstGameData();
        for (int& flag : gVar::game_conf) flag = 1;
        gVar::supportAdver = 0;
        HttpNode::hostUrl.clear();
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::useMap = nullptr;
        MatchSettings::useMode = "tdm";
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) {
            const std::string prefix = "UT: report ";
            if (line.rfind(prefix, 0) == 0) reports_.push_back(line.substr(prefix.size()));
        });
    }

    // Server reports sent with UT::visitUrl that hold `part`.
    std::vector<std::string> reportsWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& url : reports_)
            if (url.find(part) != std::string::npos) found.push_back(url);
        return found;
    }

    // Request nodes on the running scene, in z-order.
    std::vector<HttpNode*> requestNodes() const {
        std::vector<HttpNode*> nodes;
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* node = dynamic_cast<HttpNode*>(child)) nodes.push_back(node);
        return nodes;
    }

    template <class T>
    T* onRunningScene() const {
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) return node;
        return nullptr;
    }

    static void openStages(int count) {
        for (int i = 0; i < gVar::stageCount; ++i) gVar::stages[static_cast<std::size_t>(i)] = i < count ? 0 : -1;
    }

private:
    std::vector<std::string> reports_;
};

} // namespace testsupport
