/*
 * Turns the loaded gun and perk tables and two text files into the string dictionaries under
 * conf/. Each writer fills maps and hands them to PackWriter as plists; a map holds one text per
 * key, so a repeated key keeps the last row's text. A text file that cannot be read or fails its
 * line count check throws before that writer has written anything.
 */
#include "ConfTexts.h"

#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlistValue.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"

namespace assetgen {

namespace {

using Texts = std::map<std::string, std::string>;

// PageBattle draws its name parts from "n1".."n1993".
constexpr int kRandomNameParts = 1993;

std::vector<std::string> readLines(const PackWriter& out, const std::string& name) {
    const std::filesystem::path path = out.sourceRoot() / "texts" / name;
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> lines;
    // Blank lines are dropped, so they do not count in the callers' size checks.
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Returns a reference to one of its arguments, so both must outlive the result.
const std::string& orElse(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

void writeGunTexts(PackWriter& out) {
    const std::vector<std::string> typeNames = readLines(out, "gunTypes.txt");
    if (typeNames.size() != Stats_Guns::specialType + 1)
        throw std::runtime_error("texts/gunTypes.txt: one line per weapon type and one for the special guns");
    Texts names;
    Texts types;
    for (const auto& gun : Stats_Guns::itemAr) {
        names[gun->name] = orElse(gun->altName, gun->name);
        // Types below zero and from specialType up share the last line of the file; unchecked,
        // they could index outside typeNames.
        const bool special = gun->type < 0 || gun->type >= Stats_Guns::specialType;
        types[gun->name] = typeNames[special ? Stats_Guns::specialType : static_cast<std::size_t>(gun->type)];
    }
    out.writePlist("conf/gun.xml", PlistValue::textDict(names));
    out.writePlist("conf/gunType.xml", PlistValue::textDict(types));
}

void writePerkTexts(PackWriter& out) {
    Texts names;
    Texts descriptions;
    Texts equipment;
    for (const auto& perk : Stats_Perks::itemAr) {
        // Rows without a key would all land on one empty dictionary key.
        if (perk->key.empty()) continue;
        const std::string& name = orElse(perk->name, perk->key);
        names[perk->key] = name;
        // The fallback is the resolved name, so a perk that has only a key still gets all three
        // texts.
        descriptions[perk->key] = orElse(perk->description, name);
        equipment[perk->key] = orElse(perk->equipmentName, name);
    }
    out.writePlist("conf/perksName.xml", PlistValue::textDict(names));
    out.writePlist("conf/perksDesc.xml", PlistValue::textDict(descriptions));
    out.writePlist("conf/perksArmor.xml", PlistValue::textDict(equipment));
}

std::string capitalised(std::string text) {
    // toupper needs a value in the range of unsigned char, and a plain char can be negative.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Part n pairs two syllables, the first capitalised; every part differs.
void writeRandomNameParts(PackWriter& out) {
    const std::vector<std::string> syllables = readLines(out, "nameSyllables.txt");
    const std::size_t count = syllables.size();
    // n / count stays a valid index only if count squared reaches 1993: 45 syllables give 2025,
    // while 44 give 1936 and throw. An empty file throws here too, before the divisions by count.
    if (count * count < kRandomNameParts)
        throw std::runtime_error("texts/nameSyllables.txt: too few syllables for the random name parts");
    Texts parts;
    // The second syllable changes fastest. With 45 syllables, n1 joins 0 and 0, n46 joins 1 and 0,
    // and n1993 joins 44 and 12.
    for (std::size_t n = 0; n < kRandomNameParts; ++n)
        parts["n" + std::to_string(n + 1)] = capitalised(syllables[n / count]) + syllables[n % count];
    out.writePlist("conf/gunName.xml", PlistValue::textDict(parts));
}

} // namespace

void writeConfTexts(PackWriter& out) {
    writeGunTexts(out);
    writePerkTexts(out);
    writeRandomNameParts(out);
}

} // namespace assetgen
