/*
 * Keeps string settings in memory and moves them to and from one XML file. Choosing a path runs
 * `load`, which reads the whole file through one descriptor, sorts the outcome into four statuses
 * and then parses it, moves it aside or leaves it alone. `flush` goes the other way: `serialize`
 * builds the XML text and `writeAtomically` puts it in place through a synced temporary file.
 * Public methods take `mutex_`, which is not recursive, while the private ones expect it to be
 * held already and must not call back into the public ones.
 */
#include "engine/UserDefault.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootName = "userDefault";
constexpr const char* kEntryName = "entry";
constexpr const char* kKeyAttribute = "key";
// Followed by a slot number, so a damaged `settings.xml` becomes `settings.xml.corrupt-1`.
constexpr const char* kAsideMarker = ".corrupt-";
// A save writes `<file>.tmp-XXXXXX`, the X replaced by letters and digits.
constexpr const char* kTempMarker = ".tmp-";
// `mkostemp` requires its template to end in these six characters. `isLeftoverTempName` uses their
// count, so both follow from this one constant.
constexpr const char* kTempUnique = "XXXXXX";
constexpr std::size_t kReadChunk = 64 * 1024;

// Values keep their exact bytes: no line-end or attribute whitespace
// rewriting, and whitespace-only text survives.
constexpr unsigned kParseFlags =
    (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol & ~pugi::parse_wconv_attribute;

// Reads `errno` at the time of the call, so call it straight after the failing function, before
// any cleanup that could overwrite it.
std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Empty on success, otherwise what went wrong.
std::string writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // `write` may accept only part of the data. If 4 of 10 bytes go out, `data` advances by 4
        // and the loop retries with the remaining 6.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return errnoText("write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

// Flushing a file does not flush the directory entry that names it, so a rename becomes durable
// only once the directory itself is synced.
std::string syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoText("open directory");
    const bool synced = ::fsync(fd) == 0;
    // The error text is built before `close`, which could change `errno`.
    std::string error = synced ? std::string() : errnoText("fsync directory");
    ::close(fd);
    return error;
}

// `mkostemp` writes the chosen name back into `tempPath`, so the buffer has to be writable and
// null-terminated, and the caller reads the real name from it afterwards. The first failure is the
// one reported.
std::string writeTempFile(std::vector<char>& tempPath, const std::string& text) {
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return errnoText("create temporary file");
    std::string error = writeAll(fd, text);
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // final name pointing at incomplete data.
    if (error.empty() && ::fsync(fd) != 0) error = errnoText("fsync");
    // The descriptor is closed even after an earlier error, but a close failure is reported only
    // when nothing failed before it.
    if (::close(fd) != 0 && error.empty()) error = errnoText("close");
    return error;
}

// Temporary file next to the target, synced, then renamed over it, so readers
// only ever see a complete file.
std::string writeAtomically(const fs::path& target, const std::string& text) {
    fs::path dir = target.parent_path();
    // A bare file name has no parent path, and an empty string cannot be opened as a directory.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "create directory " + dir.string() + ": " + ec.message();

    // Staying in the target's directory keeps both names on one file system, which `rename` needs
    // to replace the file in a single step.
    const std::string pattern = target.string() + kTempMarker + kTempUnique;
    std::vector<char> tempPath(pattern.begin(), pattern.end());
    tempPath.push_back('\0');

    std::string error = writeTempFile(tempPath, text);
    if (error.empty() && std::rename(tempPath.data(), target.c_str()) != 0) error = errnoText("rename");
    if (!error.empty()) {
        ::unlink(tempPath.data());
        return error;
    }
    // The new contents are already under the final name here; this step makes the rename survive a
    // power loss.
    return syncDirectory(dir);
}

// With the prefix `save.xml.tmp-`, the name `save.xml.tmp-a1B2c3` matches, while
// `save.xml.tmp-a1B2c3d` is one character too long. The length is tested first, which keeps the
// iterator offset below within the name.
bool isLeftoverTempName(const std::string& name, const std::string& prefix) {
    // Takes `unsigned char` because `isalnum` is undefined for negative `char` values.
    const auto isUnique = [](unsigned char c) { return std::isalnum(c) != 0; };
    return name.size() == prefix.size() + std::strlen(kTempUnique) && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), isUnique);
}

