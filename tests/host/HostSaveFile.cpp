/*
 * Reads game-host's stored settings into a map, writes changes back through the engine's
 * UserDefault, and edits and compares such maps. Reading needs no engine object, while update()
 * borrows the shared store and resets it afterwards.
 */
#include "HostSaveFile.h"

#include <regex>
#include <set>
#include <sstream>

#include "HostProcess.h"
#include "engine/UserDefault.h"

HostSaveFile::Entries HostSaveFile::read(const std::string& path) {
    // Also matches an entry closed in its own tag; the second group is then unset and reads as an
    // empty value.
    static const std::regex kEntry(R"re(<entry key="([^"]*)"(?:>([^<]*)</entry>| ?/>))re");
    const std::string text = readFile(path);
    Entries entries;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kEntry); it != std::sregex_iterator(); ++it)
        entries[(*it)[1].str()] = (*it)[2].str();
    return entries;
}

void HostSaveFile::update(const std::string& path, const Entries& changes) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFilePath(path);
    for (const auto& [key, value] : changes) store->setStringForKey(key, value);
    // Must come before the reset, so that the changes reach the file first.
    store->flush();
    store->reset();
}

std::vector<int> HostSaveFile::list(const std::string& text) {
    std::vector<int> values;
    std::istringstream in(text);
    // The closing "|" adds no extra item: "3|-1|0|" gives three. A piece that is not a number
    // makes std::stoi throw.
    for (std::string piece; std::getline(in, piece, '|');) values.push_back(std::stoi(piece));
    return values;
}

std::string HostSaveFile::listText(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) text += std::to_string(value) + "|";
    return text;
}

void HostSaveFile::setInList(Entries& entries, const std::string& key, std::size_t index, int value) {
    std::vector<int> values = list(entries.at(key));
    // An unknown key or an index past the end throws before `entries` is changed.
    values.at(index) = value;
    entries[key] = listText(values);
}

std::string HostSaveFile::differences(const Entries& want, const Entries& saved) {
    std::set<std::string> keys;
    for (const auto& [key, value] : want) keys.insert(key);
    for (const auto& [key, value] : saved) keys.insert(key);
    std::string lines;
    for (const std::string& key : keys) {
        const auto wanted = want.find(key);
        const auto found = saved.find(key);
        // Values are quoted and "(none)" is not, so a missing key differs from an empty value.
        const std::string a = wanted == want.end() ? "(none)" : "'" + wanted->second + "'";
        const std::string b = found == saved.end() ? "(none)" : "'" + found->second + "'";
        if (a != b) lines += key + ": want " + a + ", saved " + b + "\n";
    }
    return lines;
}
