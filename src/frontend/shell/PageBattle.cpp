#include "frontend/shell/PageBattle.h"

#include "core/UT.h"

namespace {

constexpr int kFirstLateStage = 11;
constexpr int kEarlyTips = 12;
constexpr int kAllTips = 20;

} // namespace

std::string PageBattle::getShowTip(int stage) {
    const int tip = UT::irand(1, stage < kFirstLateStage ? kEarlyTips : kAllTips);
    return UT::getConfStr("battleTip", "word" + std::to_string(tip));
}