// A save cut short (crash, power loss) leaves its temporary file behind.
void removeLeftoverTempFiles(const fs::path& target) {
    if (!target.has_filename()) return;
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = target.filename().string() + kTempMarker;
    // Matches are gathered first and deleted after the walk, so the directory does not change
    // under the iterator.
    std::vector<fs::path> leftovers;
    std::error_code ec;
    // A directory that does not exist sets `ec` and ends the loop at once, so a first run passes
    // through quietly.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        // `symlink_status` does not follow links, so a symbolic link with a matching name is left
        // alone.
        if (isLeftoverTempName(it->path().filename().string(), prefix) &&
            fs::is_regular_file(it->symlink_status(statusError))) {
            leftovers.push_back(it->path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        if (fs::remove(leftover, ec)) {
            Log::info("UserDefault: removed " + leftover.string() + " left by an unfinished save");
        }
    }
}

// Each status leads to a different reaction in `load`: Missing starts empty, Read goes to the
// parser, Damaged moves the file aside, and Unreadable leaves it in place and blocks saving.
enum class ReadStatus { Missing, Read, Damaged, Unreadable };

struct FileRead {
    ReadStatus status;
    std::string bytes;  // the contents when read
    std::string reason; // what went wrong otherwise
};

// Borrows the descriptor; the caller closes it.
FileRead readOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {ReadStatus::Unreadable, {}, errnoText("fstat")};
    // Opening a directory for reading succeeds, so this check is what catches one sitting at the
    // settings path.
    if (!S_ISREG(info.st_mode)) return {ReadStatus::Damaged, {}, "not a regular file"};
    const std::string tooLarge = "larger than " + std::to_string(UserDefault::kMaxFileBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > UserDefault::kMaxFileBytes) {
        return {ReadStatus::Damaged, {}, tooLarge};
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Reading stops one chunk past the cap however far the file grew since
    // the fstat.
    while (bytes.size() <= UserDefault::kMaxFileBytes) {
        const std::size_t used = bytes.size();
        bytes.resize(used + kReadChunk);
        const ssize_t got = ::read(fd, bytes.data() + used, kReadChunk);
        if (got < 0 && errno != EINTR) return {ReadStatus::Unreadable, {}, errnoText("read")};
        // An interrupted read returns -1, which counts as 0 bytes here; the buffer returns to its
        // old size and the loop tries again, since only an actual 0 means end of file.
        bytes.resize(used + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got == 0) return {ReadStatus::Read, std::move(bytes), {}};
    }
    return {ReadStatus::Damaged, {}, tooLarge};
}

// The checks and the read go through one descriptor, so they see the same
// file; O_NONBLOCK keeps opening a FIFO from waiting for a writer.
FileRead readSettingsFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only a path that does not exist counts as a fresh start. Other failures may hide real
        // settings, so they must not lead to an overwrite.
        if (errno == ENOENT) return {ReadStatus::Missing, {}, {}};
        return {ReadStatus::Unreadable, {}, errnoText("open")};
    }
    FileRead read = readOpenFile(fd);
    ::close(fd);
    return read;
}

// The whole text has to be consumed: `12` passes, while `12px`, ` 12`, `+12` and `3000000000`
// fail. `out` may be changed even on failure, as `12px` stores 12, so use it only when the result
// is true.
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
    // Held through the whole load, so other threads wait instead of seeing a half-filled map.
    std::lock_guard lock(mutex_);
    path_ = path;
    load();
}

std::string UserDefault::getFilePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string UserDefault::getStringForKey(const std::string& key) const {
    // Takes no lock itself, because the overload does and locking twice would deadlock.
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
    // Held during the disk write too, so the saved text is one consistent snapshot and two saves
    // cannot overlap.
    std::lock_guard lock(mutex_);
    if (path_.empty()) {
        Log::error("UserDefault: flush without a file path");
        return false;
    }
    if (savingRefused_) return false;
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
    // The refusal belonged to the forgotten file. Nothing on disk is touched.
    savingRefused_ = false;
}

