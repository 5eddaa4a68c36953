/*
 * Checks the deposit bands: below 2 is tier 0 with 5 chat duels, from 2 tier 1 with 10, from 50
 * tier 2 with 20, and from 150 tier 3 with 30. The deposit is a global, so it is saved and put
 * back around each case.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/gVar.h"
#include "frontend/shell/Vip.h"

namespace {

struct VipCase {
    int deposit;
    int tier;
    int chatTimes;
};

class VipTest : public ::testing::TestWithParam<VipCase> {
protected:
    void SetUp() override { saved_ = gVar::deposit; }
    void TearDown() override { gVar::deposit = saved_; }

private:
    int saved_ = 0;
};

TEST_P(VipTest, TierAndDuelsFollowTheDeposit) {
    const VipCase& c = GetParam();
    gVar::deposit = c.deposit;
    EXPECT_EQ(Vip::getVip(), c.tier) << c.deposit;
    EXPECT_EQ(Vip::getVipChatTimes(), c.chatTimes) << c.deposit;
}

// The cases sit on both sides of each limit, such as 49 and 50, and INT_MIN and INT_MAX cover the
// open ends.
INSTANTIATE_TEST_SUITE_P(Bands, VipTest,
                         ::testing::Values(VipCase{INT_MIN, 0, 5}, VipCase{-1, 0, 5}, VipCase{0, 0, 5},
                                           VipCase{1, 0, 5}, VipCase{2, 1, 10}, VipCase{49, 1, 10},
                                           VipCase{50, 2, 20}, VipCase{149, 2, 20}, VipCase{150, 3, 30},
                                           VipCase{INT_MAX, 3, 30}));

} // namespace
