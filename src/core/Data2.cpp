/*
 * Builds the query strings for the game server and works out stage rewards and star factors.
 * createUser() and readServUser() both go through sendSilent(), which hangs a request node on the
 * running scene and returns at once; the reply reaches its handler later, and the handler writes
 * the result into gVar. Registration supplies the user_id that the progress report sends.
 */
#include "core/Data2.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "content/Stats_Missions.h"
#include "core/Chinese.h"
#include "core/HttpNode.h"
#include "core/Java.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

constexpr int kRequestZ = 10003;
constexpr int kStagesPerChallenge = 5;
// Indexed by star, so star 0 turns a finite value into 0.
constexpr std::array<float, Data2::maxStar + 1> kStarFactors = {0, 0.8f, 0.95f, 1, 1.05f, 1.1f};

const char* const kChannelMethod = "getDistrict";

} // namespace

std::string Data2::channel = defaultChannel;
int Data2::chat_hero1_military = 0;
int Data2::chat_hero2_military = 0;

// Row c, counted from 0, belongs to challenge c, and difficulty d sits at index c * 3 + d - 1.
const std::array<std::string, Data2::challengeCount * Data2::difficultyCount> Data2::reward_bp = {
    "Club",       "XM8A1",       "Judge",        //
    "Lynx",       "TAC 12",      "SAW",          //
    "MK32",       "Tesla",       "Laser Cutter", //
    "Axe",        "AK12",        "Sawed-Off",    //
    "L115",       "MTS 255",     "HMG50",        //
    "Panzer",     "Flak Cannon", "Pulse Rifle",  //
    "Katana",     "FAL OSW",     "Uzi",          //
    "MK14",       "DB12",        "XMG",          //
    "GL06",       "Freeze Ray",  "DSR1",         //
    "Stun Baton", "ARX 160",     "FMG9",         //
    "G36R",       "USAS12",      "Vulcan",       //
    "M202",       "Acid Hound",  "Rail Gun",     //
};

std::string Data2::getChannel() {
    // The first answer other than "windows" is cached in channel, and the Java side is not asked
    // again.
    if (channel == defaultChannel) {
        std::string answer = engine::AppBridge::getInstance()->callStaticStringMethod(
            Java::getPackageName(Java::bridgeClass), kChannelMethod);
        if (!answer.empty()) channel = std::move(answer);
    }
    return channel;
}

std::string Data2::getBrand() {
    return "no";
}

void Data2::createUser() {
    // The channel comes from outside the program, so it is encoded; a "&" in it would otherwise
    // begin a new parameter.
    sendSilent("type=0&version=" + gVar::version + "&channel=" + Chinese::UrlEncode(getChannel()) +
                   "&brand=" + getBrand(),
               &Data2::onCreateUserReply);
}

void Data2::readServUser() {
    sendSilent("type=1&user_id=" + UT::intToString(gVar::user_id) + "&gold=" + UT::intToString(gVar::gold) +
                   "&money=" + UT::intToString(gVar::money) + "&stage=" + UT::intToString(gVar::getStageSize()) +
                   "&hero_level=" + UT::intToString(gVar::getHeroTopLevel()) +
                   "&hero_num=" + UT::intToString(gVar::getHeroCount()),
               &Data2::onReadServUserReply);
}

void Data2::sendSilent(const std::string& query, void (*handler)(const std::string&)) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        // Without a scene the node would not live to see its reply.
        engine::Log::warning("Data2: no running scene, request not sent: " + query);
        return;
    }
    HttpNode* node = HttpNode::Create(query, true, false);
    scene->addChild(node, kRequestZ);
    // The handler is a plain function pointer captured by value, so it stays valid after this call
    // has returned.
    node->addConfirmListen([handler](const std::string& reply) { handler(reply); });
}

void Data2::onCreateUserReply(const std::string& reply) {
    const std::optional<int> id = HttpNode::numberReply(reply);
    // A refused reply leaves the current user id and the daily counters as they were.
    if (!id || *id <= 0) {
        engine::Log::warning("Data2: registration reply is not a user id: " + HttpNode::replyForLog(reply));
        return;
    }
    gVar::user_id = *id;
    gVar::saveRestData();
    gVar::daily_times = 0;
    gVar::daily_today = 1;
}

void Data2::onReadServUserReply(const std::string& reply) {
    std::vector<std::string> pieces;
    UT::split(reply, "|", pieces);
    gVar::daily_times = UT::stringToInt(pieces[0]);
    if (pieces.size() > 1) gVar::daily_today = UT::stringToInt(pieces[1]);
}

int Data2::sumAdOver(int action) {
    UT::visitUrl("type=17&action=" + UT::intToString(action));
    return 1;
}

std::string Data2::drop(int stage, int difficulty) {
    // stage indexes both gVar::stages and the mission table, so the smaller of the two sizes is
    // the limit.
    const int rows = std::min<int>(gVar::stageCount, static_cast<int>(Stats_Missions::itemAr.size()));
    if (stage < 0 || stage >= rows || difficulty < 1 || difficulty > difficultyCount) return "random";
    const int best = gVar::stages[static_cast<std::size_t>(stage)];
    if (!Stats_Missions::itemAr[static_cast<std::size_t>(stage)]->title.empty()) {
        // Stages count from 0 and a challenge closes each group of five: stage 4 at difficulty 1
        // gives 5 / 5 * 3 + 1 - 4 = 0, "Club", and stage 9 at difficulty 3 gives 5, "SAW". A
        // titled stage before stage 4 comes out negative and falls to "random" below.
        const int entry = (stage + 1) / kStagesPerChallenge * difficultyCount + difficulty - 4;
        // A stored result at or above this difficulty means no blueprint, so repeating the stage
        // does not give it again.
        if (best >= difficulty || entry < 0 || entry >= static_cast<int>(reward_bp.size())) return "random";
        return reward_bp[static_cast<std::size_t>(entry)];
    }
    // On untitled stages the better drop needs difficulty 2 or 3 and a stored result below it.
    return best >= difficulty || difficulty == 1 ? "random" : "random2";
}

float Data2::heroStarEffect(float value, int star) {
    // The clamp keeps the index inside the table: star 7 counts as 5, and a negative star as 0.
    return value * kStarFactors[static_cast<std::size_t>(std::clamp(star, 0, maxStar))];
}

void Data2::writeGuide() {}
