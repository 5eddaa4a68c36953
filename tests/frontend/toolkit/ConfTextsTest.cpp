/*
 * Checks that each text dictionary has an entry for the keys the game looks up in it. A table
 * pairs a dictionary file with a function that collects its keys, partly from number ranges and
 * partly from the gun, perk and achievement tables. The fixture loads those tables and the assets
 * first, then the single test walks the pairs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "engine/FileUtils.h"
#include "frontend/toolkit/Achievement.h"

namespace {

// The keys the screens look up in one dictionary.
struct Dictionary {
    const char* file;
    // A function rather than a finished list, so the keys are gathered when the test asks for
    // them, after SetUp has filled the tables they come from.
    std::function<std::vector<std::string>()> keys;
    bool blankAllowed = false; // a text around a number may be nothing
};

// Both ends are included and numbers are not padded: prefix box, 1 to 2, suffix _desc gives
// box1_desc and box2_desc.
std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix = "") {
    std::vector<std::string> keys;
    for (int n = first; n <= last; ++n) keys.push_back(prefix + std::to_string(n) + suffix);
    return keys;
}

std::vector<std::string> crateKeys() {
    std::vector<std::string> keys = numbered("box", 1, 11);
    for (const std::string& key : numbered("box", 1, 11, "_desc")) keys.push_back(key);
    return keys;
}

// Each row's text before and after its goal.
std::vector<std::string> achievementKeys() {
    std::vector<std::string> keys;
    for (int row = 0; row < Achievement::rowCount; ++row) {
        // Rows are grouped in fours. Row 5 becomes item11, and its two texts are item110 and
        // item111.
        const std::string key = "item" + std::to_string(row / 4) + std::to_string(row % 4);
        keys.push_back(key + "0");
        keys.push_back(key + "1");
    }
    return keys;
}

// The grades the military row names as its goals.
std::vector<std::string> rankKeys() {
    std::vector<std::string> keys;
    for (int step = 0; step < Achievement::ladderLength; ++step) {
        // The goals of all rows lie in one flat array, ladderLength entries per row, so this
        // offset reads the second row. A negative goal marks the end of a shorter ladder.
        const int goal = Achievement::def_reward_level[Achievement::ladderLength + static_cast<std::size_t>(step)];
        if (goal < 0) break;
        keys.push_back("m" + std::to_string(goal));
    }
    return keys;
}

std::vector<std::string> gunNames() {
    std::vector<std::string> keys;
    for (const auto& gun : Stats_Guns::itemAr) keys.push_back(gun->name);
    return keys;
}

// Perks with an empty key are left out, as there is nothing to look up for them.
std::vector<std::string> perkKeys() {
    std::vector<std::string> keys;
    for (const auto& perk : Stats_Perks::itemAr)
        if (!perk->key.empty()) keys.push_back(perk->key);
    return keys;
}

// Equipment rows are the ones the inventory names from this dictionary.
std::vector<std::string> equipmentKeys() {
    std::vector<std::string> keys;
    for (const Stats_Perks* perk : Stats_Perks::armorAr) keys.push_back(perk->key);
    return keys;
}

std::vector<std::string> randomNameParts() { return numbered("n", 1, 1993); }

const std::vector<Dictionary>& dictionaries() {
    static const std::vector<Dictionary> all{
        {"mall", crateKeys},
        {"achieve", achievementKeys, true},
        {"militaryRank", rankKeys},
        {"gun", gunNames},
        {"gunType", gunNames},
        {"perksName", perkKeys},
        {"perksDesc", perkKeys},
        {"perksArmor", equipmentKeys},
        {"gunName", randomNameParts},
    };
    return all;
}

class ConfTextsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must run before the key functions are called; with unfilled tables they would return too
        // few keys and the test would prove nothing.
        Stats_Guns::Init();
        Stats_Perks::Init();
        useGameAssets();
        useGeneratedAssets();
    }
};

TEST_F(ConfTextsTest, EveryKeyTheScreensLookUpHasAText) {
    for (const Dictionary& dictionary : dictionaries()) {
        const std::string name = std::string("conf/") + dictionary.file + ".xml";
        const engine::ValueMap texts = engine::FileUtils::getInstance()->getValueMapFromFile(name);
        // An unreadable file gives an empty map, so this stops with the file's name instead of
        // reporting a missing key.
        ASSERT_FALSE(texts.empty()) << name;
        for (const std::string& key : dictionary.keys()) {
            const auto found = texts.find(key);
            // Has to be an ASSERT: the iterator is dereferenced below, which is undefined at
            // end().
            ASSERT_NE(found, texts.end()) << name << ": " << key;
            if (!dictionary.blankAllowed) {
                EXPECT_FALSE(found->second.asString().empty()) << name << ": " << key;
            }
        }
    }
}

} // namespace
