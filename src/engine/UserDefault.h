#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

// Player settings kept as text by key and saved to one XML file. Changes stay
// in memory until `flush`, which replaces the file atomically so a crash
// mid-write leaves either the old or the new settings, never a torn file.
class UserDefault {
public:
    static UserDefault* getInstance();

    // Chooses the backing file and loads it, replacing what is in memory. A
    // file that cannot be read or parsed is moved aside and the store starts
    // empty.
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
    // no file is set or the write fails.
    bool flush();

    // Forgets all values and the file path.
    void reset();

private:
    UserDefault() = default;

    void load();
    void moveAside(const std::string& reason);
    std::string serialize() const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, std::string> values_;
};

} // namespace engine
