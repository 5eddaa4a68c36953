/*
 * Checks that the guideStory dictionary holds a text that is not empty for a fixed list of 50
 * keys. The list is kept by hand, 23 names and three numbered runs, so a key that the story or the
 * battle newly asks for is covered only once it is added here.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "core/UT.h"

namespace {

class StoryTextsTest : public testsupport::ShellFixture {};

// The opening story's paragraphs and every speaker and line the battle's
// talk panels ask for.
TEST_F(StoryTextsTest, EveryKeyTheStoryAndTheBattleUseHasAText) {
    std::vector<std::string> keys{"word1",      "word2",        "word3",       "cammander",   "hero1",
                                  "hero2",      "hero3",        "terr1",       "terr2",       "guide_171",
                                  "guide_tdm",  "guide_tgg",    "guide_dom",   "guide_ctf",   "guide_one",
                                  "guide_bullet", "guide_blood", "guide_respawn", "guide_skill_nocan",
                                  "girl_ctf1",  "girl_ctf2",    "girl_hdead1", "girl_hdead2"};
    // The runs start at 1 and include their last number: guide_18, enimytalk5 and girl_dead4 are
    // still looked up.
    for (int n = 1; n <= 18; ++n) keys.push_back("guide_" + std::to_string(n));
    for (int n = 1; n <= 5; ++n) keys.push_back("enimytalk" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) keys.push_back("girl_dead" + std::to_string(n));
    for (const std::string& key : keys) EXPECT_FALSE(UT::getConfStr("guideStory", key).empty()) << key;
}

} // namespace
