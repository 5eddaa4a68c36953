/*
 * Checks how a ranking row of five fields parted by underscores becomes a TRankList, or a null
 * pointer when it is refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/shell/TRankList.h"

namespace {

TEST(TRankListTest, ARowReadsItsFiveFieldsByPosition) {
    const std::unique_ptr<TRankList> row = TRankList::fromRow("4_3_104_Tamsin_70");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rank, 4);
    EXPECT_EQ(row->military, 3);
    EXPECT_EQ(row->user_id, 104);
    EXPECT_EQ(row->name, "Tamsin");
    EXPECT_EQ(row->extra, 70);
    // Fields after the fifth are not read.
    EXPECT_NE(TRankList::fromRow("4_3_104_Tamsin_70_more"), nullptr);
    // A rank below zero and an empty name are both accepted.
    EXPECT_EQ(TRankList::fromRow("-99999_1_7__0")->rank, -99999);
}

// Numbers have to be present and whole. A military of 0, 11 or -1 is refused, and so is a user id
// beyond int.
TEST(TRankListTest, ARowThatIsShortNotNumericOrWithoutATitleIsRefused) {
    for (const char* row : {"", "4_3_104_Tamsin", "x_3_104_Tamsin_70", "4_3x_104_Tamsin_70", "4_3_1 04_Tamsin_70",
                            "4_3_104_Tamsin_", "4_0_104_Tamsin_70", "4_11_104_Tamsin_70", "4_-1_104_Tamsin_70",
                            "4_3_99999999999_Tamsin_70", "4_3_104_Tamsin_abc"})
        EXPECT_EQ(TRankList::fromRow(row), nullptr) << row;
}

} // namespace
