/*
 * Resolves asset names to paths, reads whole files and replaces files on disk. String and data
 * reads go through fullPathForFilename, whose empty result for a missing file makes readWholeFile
 * return empty contents. Writes end in writeBytes, which uses the path as given and consults
 * neither the search paths nor the writable directory. The mutex guards those two settings and is
 * held just long enough to copy or change them, not during file access.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path) {
    // The error_code overload turns a filesystem error into false instead of an exception.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string normalisedAbsolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // The cleanup works on the text alone: "/a/x/../b" becomes "/a/b" without looking at symbolic
    // links.
    return ec ? std::string() : absolute.lexically_normal().string();
}

std::string withTrailingSlash(std::string dir) {
    if (dir.empty()) return "./";
    // The uniform ending lets "res" and "res/" compare equal when duplicates are removed.
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

template <class Container>
Container readWholeFile(const std::string& path) {
    Container contents;
    if (path.empty()) return contents;
    // Opening at the end makes tellg report the file size; the seekg below goes back to the start
    // for the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return contents;
    const std::streamoff size = in.tellg();
    // Covers both an empty file and the -1 that tellg returns on failure, which must not reach
    // resize.
    if (size <= 0) return contents;
    contents.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(contents.data()), size);
    // After a short read the buffer would end in zero bytes that are not in the file, so nothing
    // is returned instead.
    if (in.gcount() != size) return Container();
    return contents;
}

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept less than it was given. If 4 of 10 bytes are taken, the next round
        // starts at offset 4 with 6 left.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable, not just the file contents.
void syncDirectory(const fs::path& dir) {
    // A bare file name has no parent path, which here means the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened by now, so a failure here is not reported to the caller.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    const std::string entry = withTrailingSlash(dir);
    std::lock_guard lock(mutex_);
    // Erasing first is what moves a known directory instead of duplicating it. The insert position
    // is taken afterwards, since erasing invalidates iterators.
    std::erase(searchPaths_, entry);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    std::vector<std::string> entries;
    for (const std::string& dir : dirs) {
        std::string entry = withTrailingSlash(dir);
        // The first occurrence keeps its place: "a", "b", "a/" becomes "a/", "b/".
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
    }
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(entries);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    const fs::path path(name);
    if (path.is_absolute()) return isRegularFile(path) ? normalisedAbsolute(path) : std::string();

    // Works on a copy, so the mutex is not held while the disk is searched.
    std::vector<std::string> dirs = getSearchPaths();
    // One empty entry makes the loop run once with the bare relative name, which resolves against
    // the current directory.
    if (dirs.empty()) dirs.emplace_back();
    for (const std::string& dir : dirs) {
        const fs::path candidate = fs::path(dir) / path;
        if (isRegularFile(candidate)) return normalisedAbsolute(candidate);
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return readWholeFile<std::string>(fullPathForFilename(name));
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    return readWholeFile<std::vector<std::uint8_t>>(fullPathForFilename(name));
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    const Value root = Plist::parseFile(name);
    if (root.getType() == Value::Type::Map) return root.asValueMap();
    // A null root gives the empty result without a warning from here.
    if (!root.isNull()) Log::warning("plist " + name + ": root is not a dictionary");
    return {};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    const Value root = Plist::parseFile(name);
    if (root.getType() == Value::Type::Vector) return root.asValueVector();
    if (!root.isNull()) Log::warning("plist " + name + ": root is not an array");
    return {};
}

bool FileUtils::setWritablePath(const std::string& dir) {
    std::error_code createError;
    // An error from this call is kept for the message; the is_directory test below decides whether
    // the directory is usable.
    if (!dir.empty()) fs::create_directories(dir, createError);
    std::error_code statError;
    if (dir.empty() || !fs::is_directory(dir, statError)) {
        const std::string reason = createError ? ": " + createError.message() : "";
        Log::warning("cannot use writable directory '" + dir + "'" + reason);
        return false;
    }
    const std::string absolute = withTrailingSlash(normalisedAbsolute(dir));
    std::lock_guard lock(mutex_);
    writablePath_ = absolute;
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

void FileUtils::reset() {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    writablePath_.clear();
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeBytes(const void* data, std::size_t size, const std::string& path) const {
    if (path.empty()) {
        Log::warning("cannot write a file with an empty path");
        return false;
    }
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    // The error is ignored because a missing parent makes mkstemp fail below, and that failure is
    // reported.
    if (!parent.empty()) fs::create_directories(parent, ec);

    // The temporary file sits beside the target because rename is atomic only within one
    // filesystem. mkstemp overwrites the X characters in place, so this string then holds the real
    // name.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Log::warning("cannot write " + path + ": " + errnoText(errno));
        return false;
    }
    // mkstemp creates the file readable by its owner alone, hence the fchmod. The fsync has to
    // come before the rename, or a crash could leave the new name pointing at incomplete data. The
    // chain stops at the first failure, leaving that step's errno.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    int error = ok ? 0 : errno;
    // A failed close can be the first sign of a write error, but it must not replace an earlier
    // one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncDirectory(parent);
        return true;
    }
    // ok is still true here only if the rename failed; its errno is read before unlink can change
    // it.
    if (ok) error = errno;
    ::unlink(temporary.c_str());
    Log::warning("cannot write " + path + ": " + errnoText(error));
    return false;
}

} // namespace engine
