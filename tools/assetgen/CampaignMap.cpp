/*
 * Places 60 stage dots along a sine wave in one armature without animations and writes it as the
 * campaign map's skeleton. The dots run from x 60 to 2302 and stay within 90 px of y 200.
 */
#include "CampaignMap.h"

#include <cmath>
#include <string>
#include <vector>

#include "ArmatureKit.h"

namespace assetgen {
namespace {

constexpr int kStages = 60;
constexpr int kChallengeEvery = 5;
constexpr double kFirstX = 60;
constexpr double kStepX = 38;
constexpr double kMiddleY = 200;
constexpr double kSwingY = 90;
constexpr double kSwingPerStage = 0.7;
constexpr const char* kMissionDot = "Sprite/MissionDot";
constexpr const char* kChallengeDot = "Sprite/ChallengeDot";

} // namespace

void writeCampaignMap(PackWriter& out) {
    ArmatureDoc a;
    a.name = "Sprite/map_point";
    a.bones = {bone("root", "", 0, 0)};
    int ordinary = 0;
    for (int stage = 0; stage < kStages; ++stage) {
        const bool challenge = (stage + 1) % kChallengeEvery == 0;
        const double x = kFirstX + kStepX * stage;
        const double y = kMiddleY + kSwingY * std::sin(kSwingPerStage * stage);
        // Challenges carry their stage number, the others a count of their own from 0. Stage 5 is
        // "c_5" and stage 6 is "dot4", because the count does not advance on a challenge.
        const std::string name = challenge ? "c_" + std::to_string(stage + 1) : "dot" + std::to_string(ordinary++);
        a.slots.push_back(slot(name, "root", pictureDisplay(challenge ? kChallengeDot : kMissionDot, x, y)));
    }
    SkeletonDoc s;
    s.name = "map_point";
    s.frameRate = 30;
    s.armatures = {a};
    out.writeSkeleton("ui/main/map", s,
                      {{kMissionDot, box(16, 16, {230, 190, 40, 255})}, {kChallengeDot, box(16, 16, {200, 40, 40, 255})}});
}

} // namespace assetgen
