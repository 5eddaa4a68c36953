#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/FileUtils.h"
#include "engine/TestImages.h"

namespace testsupport {

// Pictures of the inventory's and the item dialogs' buttons in a private
// folder searched first, so buttons have a size and can be tapped.
class InventoryImages {
public:
    struct Picture {
        const char* name;
        int width;
        int height;
    };

    InventoryImages(std::initializer_list<Picture> pictures) {
        for (const Picture& picture : pictures) write(picture);
        engine::FileUtils::getInstance()->addSearchPath(dir_.pathOf(""), true);
    }

private:
    void write(const Picture& picture) const {
        std::filesystem::create_directories(std::filesystem::path(dir_.pathOf(picture.name)).parent_path());
        EXPECT_FALSE(dir_.writePng(picture.name, picture.width, picture.height).empty()) << picture.name;
    }

    TempImageDir dir_;
};

} // namespace testsupport
