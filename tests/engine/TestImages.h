#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Texture2D.h"

namespace testsupport {

// Pixel (x, y) of a test image: a colour that tells the position apart.
inline std::vector<std::uint8_t> patternPixels(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255});
    return rgba;
}

// Autoreleased.
inline engine::Texture2D* makeTexture(int width, int height) {
    std::vector<std::uint8_t> rgba = patternPixels(width, height);
    return engine::Texture2D::createWithData(rgba.data(), width, height);
}

// A private directory of PNG files, removed with the object.
class TempImageDir {
public:
    TempImageDir()
        : dir_(std::filesystem::temp_directory_path() /
               ("engine-images-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(dir_);
    }
    ~TempImageDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempImageDir(const TempImageDir&) = delete;
    TempImageDir& operator=(const TempImageDir&) = delete;

    // Absolute path of a new width x height PNG; empty if it could not be written.
    std::string writePng(const std::string& name, int width, int height) const {
        std::vector<std::uint8_t> rgba = patternPixels(width, height);
        engine::Image image;
        std::string path = (dir_ / name).string();
        if (!image.initWithRawData(rgba.data(), width, height) || !image.saveToPNG(path)) return {};
        return path;
    }
    std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }

    std::filesystem::path dir_;
};

} // namespace testsupport