void UserDefault::load() {
    // Both resets come before the read, so neither values nor a refusal from the previous file
    // carry over, whichever branch is taken below.
    values_.clear();
    savingRefused_ = false;
    removeLeftoverTempFiles(path_);
    const FileRead file = readSettingsFile(path_);
    switch (file.status) {
    case ReadStatus::Missing:
        return;
    case ReadStatus::Read:
        parse(file.bytes);
        return;
    case ReadStatus::Damaged:
        moveAside(file.reason);
        return;
    case ReadStatus::Unreadable:
        keepUntouched(file.reason);
        return;
    }
}

void UserDefault::parse(const std::string& bytes) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), kParseFlags);
    // An empty file also ends up here, as pugixml demands a document element. No value has been
    // stored yet, so the store is still empty.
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
        // When a key appears twice the later entry wins. An entry without text is stored as an
        // empty string, which is different from a missing key.
        values_[key.value()] = entry.text().get();
    }
}

void UserDefault::moveAside(const std::string& reason) {
    const std::string aside = makeRoomForAside();
    std::error_code ec;
    // After a successful rename the original path is free, so the next `flush` creates a new file
    // there.
    if (!aside.empty()) fs::rename(path_, aside, ec);
    // With no free slot or a failed rename, the damaged file is still at `path_`, so saving has to
    // be blocked to preserve it.
    if (aside.empty() || ec) {
        keepUntouched(reason + ", and it could not be moved aside");
        return;
    }
    Log::error("UserDefault: " + path_ + " is unreadable (" + reason + "); moved to " + aside + ", starting empty");
}

// The file stays as it is for the player to recover; saving over it would
// lose it.
void UserDefault::keepUntouched(const std::string& reason) {
    savingRefused_ = true;
    Log::error("UserDefault: cannot read " + path_ + " (" + reason +
               "); running on defaults and saving nothing over it");
}

std::string UserDefault::asidePath(int slot) const {
    return path_ + kAsideMarker + std::to_string(slot);
}

// Copies are numbered oldest first, the newest highest. When the last number
// is taken the oldest copy is dropped (once the limit is reached) and the
// others move down; empty when that fails.
std::string UserDefault::makeRoomForAside() {
    std::vector<int> taken;
    for (int slot = 1; slot <= kKeptDamagedCopies; ++slot) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(asidePath(slot), ec);
        // A free slot can set `ec` as well, so only other errors abort. A slot whose state is
        // unknown must not be treated as free.
        if (ec && status.type() != fs::file_type::not_found) return {};
        if (fs::exists(status)) taken.push_back(slot);
    }
    if (taken.empty()) return asidePath(1);
    // Gaps are not filled: with slots 1 and 3 taken the result is 4, which keeps the newest copy
    // on the highest number.
    if (taken.back() < kKeptDamagedCopies) return asidePath(taken.back() + 1);

    std::error_code ec;
    if (static_cast<int>(taken.size()) == kKeptDamagedCopies) {
        // `remove_all` because the item moved aside may have been a directory with contents.
        fs::remove_all(asidePath(taken.front()), ec);
        if (ec) return {};
        taken.erase(taken.begin());
    }
    // Working upwards, each destination is free, since lower copies have already moved down. With
    // 1 to 5 taken, 1 is dropped, 2 to 5 become 1 to 4, and 5 is returned. With only 2 and 5 taken
    // nothing is dropped; they become 1 and 2, and 3 is returned.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        if (taken[i] == slot) continue;
        fs::rename(asidePath(taken[i]), asidePath(slot), ec);
        if (ec) return {};
    }
    return asidePath(static_cast<int>(taken.size()) + 1);
}

std::string UserDefault::serialize() const {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRootName);
    // The map iterates in key order, so equal contents produce equal text.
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
