#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleAssets.h"
#include "engine/TextureCache.h"

namespace testsupport {

// The HUD's pictures (the radar's frame and map picture among them) are no
// battle asset: they stay cached, and which of them a battle shows follows
// its player's class, killstreak and mode. The cached textures without them
// are those a battle must give back.
inline std::size_t texturesOutsideHud() {
    static constexpr std::string_view hudFolders[] = {"/fight/class/", "/fight/skill/", "/fight/mode/",
                                                      "/fight/battlename/", "/ui/public/num/", "/ui/guide/"};
    static constexpr std::string_view hudPictures[] = {
        "/fight/blood.png",       "/fight/joystickBg.png",        "/fight/joystick_thumb_normal_1.png",
        "/fight/joystick_thumb_normal_2.png", "/fight/controlbg.png", "/fight/controlbtn.png",
        "/fight/shot_auto.png",   "/fight/shot_manual.png",       "/fight/knifeBtn.png",
        "/fight/replace_gun_btn1.png", "/fight/replace_gun_btn2.png", "/fight/jump_normal.png",
        "/fight/jump_sight.png",  "/fight/head.png",              "/fight/pauseBtn.png",
        "/fight/pauseBtned.png",  "/fight/bar_ar.png",            "/fight/bar_hp.png",
        "/fight/bar_ammo.png",    "/fight/head_top_ar.png",       "/fight/head_top_hp.png",
        "/fight/barbg.png",       "/fight/leftbar.png",           "/fight/rightbar.png",
        "/fight/rhand.png",       "/radar.png"};
    const auto isHud = [](std::string_view key) {
        return std::any_of(std::begin(hudFolders), std::end(hudFolders),
                           [key](std::string_view folder) { return key.find(folder) != std::string_view::npos; }) ||
               std::any_of(std::begin(hudPictures), std::end(hudPictures),
                           [key](std::string_view picture) { return key.ends_with(picture); });
    };
    const std::vector<std::string> keys = engine::TextureCache::getInstance()->getTextureKeys();
    return static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [&](const std::string& key) { return !isHud(key); }));
}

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
