/*
 * Checks that each key in a hand-kept table has a non-empty text in the "word" configuration. The
 * table has no link to the code that shows the keys, so a screen's new key is covered only once it
 * is added here. Only presence is checked, not what the text says.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "core/UT.h"

namespace {

// Every key the screens and services hand to a toast, a message dialog or a
// word lookup, grouped by who shows it. A key missing here shows itself.
struct WordKeys {
    const char* shownBy;
    std::vector<const char*> keys;
};

// Keys are looked up as spelled here, so an odd spelling must stay as long as the configuration
// has it. Repeats such as "lackresource" let a failure name each screen concerned.
const std::vector<WordKeys> kWordKeys = {
    {"player state and services", {"cuterror", "networkerr", "catwordLaw"}},
    {"condition badge", {"status0", "status100", "status200"}},
    {"back key", {"quitGame"}},
    {"home scene", {"useridnull", "PKlackHero"}},
    {"line-up", {"tommorow", "lackresource", "unlock_hero_success", "inbattle_hero_full", "inbattle_no_hero",
                 "inbattle_no_hero2", "PKlackHero", "PKarraySucc"}},
    {"hero roster", {"heroUnLock", "selectSkill", "trait", "flawn", "streak"}},
    {"skill dialog", {"unlockSkillLack2", "lackresource", "unlockSkillSuccess"}},
    {"inventory", {"bagequipfullhero", "ifsellGun", "ifsellItem", "sellsuccess"}},
    {"gun dialog", {"upgradelack", "upgadefull", "upgadeherofull", "upgadesuccess"}},
    {"rename dialog", {"modifynametip", "lackresource", "modifynameerr", "modifynameerr0", "modifynameerr1",
                       "catwordLaw", "networkerr"}},
    {"loot box", {"lackresource"}},
    {"reward dialog", {"fullwp", "fullperk"}},
};

class WordKeysTest : public testsupport::ToolkitFixture {};

TEST_F(WordKeysTest, EveryKeyTheScreensShowHasAText) {
    for (const WordKeys& group : kWordKeys) {
        for (const char* key : group.keys)
            EXPECT_FALSE(UT::getConfStr("word", key).empty()) << group.shownBy << ": \"" << key << "\"";
    }
}

} // namespace
