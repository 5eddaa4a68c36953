#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "engine/TestImages.h"

namespace testsupport {

// Pictures a widget test names, in a private folder searched first.
class WidgetImages {
public:
    WidgetImages() { engine::FileUtils::getInstance()->addSearchPath(dir_.pathOf(""), true); }

    void add(const std::string& name, int width, int height) const {
        std::filesystem::create_directories(std::filesystem::path(dir_.pathOf(name)).parent_path());
        EXPECT_FALSE(dir_.writePng(name, width, height).empty()) << name;
    }

private:
    TempImageDir dir_;
};

} // namespace testsupport
