#include "engine/UserDefault.h"

#include "engine/Log.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootName = "userDefault";
constexpr const char* kEntryName = "entry";
constexpr const char* kKeyAttribute = "key";
constexpr int kMaxAsideSlots = 1000;

// Values keep their exact bytes: no line-end or attribute whitespace
// rewriting, and whitespace-only text survives.
constexpr unsigned kParseFlags =
    (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol & ~pugi::parse_wconv_attribute;

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Empty on success, otherwise what went wrong.
std::string writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errnoText("write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

std::string syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoText("open directory");
    const bool synced = ::fsync(fd) == 0;
    std::string error = synced ? std::string() : errnoText("fsync directory");
    ::close(fd);
    return error;
}

std::string writeTempFile(std::vector<char>& tempPath, const std::string& text) {
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return errnoText("create temporary file");
    std::string error = writeAll(fd, text);
    if (error.empty() && ::fsync(fd) != 0) error = errnoText("fsync");
    if (::close(fd) != 0 && error.empty()) error = errnoText("close");
    return error;
}

// Temporary file next to the target, synced, then renamed over it, so readers
// only ever see a complete file.
std::string writeAtomically(const fs::path& target, const std::string& text) {
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "create directory " + dir.string() + ": " + ec.message();

    const std::string pattern = target.string() + ".tmp-XXXXXX";
    std::vector<char> tempPath(pattern.begin(), pattern.end());
    tempPath.push_back('\0');

    std::string error = writeTempFile(tempPath, text);
    if (error.empty() && std::rename(tempPath.data(), target.c_str()) != 0) error = errnoText("rename");
    if (!error.empty()) {
        ::unlink(tempPath.data());
        return error;
    }
    return syncDirectory(dir);
}

bool parseInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::setFilePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    load();
}

std::string UserDefault::getFilePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string UserDefault::getStringForKey(const std::string& key) const {
    return getStringForKey(key, std::string());
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    int value = 0;
    if (it == values_.end() || !parseInt(it->second, value)) return defaultValue;
    return value;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

bool UserDefault::flush() {
    std::lock_guard lock(mutex_);
    if (path_.empty()) {
        Log::error("UserDefault: flush without a file path");
        return false;
    }
    const std::string error = writeAtomically(path_, serialize());
    if (!error.empty()) {
        Log::error("UserDefault: could not save " + path_ + " (" + error + ")");
        return false;
    }
    return true;
}

void UserDefault::reset() {
    std::lock_guard lock(mutex_);
    path_.clear();
    values_.clear();
}

void UserDefault::load() {
    values_.clear();
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        if (ec) Log::error("UserDefault: cannot reach " + path_ + " (" + ec.message() + "), starting empty");
        return;
    }

    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path_.c_str(), kParseFlags);
    if (!result) {
        moveAside(result.description());
        return;
    }
    const pugi::xml_node root = doc.child(kRootName);
    if (!root) {
        moveAside(std::string("no <") + kRootName + "> element");
        return;
    }
    for (const pugi::xml_node entry : root.children(kEntryName)) {
        const pugi::xml_attribute key = entry.attribute(kKeyAttribute);
        if (!key) {
            Log::warning("UserDefault: skipping an entry without a key in " + path_);
            continue;
        }
        values_[key.value()] = entry.text().get();
    }
}

void UserDefault::moveAside(const std::string& reason) {
    for (int slot = 1; slot <= kMaxAsideSlots; ++slot) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(slot);
        std::error_code ec;
        const bool taken = fs::exists(aside, ec);
        if (ec) break;
        if (taken) continue;
        fs::rename(path_, aside, ec);
        if (ec) break;
        Log::error("UserDefault: " + path_ + " is unreadable (" + reason + "); moved to " + aside +
                   ", starting empty");
        return;
    }
    Log::error("UserDefault: " + path_ + " is unreadable (" + reason +
               ") and could not be moved aside, starting empty");
}

std::string UserDefault::serialize() const {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRootName);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute(kKeyAttribute) = key.c_str();
        entry.text() = value.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace engine
