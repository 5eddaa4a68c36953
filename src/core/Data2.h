#pragma once

#include <array>
#include <string>

// Helpers around the game server and the rewards: the app's channel id, the
// two silent account requests (registration and the progress report), the
// ad report, the blueprint rewards of the challenge stages and the
// star-rank factor.
class Data2 {
public:
    Data2() = delete;

    static constexpr int challengeCount = 12;
    static constexpr int difficultyCount = 3;
    static constexpr int maxStar = 5;
    static constexpr const char* defaultChannel = "windows";

    // "windows" until the app's Java side has reported its channel once.
    static std::string channel;
    // Title grades of the two sides of the chat duel being played.
    static int chat_hero1_military;
    static int chat_hero2_military;
    // Three guns per challenge stage, one per difficulty 1..3.
    static const std::array<std::string, challengeCount * difficultyCount> reward_bp;

    // Asks the Java side while the channel is still "windows"; a lookup
    // that fails (empty answer) keeps "windows" and is tried again later.
    static std::string getChannel();
    static std::string getBrand();

    // Silent requests on the running scene; their replies go to the
    // handlers below and a failed request changes nothing.
    static void createUser();
    static void readServUser();
    // The new user id; a reply that is not one positive number (white space
    // around it allowed) is refused.
    static void onCreateUserReply(const std::string& reply);
    // "times|today"; without "|" only the times are taken.
    static void onReadServUserReply(const std::string& reply);

    // Ad report: 0 splash ad shown, 1 interstitial watched, 2 rewarded
    // video watched. Always 1.
    static int sumAdOver(int action);

    // Reward for clearing a campaign stage at difficulty d: a blueprint gun
    // name, "random" or "random2" (a better random drop). A stage or
    // difficulty out of range gives "random".
    static std::string drop(int stage, int difficulty);
    // value x 0, 0.8, 0.95, 1, 1.05, 1.1 for star 0..5; other stars are
    // taken as the nearest of those.
    static float heroStarEffect(float value, int star);
    static void writeGuide();

private:
    static void sendSilent(const std::string& query, void (*handler)(const std::string&));
};
