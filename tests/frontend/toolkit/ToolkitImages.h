#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TestImages.h"

namespace testsupport {

// The toast's and the dialog's pictures in a private folder, so sprites
// have a size (buttons can be tapped) and tell their picture.
class ToolkitImages {
public:
    ToolkitImages() {
        write("ui/dialog/bg.png", 450, 260);
        for (const char* name : {"confirm", "confirmed", "quit", "quited"})
            write(std::string("ui/dialog/") + name + ".png", 224, 60);
        for (const char* name : {"public_mask", "public_mask_blank", "guide"})
            write(std::string("ui/public/") + name + ".png", 8, 8);
    }

    void searchFirst() const { engine::FileUtils::getInstance()->addSearchPath(dir_.pathOf(""), true); }

    static bool shows(const engine::Sprite& sprite, const std::string& picture) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
        return texture && sprite.getTexture() == texture;
    }

private:
    void write(const std::string& name, int width, int height) const {
        std::filesystem::create_directories(std::filesystem::path(dir_.pathOf(name)).parent_path());
        EXPECT_FALSE(dir_.writePng(name, width, height).empty()) << name;
    }

    TempImageDir dir_;
};

} // namespace testsupport
