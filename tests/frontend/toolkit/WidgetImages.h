#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ToolkitFixture.h"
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

// The toolkit fixture with a folder for the pictures the test adds.
class WidgetFixture : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        pictures_ = std::make_unique<WidgetImages>();
    }
    void TearDown() override {
        ToolkitFixture::TearDown();
        pictures_.reset();
    }

    void addPicture(const std::string& name, int width, int height) const { pictures_->add(name, width, height); }
    // The folder and its pictures go.
    void dropPictures() { pictures_.reset(); }

private:
    std::unique_ptr<WidgetImages> pictures_;
};

} // namespace testsupport
