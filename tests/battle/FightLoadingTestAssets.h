#pragma once

#include <string>
#include <vector>

#include "battle/BattleAssets.h"

namespace testsupport {

// Writes down every asset call of the battle's loading, one line each, and
// passes it on to the engine's caches when `forward` is set.
class RecordingAssets : public BattleAssets {
public:
    explicit RecordingAssets(bool forwardCalls = false) : forward(forwardCalls) {}

    void loadArmature(const std::string& name, const std::string& skeletonFile,
                      const std::string& atlasFile) override {
        lines.push_back("load " + name + " " + skeletonFile + " " + atlasFile);
        if (forward) BattleAssets::loadArmature(name, skeletonFile, atlasFile);
    }
    void dropArmature(const std::string& name) override {
        lines.push_back("drop " + name);
        if (forward) BattleAssets::dropArmature(name);
    }
    void addFrames(const std::string& plist, const std::string& textureFile) override {
        lines.push_back("frames+ " + plist + " " + textureFile);
        if (forward) BattleAssets::addFrames(plist, textureFile);
    }
    void removeFrames(const std::string& plist) override {
        lines.push_back("frames- " + plist);
        if (forward) BattleAssets::removeFrames(plist);
    }
    void removeTexture(const std::string& file) override {
        lines.push_back("texture- " + file);
        if (forward) BattleAssets::removeTexture(file);
    }
    engine::RefPtr<engine::Image> readImage(const std::string& file) override {
        lines.push_back("image " + file);
        if (forward) return BattleAssets::readImage(file);
        auto* image = new engine::Image();
        engine::RefPtr<engine::Image> held(image);
        image->release();
        return held;
    }

    bool forward;
    std::vector<std::string> lines;
};

} // namespace testsupport
