#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The stored settings game-host keeps in its data folder, as key and text.
// Reads the file the way it is written (one <entry key="K">V</entry> a
// line); saving goes through the engine's own store, so the game reads the
// prepared file exactly as it reads one it saved itself.
class HostSaveFile {
public:
    using Entries = std::map<std::string, std::string>;

    static Entries read(const std::string& path);
    // Sets the values of `changes` in the file, keeping every other entry.
    static void update(const std::string& path, const Entries& changes);

    // A list value ("3|-1|0|") and back.
    static std::vector<int> list(const std::string& text);
    static std::string listText(const std::vector<int>& values);
    // Sets item `index` of the list under `key`.
    static void setInList(Entries& entries, const std::string& key, std::size_t index, int value);

    // One line per key whose value differs, "key: want 'A', saved 'B'";
    // empty when the two agree.
    static std::string differences(const Entries& want, const Entries& saved);
};
