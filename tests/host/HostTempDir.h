#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

// A fresh folder under the system's temporary directory, removed with its
// contents at the end of the test.
class HostTempDir {
public:
    HostTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-host-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        path_ = pattern;
    }
    ~HostTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    HostTempDir(const HostTempDir&) = delete;
    HostTempDir& operator=(const HostTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
