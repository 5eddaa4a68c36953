/*
 * Checks how a chat record is read from its wire form, with fields parted by backticks, and how
 * its time is shown. fromWire() gives a null pointer for fewer than twelve fields or a number that
 * does not parse, and otherwise a record whose texts have been turned from GBK into UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/shell/TChatRecord.h"

namespace {

TEST(TChatRecordTest, TwelveFieldsMakeARecordWithTextsInUtf8) {
    // "\xB2\xE2\xCA\xD4" is GBK for two Chinese characters.
    const auto record = TChatRecord::fromWire("2026-01-01 00:00:07`1002`\xB2\xE2\xCA\xD4`hi there`2`Rook`101`1`0`7`30`1");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->time, "2026-01-01 00:00:07");
    EXPECT_EQ(record->shownTime(), "00:00:07");
    EXPECT_EQ(record->user_id, 1002);
    // The four GBK bytes become six in UTF-8, three for each character.
    EXPECT_EQ(record->name, "\xE6\xB5\x8B\xE8\xAF\x95");
    EXPECT_EQ(record->content, "hi there");
    EXPECT_EQ(record->vip, 2);
    EXPECT_EQ(record->destName, "Rook");
    EXPECT_EQ(record->destUserId, 101);
    EXPECT_EQ(record->result, 1);
    EXPECT_EQ(record->date, 7);
    EXPECT_EQ(record->rate, 30);
    EXPECT_EQ(record->colour, TChatRecord::red);
    EXPECT_EQ(record->grade, 0);
    EXPECT_FALSE(record->isUnranked());
}

// A number has to fill its whole field: an empty date, 1x as a colour and a value beyond int are
// refused. A thirteenth field is accepted.
TEST(TChatRecordTest, ShortOrNonNumericPiecesAreNoRecord) {
    const char* damaged[] = {
        "",
        "abc",
        "t`1`n`c`0`0`0`0`0`7`0",    // eleven fields
        "t`x`n`c`0`0`0`0`0`7`0`0",  // sender id
        "t`1`n`c`0`0`0`0`0``0`0",   // date
        "t`1`n`c`0`0`0`0`0`7`0`1x", // colour
        "t`1`n`c`0`0`0`0`0`99999999999`0`0",
    };
    for (const char* piece : damaged) EXPECT_EQ(TChatRecord::fromWire(piece), nullptr) << piece;
    EXPECT_NE(TChatRecord::fromWire("t`1`n`c`0`0`0`0`0`7`0`0"), nullptr);
    EXPECT_NE(TChatRecord::fromWire("t`1`n`c`0`0`0`0`0`7`0`0`extra"), nullptr);
}

// shownTime() skips 11 characters, the length of a date and its space, and gives at most 20 of the
// rest. The five of 00:01 leave nothing, and 11 + 30 characters give the first 20 x.
TEST(TChatRecordTest, AShortTimeShowsNothingAndALongOneTwentyCharacters) {
    const auto shortTime = TChatRecord::fromWire("00:01`1`P1`c`0`0`0`0`0`7`0`5");
    ASSERT_NE(shortTime, nullptr);
    EXPECT_EQ(shortTime->shownTime(), "");
    EXPECT_TRUE(shortTime->isUnranked());
    const auto longTime = TChatRecord::fromWire(std::string(11, 'd') + std::string(30, 'x') + "`1`n`c`0`0`0`0`0`7`0`0");
    ASSERT_NE(longTime, nullptr);
    EXPECT_EQ(longTime->shownTime(), std::string(20, 'x'));
}

} // namespace
