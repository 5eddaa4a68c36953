#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The stand-in server's world, in memory: players and their districts,
// arena names, ranks, squads and fight records, the chat board with its
// duels, gift codes, and the reports the game sends. `answer` turns one
// request (path and decoded query fields) into its reply body; it never
// reads a clock, so a run replays exactly.
class GameWorld {
public:
    using Fields = std::multimap<std::string, std::string>;

    // What the stand-in answers besides the player records.
    struct Settings {
        int district = 1;                      // reply of the district request
        std::set<int> districts{1, 2, 3};      // districts that have a serv1.php
        std::string adFlag = "0";              // reply of the ad-flag request
        std::set<std::string> giftCodes{"a100", "b200", "s300", "7777"};
    };

    struct Player {
        int id = 0;
        int district = 0;
        std::string version;
        std::string channel;
        // Progress as the last progress report or daily claim told it.
        int gold = 0;
        int money = 0;
        int stages = 0;
        int heroLevel = 0;
        int heroCount = 0;
        int dailyTimes = 0;
        bool dailyOpen = true;
        // Arena: rank 0 until the player first opens the arena page.
        std::string name; // as the game sent it (GBK)
        int rank = 0;
        int score = 0;
        int fightsToday = 0;
        std::vector<std::string> squad; // 26-character hero records
        std::set<std::string> gifts;
    };

    struct FightRecord {
        int serial = 0;
        int attacker = 0;
        int defender = 0;
        bool attackerWon = false;
    };

    struct ChatLine {
        int date = 0;
        int userId = 0;
        std::string name;
        std::string content;
        int vip = 0;
        std::string destName = "0";
        int destUserId = 0;
        int result = 0;
        int dropGun = 0;
        int rate = 0;
        int colour = 0; // 0 white, 1 red (a duel's outcome)
    };

    // A report whose reply nobody reads: "funnel" (type 15, its step),
    // "stage" (type 16, open stages), "ad" (type 17, its action), "duel"
    // (type 12, 1 when team 1 won), "gold" (type 13).
    struct Beacon {
        std::string kind;
        int userId = 0;
        int value = 0;
    };

    static constexpr std::size_t recordLength = 26;
    static constexpr int firstPlayerId = 1001;
    static constexpr int winPoints = 20;
    static constexpr int lossPoints = 5;

    GameWorld();
    explicit GameWorld(Settings settings);

    // The reply body, or nothing when the path is not one the game uses
    // (the server then answers 404).
    std::optional<std::string> answer(const std::string& path, const Fields& fields);

    // Which request a path and its fields are: "district", "ad", "gift",
    // "update", "control", "type<N>", or empty for none.
    static std::string requestKind(const std::string& path, const Fields& fields);
    // A squad hero record: 26 characters of two-character decimal fields,
    // "-1" allowed where a field may be none.
    static bool isSquadRecord(const std::string& record);
    // Arena title grade 1..10 from the points.
    static int militaryFor(int score);

    Settings& settings() { return settings_; }
    const Player* player(int id) const;
    Player* player(int id);
    const std::vector<Beacon>& beacons() const { return beacons_; }
    const std::vector<FightRecord>& fights() const { return fights_; }
    const std::vector<ChatLine>& chat() const { return chat_; }
    // Adds a player with the next id; the arena's seeded rivals are made this way.
    Player& addPlayer(int district);
    // A line on the chat board from any known player, the seeded rivals
    // too, under his arena name; false for an unknown player or a text with
    // nothing left once made safe for the wire.
    bool postChatAs(int userId, const std::string& content);

private:
    using Handler = std::string (GameWorld::*)(const Fields&);
    struct Numbered {
        int type;
        Handler handler;
    };
    static const Numbered kNumbered[];

    std::optional<std::string> answerNumbered(int district, const Fields& fields);
    void seedRivals();

    std::string registerPlayer(const Fields& fields);
    std::string login(const Fields& fields);
    std::string claimDaily(const Fields& fields);
    std::string uploadSquad(const Fields& fields);
    std::string ranking(const Fields& fields);
    std::string arenaFight(const Fields& fields);
    std::string fightRecords(const Fields& fields);
    std::string arenaResult(const Fields& fields);
    std::string rename(const Fields& fields);
    std::string chatMessage(const Fields& fields);
    std::string challenge(const Fields& fields);
    std::string duelReport(const Fields& fields);
    std::string chatGold(const Fields& fields);
    std::string funnelBeacon(const Fields& fields);
    std::string stageBeacon(const Fields& fields);
    std::string adReport(const Fields& fields);
    std::string redeemGift(const Fields& fields);

    std::string recordBeacon(const Fields& fields, const char* kind, const char* valueField);
    Player* caller(const Fields& fields);
    void joinArena(Player& player);
    void takeProgress(Player& player, const Fields& fields);
    std::string timeText(int serial) const;
    std::string squadText(const Player& player) const;
    void postChat(ChatLine line);

    Settings settings_;
    std::map<int, Player> players_;
    int nextId_ = firstPlayerId;
    int serial_ = 0; // the world's clock: one tick per recorded event
    std::vector<FightRecord> fights_;
    std::vector<ChatLine> chat_;
    std::vector<Beacon> beacons_;
    int currentDistrict_ = 0;
};
