/*
 * Sets up a scene on which toolkit widgets can be shown and checked for their text and sounds. The
 * engine comes up first, then the game's assets, and the small test pictures go in front of them,
 * so a name found in both gives the test's picture. Tests then read the results through the label
 * search and the sound list.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ToolkitImages.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"

namespace testsupport {

// A running scene with the game's assets behind the toolkit's pictures,
// every setting on (so sounds play) and the recording audio backend.
class ToolkitFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        images_.searchFirst();
        for (int& flag : gVar::game_conf) flag = 1;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }

    // Depth first: a node is tested before its children, so the first label in child order wins.
    // The node must not be null.
    static engine::Label* findLabel(engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) return label;
        for (engine::Node* child : node->getChildren())
            if (engine::Label* label = findLabel(child)) return label;
        return nullptr;
    }

    static std::vector<std::string> soundsPlayed() {
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            paths.push_back(call.path);
        return paths;
    }

private:
    ToolkitImages images_;
};

} // namespace testsupport
