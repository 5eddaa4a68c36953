#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// Player settings kept as text by key and saved to one XML file. Changes stay
// in memory until `flush`, which replaces the file atomically so a crash
// mid-write leaves either the old or the new settings, never a torn file.
class UserDefault {
public:
    // A larger settings file is damaged, never read whole.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    // Damaged files moved aside that are kept; the oldest goes first.
    static constexpr int kKeptDamagedCopies = 5;

    static UserDefault* getInstance();

    // Chooses the backing file and loads it, replacing what is in memory, and
    // removes temporary files an interrupted save left beside it. A damaged
    // file (not a regular file, over `kMaxFileBytes`, not parsable) is moved
    // aside and the store starts empty. A file that exists but cannot be read
    // (no permission) stays untouched: the store starts empty and `flush`
    // refuses to save over it until the next `setFilePath`.
    void setFilePath(const std::string& path);
    std::string getFilePath() const;

    std::string getStringForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    void setStringForKey(const std::string& key, const std::string& value);

    // Stored text that is not a whole decimal `int` yields `defaultValue`.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);

    void deleteValueForKey(const std::string& key);

    // Writes every value to the file; false (and an error in the log) when
    // no file is set or the write fails. Also false, without a further log
    // line, while an unreadable file is being kept.
    bool flush();

    // Forgets all values and the file path.
    void reset();

private:
    UserDefault() = default;

    void load();
    void parse(const std::string& bytes);
    void moveAside(const std::string& reason);
    void keepUntouched(const std::string& reason);
    std::string asidePath(int slot) const;
    std::string makeRoomForAside();
    std::string serialize() const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, std::string> values_;
    // Set while the file on disk could not be read or moved aside, so a
    // save would destroy it.
    bool savingRefused_ = false;
};

} // namespace engine
