#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Finds asset files through an ordered list of search paths and owns the
// directory the game may write to. Safe to call from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // `front` puts the directory ahead of the others; a directory already in
    // the list moves to the requested end instead of appearing twice.
    void addSearchPath(const std::string& dir, bool front = false);
    void setSearchPaths(const std::vector<std::string>& dirs);
    // Each entry ends with '/'.
    std::vector<std::string> getSearchPaths() const;

    // Absolute, normalised path of an existing regular file, or "" when there
    // is none. Absolute names are checked as they are; relative names are
    // tried against each search path in order, or against the current
    // directory when the list is empty.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole file contents; empty when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // Root of a plist file when it has the requested type; empty (with a
    // warning) otherwise.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;

    // Creates the directory (and parents); false with a warning on failure,
    // keeping the previous one.
    bool setWritablePath(const std::string& dir);
    // Absolute and ending with '/'; empty until set.
    std::string getWritablePath() const;

    // Replaces `path` atomically: the data goes to a temporary file beside it,
    // is flushed to disk and renamed over the target, so readers see either
    // the old or the new contents. Parent directories are created.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const;

    // Forgets the search paths and the writable directory (tests, restarts).
    void reset();

private:
    FileUtils() = default;

    bool writeBytes(const void* data, std::size_t size, const std::string& path) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace engine
