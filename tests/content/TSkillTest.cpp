/*
 * Checks the list of named values that TSkill keeps, where a name that was never set reads as
 * zero.
 */
#include <gtest/gtest.h>

#include "content/TSkill.h"

namespace {

// Names match whole and with case, so neither "Luck1" nor the prefix "luck" finds "luck1".
TEST(TSkillTest, AbsentSkillsReadAsZero) {
    TSkill skills;
    EXPECT_FLOAT_EQ(skills.getSkill("regen1"), 0);
    EXPECT_FLOAT_EQ(skills.getSkill(""), 0);
    skills.setSkill("luck1", 0.05f);
    EXPECT_FLOAT_EQ(skills.getSkill("Luck1"), 0);
    EXPECT_FLOAT_EQ(skills.getSkill("luck"), 0);
}

TEST(TSkillTest, SettingANameAgainOverwritesItsEntry) {
    TSkill skills;
    skills.setSkill("regen1", 1);
    skills.setSkill("regen1", 1);
    EXPECT_EQ(skills.size(), 1u);
    skills.setSkill("regen1", 0.5f);
    EXPECT_EQ(skills.size(), 1u);
    EXPECT_FLOAT_EQ(skills.getSkill("regen1"), 0.5f);
}

// Overwriting keeps the entry's place: the second "b" changes its value from 2 to 3 but leaves it
// ahead of "a".
TEST(TSkillTest, NewNamesAreAppendedInOrder) {
    TSkill skills;
    skills.setSkill("b", 2);
    skills.setSkill("a", 1);
    skills.setSkill("b", 3);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills.entries()[0].name, "b");
    EXPECT_FLOAT_EQ(skills.entries()[0].value, 3);
    EXPECT_EQ(skills.entries()[1].name, "a");
}

// getSkill cannot tell a stored zero from a missing name.
TEST(TSkillTest, ZeroValueIsTheSameAsAbsent) {
    TSkill skills;
    skills.setSkill("rage", 0);
    EXPECT_FLOAT_EQ(skills.getSkill("rage"), skills.getSkill("never set"));
}

TEST(TSkillTest, ClearRemovesEveryEntry) {
    TSkill skills;
    skills.setSkill("a", 1);
    skills.setSkill("b", 2);
    skills.clear();
    EXPECT_EQ(skills.size(), 0u);
    EXPECT_FLOAT_EQ(skills.getSkill("a"), 0);
}

} // namespace
