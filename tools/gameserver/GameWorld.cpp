/*
 * Keeps players, an arena ladder, chat and gift claims in memory and turns a request's path and
 * fields into reply text. answer settles the fixed paths first, then matches the numbered district
 * path, and answerNumbered picks a handler from kNumbered by the type field. Handlers that need a
 * known player look it up through caller and refuse when there is none. Names and chat texts from
 * requests pass through wireSafe before they are stored, because replies are joined with bare
 * separators. The counter serial_ stamps both fights and chat lines. There is no locking here, so
 * callers must serialise access.
 */
#include "GameWorld.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <regex>

namespace {

constexpr const char* kRefused = "-1";
constexpr const char* kNameTaken = "-2";
constexpr const char* kDone = "1";
constexpr int kRankingRows = 10;
constexpr std::size_t kChatReplyLines = 50;

// Rivals the arena holds from the start, so a new player has opponents.
struct Rival {
    int id;
    const char* name;
    int score;
    const char* squad[3];
};
constexpr Rival kRivals[] = {
    {101, "Rook", 190, {"00150512022003010001-1-104", "01140512022003010000-1-103", "02130512022003000000-1-1-1"}},
    {102, "Vesna", 150, {"03120512022003010001-1-104", "04110512022003010000-1-102", "0510051202200300-1-1-1-1-1"}},
    {103, "Marlo", 110, {"06090512022003010001-1-101", "07080512022003000000-1-100", "0807051202200300-1-1-1-1-1"}},
    {104, "Tamsin", 70, {"09060512022003010001-1-104", "10050512022003000100-1-1-1", "1104051202200300-1-1-1-1-1"}},
    {105, "Obi", 30, {"00030512022003000000-1-1-1", "0102051202200300-1-1-1-1-1", "0201051202200300-1-1-1-1-1"}},
};

// The whole text must be one int: "-1" is accepted, while "", "+1", " 1", "1x" and values beyond
// int give no result.
std::optional<int> number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// Null means the field is absent, which differs from present but empty. The pointer refers into
// fields and lives no longer than that entry.
const std::string* field(const GameWorld::Fields& fields, const std::string& key) {
    auto found = fields.find(key);
    return found == fields.end() ? nullptr : &found->second;
}

// The fallback covers a malformed number as well as an absent field.
int numberField(const GameWorld::Fields& fields, const std::string& key, int fallback = 0) {
    const std::string* text = field(fields, key);
    if (!text) return fallback;
    return number(*text).value_or(fallback);
}

bool isSeparator(char c) { return c == '~' || c == '`' || c == '|' || c == '_' || c == ':' || c == '&'; }

// The wire has no escapes: a stored text loses the separators of the chat
// and arena replies, and the game refuses any reply that says "http". Texts
// are GBK, where a byte 0x81..0xFE leads a two-byte character; a character
// whose second byte is a separator cannot travel and is dropped whole.
std::string wireSafe(const std::string& raw) {
    std::string text;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        const auto byte = static_cast<unsigned char>(raw[at]);
        // The pair is judged as a unit: 0x81 0x5F is dropped because 0x5F is "_", and keeping only
        // 0x81 would make it swallow the next byte. A lead byte at the very end has no partner and
        // is treated as a single byte.
        if (byte >= 0x81 && byte <= 0xFE && at + 1 < raw.size()) {
            if (!isSeparator(raw[at + 1])) text.append(raw, at, 2);
            ++at;
        } else if (!isSeparator(raw[at])) {
            text += raw[at];
        }
    }
    for (const char* word : {"http", "HTTP"}) {
        // The search restarts at the front because an erasure can join a new match: "hthttptp"
        // becomes "http", which is then removed too.
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word)) text.erase(at, 4);
    }
    return text;
}

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

} // namespace

// Maps the type field to its handler. Types 9 and 14 have no entry, so they are refused like any
// unknown number.
const GameWorld::Numbered GameWorld::kNumbered[] = {
    {0, &GameWorld::registerPlayer}, {1, &GameWorld::login},         {2, &GameWorld::claimDaily},
    {3, &GameWorld::uploadSquad},    {4, &GameWorld::ranking},       {5, &GameWorld::arenaFight},
    {6, &GameWorld::fightRecords},   {7, &GameWorld::arenaResult},   {8, &GameWorld::rename},
    {10, &GameWorld::chatMessage},   {11, &GameWorld::challenge},    {12, &GameWorld::duelReport},
    {13, &GameWorld::chatGold},      {15, &GameWorld::funnelBeacon}, {16, &GameWorld::stageBeacon},
    {17, &GameWorld::adReport},
};

GameWorld::GameWorld() : GameWorld(Settings{}) {}

GameWorld::GameWorld(Settings settings) : settings_(std::move(settings)) { seedRivals(); }

void GameWorld::seedRivals() {
    for (const Rival& rival : kRivals) {
        Player& player = players_[rival.id];
        player.id = rival.id;
        player.district = settings_.district;
        player.name = rival.name;
        player.score = rival.score;
        player.squad.assign(std::begin(rival.squad), std::end(rival.squad));
        // Joining comes after the name is set, or joinArena would make one up. Ranks are given in
        // array order, so Rook gets 1 and Obi 5.
        joinArena(player);
    }
}

GameWorld::Player& GameWorld::addPlayer(int district) {
    Player& player = players_[nextId_];
    player.id = nextId_++;
    player.district = district;
    return player;
}

const GameWorld::Player* GameWorld::player(int id) const {
    auto found = players_.find(id);
    return found == players_.end() ? nullptr : &found->second;
}

GameWorld::Player* GameWorld::player(int id) {
    auto found = players_.find(id);
    return found == players_.end() ? nullptr : &found->second;
}

// Names the request for fault matching: a fixed path gives its word, and a district path with
// type=5 gives "type5". An unknown path, or a type that is absent or not a number, gives an empty
// string.
std::string GameWorld::requestKind(const std::string& path, const Fields& fields) {
    static const std::map<std::string, std::string> kWhole{{"/serv/serv.php", "district"},
                                                           {"/serv/ad.php", "ad"},
                                                           {"/serv/gift.php", "gift"},
                                                           {"/serv/update.php", "update"},
                                                           {"/serv/control.php", "control"}};
    if (auto found = kWhole.find(path); found != kWhole.end()) return found->second;
    static const std::regex kNumberedPath("/serv/serv[0-9]+/serv1\\.php");
    if (!std::regex_match(path, kNumberedPath)) return "";
    const std::string* type = field(fields, "type");
    return type && number(*type) ? "type" + *type : "";
}

// No value means the path is not served, which the server reports as 404; a refused request on a
// known path is an ordinary reply of "-1".
std::optional<std::string> GameWorld::answer(const std::string& path, const Fields& fields) {
    const std::string kind = requestKind(path, fields);
    if (kind == "district") return std::to_string(settings_.district);
    if (kind == "ad") return settings_.adFlag;
    if (kind == "gift") return redeemGift(fields);
    if (kind == "update" || kind == "control") return std::string("0");
    static const std::regex kNumberedPath("/serv/serv([0-9]+)/serv1\\.php");
    std::smatch match;
    if (!std::regex_match(path, match, kNumberedPath)) return std::nullopt;
    // Digits too large for an int become district 0, which is then checked against the configured
    // districts like any other.
    return answerNumbered(number(match[1].str()).value_or(0), fields);
}

std::optional<std::string> GameWorld::answerNumbered(int district, const Fields& fields) {
    if (!settings_.districts.count(district)) return std::nullopt;
    // The fallback -1 matches no table entry, so a missing or malformed type ends in the refusal
    // below.
    const int type = numberField(fields, "type", -1);
    for (const Numbered& request : kNumbered) {
        if (request.type != type) continue;
        // Handlers receive only the fields, so the district reaches registerPlayer through this
        // member. It must be set before the handler runs.
        currentDistrict_ = district;
        return (this->*request.handler)(fields);
    }
    return std::string(kRefused);
}

// Ids below firstPlayerId are refused as requesters, though player() still finds them as
// opponents.
GameWorld::Player* GameWorld::caller(const Fields& fields) {
    Player* found = player(numberField(fields, "user_id"));
    return found && found->id >= firstPlayerId ? found : nullptr;
}

// Adds a new player on each call, even when the fields repeat, and replies with the id that later
// requests send as user_id.
std::string GameWorld::registerPlayer(const Fields& fields) {
    Player& player = addPlayer(currentDistrict_);
    if (const std::string* version = field(fields, "version")) player.version = *version;
    if (const std::string* channel = field(fields, "channel")) player.channel = *channel;
    return std::to_string(player.id);
}

// The current value serves as the fallback, so a field that is absent or malformed leaves that
// figure as it was.
void GameWorld::takeProgress(Player& player, const Fields& fields) {
    player.gold = numberField(fields, "gold", player.gold);
    player.money = numberField(fields, "money", player.money);
    player.stages = numberField(fields, "stage", player.stages);
    player.heroLevel = numberField(fields, "hero_level", player.heroLevel);
    player.heroCount = numberField(fields, "hero_num", player.heroCount);
}

std::string GameWorld::login(const Fields& fields) {
    Player* player = caller(fields);
    if (!player) return kRefused;
    takeProgress(*player, fields);
    // The reply is the number of claims, then whether one is open: three claims with the next one
    // open gives "3|1".
    return std::to_string(player->dailyTimes) + "|" + (player->dailyOpen ? "1" : "0");
}

std::string GameWorld::claimDaily(const Fields& fields) {
    Player* player = caller(fields);
    // A closed claim is refused before takeProgress, so a repeated request changes nothing.
    if (!player || !player->dailyOpen) return kRefused;
    takeProgress(*player, fields);
    player->dailyOpen = false;
    ++player->dailyTimes;
    return kDone;
}

// A record is a fixed-length run of two-character numbers from -1 to 99. The tail "01-1-104" reads
// as 01, -1, -1, 04; a pair such as "-5" or "1x" fails the record.
bool GameWorld::isSquadRecord(const std::string& record) {
    if (record.size() != recordLength) return false;
    for (std::size_t at = 0; at < recordLength; at += 2) {
        const std::optional<int> value = number(record.substr(at, 2));
        if (!value || *value < -1) return false;
    }
    return true;
}

std::string GameWorld::uploadSquad(const Fields& fields) {
    Player* player = caller(fields);
    if (!player) return kRefused;
    std::vector<std::string> squad;
    // Records are read as array1, array2 and so on up to the first gap, so array1 with array3
    // gives one record. They gather in a local vector, so one bad record refuses the upload and
    // leaves the old squad in place.
    for (int n = 1;; ++n) {
        const std::string* record = field(fields, "array" + std::to_string(n));
        if (!record) break;
        if (!isSquadRecord(*record)) return kRefused;
        squad.push_back(*record);
    }
    if (squad.empty()) return kRefused;
    player->squad = std::move(squad);
    // "mz" is the silent upload's stand-in name; it never replaces a name.
    const std::string* name = field(fields, "name");
    // A name that wireSafe reduces to nothing also leaves the present one.
    if (name && *name != "mz" && !wireSafe(*name).empty()) player->name = wireSafe(*name);
    return kDone;
}

void GameWorld::joinArena(Player& player) {
    if (player.rank > 0) return;
    // Ranks run from 1 without gaps, so the next one is the ranked count plus one: with the five
    // rivals seeded, the first newcomer gets 6. A player who already has a rank returned above, so
    // nobody is counted twice.
    player.rank = 1 + static_cast<int>(std::count_if(players_.begin(), players_.end(),
                                                     [](const auto& entry) { return entry.second.rank > 0; }));
    if (player.name.empty()) player.name = "Player" + std::to_string(player.id);
}

// One level per 100 points, held between 1 and 10: a score of 99 gives 1, 190 gives 2, and 900 or
// more gives 10.
int GameWorld::militaryFor(int score) { return 1 + std::clamp(score / 100, 0, 9); }

std::string GameWorld::ranking(const Fields& fields) {
    Player* me = caller(fields);
    if (!me) return kRefused;
    // Asking for the ranking is what enters a player in the arena, so the requester has a rank
    // before the window is worked out.
    joinArena(*me);
    std::vector<const Player*> ranked;
    for (const auto& [id, player] : players_)
        if (player.rank > 0) ranked.push_back(&player);
    std::sort(ranked.begin(), ranked.end(), [](const Player* a, const Player* b) { return a->rank < b->rank; });
    // The rows just above the player, or the top ones for a leader.
    const int first = std::max(1, me->rank - kRankingRows);
    std::vector<std::string> rows;
    for (const Player* player : ranked) {
        if (player->rank < first || player->rank > first + kRankingRows || player == me) continue;
        rows.push_back(std::to_string(player->rank) + "_" + std::to_string(militaryFor(player->score)) + "_" +
                       std::to_string(player->id) + "_" + player->name + "_" + std::to_string(player->score));
    }
    // The player's own row differs from the rows above: the name comes before the military level,
    // fightsToday is added, and the id is left out because it leads the whole reply.
    const std::string own = std::to_string(me->rank) + "_" + me->name + "_" + std::to_string(militaryFor(me->score)) +
                            "_" + std::to_string(me->fightsToday) + "_" + std::to_string(me->score);
    return std::to_string(me->id) + "|" + own + "|" + join(rows, ":");
}

std::string GameWorld::squadText(const Player& player) const { return join(player.squad, "_"); }

std::string GameWorld::arenaFight(const Fields& fields) {
    Player* me = caller(fields);
    const Player* rival = player(numberField(fields, "dest_user_id"));
    if (!me || !rival || rival == me) return kRefused;
    // A fight counts once it is fought (its result comes); asking for a
    // squad the game then does not fight costs the player no fight.
    me->fightsToday = std::max(me->fightsToday, numberField(fields, "fight_times", me->fightsToday));
    return squadText(*rival);
}

// Reads the serial as seconds into one fixed day: 3661 gives 01:01:01, and the clock wraps after
// 86400.
std::string GameWorld::timeText(int serial) const {
    char text[32];
    std::snprintf(text, sizeof text, "2026-01-01 %02d:%02d:%02d", serial / 3600 % 24, serial / 60 % 60, serial % 60);
    return text;
}

std::string GameWorld::fightRecords(const Fields& fields) {
    const Player* me = caller(fields);
    if (!me) return kRefused;
    std::vector<std::string> records;
    // Walks backwards so the newest fight comes first, and includes fights where the player was
    // the defender.
    for (auto fight = fights_.rbegin(); fight != fights_.rend(); ++fight) {
        if (fight->attacker != me->id && fight->defender != me->id) continue;
        const Player* attacker = player(fight->attacker);
        const Player* defender = player(fight->defender);
        // Records are joined by ":", so their time text has dots.
        std::string time = timeText(fight->serial);
        std::replace(time.begin(), time.end(), ':', '.');
        records.push_back(time + "_" + std::to_string(fight->attacker) + "_" +
                          std::to_string(fight->attacker) + "_" + (attacker ? attacker->name : "") + "_" +
                          (defender ? defender->name : "") + "_" + (fight->attackerWon ? "1" : "0"));
    }
    return join(records, ":");
}

std::string GameWorld::arenaResult(const Fields& fields) {
    Player* me = caller(fields);
    Player* rival = player(numberField(fields, "dest_user_id"));
    if (!me || !rival || rival == me) return kRefused;
    // A missing or malformed result counts as a loss.
    const bool won = numberField(fields, "result") != 0;
    ++me->fightsToday;
    me->score += won ? winPoints : lossPoints;
    // A win over a better-placed rival swaps the two ranks: 6 beating 2 leaves the winner at 2 and
    // the rival at 6. Swapping keeps ranks unique and gapless, which joinArena relies on. A player
    // not yet ranked takes no place here.
    if (won && rival->rank > 0 && rival->rank < me->rank) std::swap(me->rank, rival->rank);
    fights_.push_back({++serial_, me->id, rival->id, won});
    return std::to_string(militaryFor(me->score));
}

std::string GameWorld::rename(const Fields& fields) {
    Player* me = caller(fields);
    if (!me) return kRefused;
    const std::string* asked = field(fields, "name");
    // The cleaned name is the one compared and stored, so two spellings that clean to the same
    // text clash.
    const std::string name = asked ? wireSafe(*asked) : "";
    const bool taken = std::any_of(players_.begin(), players_.end(), [&](const auto& entry) {
        return entry.second.id != me->id && entry.second.name == name;
    });
    // An empty name gets the same reply as a taken one. The player's own present name is not
    // counted as taken.
    if (name.empty() || taken) return kNameTaken;
    me->name = name;
    return kDone;
}

void GameWorld::postChat(ChatLine line) {
    // The stamp replaces any date the caller set. Because it only rises, chat_ stays in date order
    // and chatMessage can use it as a cursor.
    line.date = ++serial_;
    chat_.push_back(std::move(line));
}

// Looks the sender up with player rather than caller, so the seeded rivals can speak too. An
// unknown id, or content with nothing left after cleaning, posts nothing.
bool GameWorld::postChatAs(int userId, const std::string& content) {
    const Player* sender = player(userId);
    if (!sender || wireSafe(content).empty()) return false;
    ChatLine line;
    line.userId = sender->id;
    line.name = sender->name.empty() ? "P" + std::to_string(sender->id) : sender->name;
    line.content = wireSafe(content);
    postChat(std::move(line));
    return true;
}

std::string GameWorld::chatMessage(const Fields& fields) {
    Player* me = caller(fields);
    if (!me) return kRefused;
    const std::string* content = field(fields, "content");
    // Sending and polling share this request: without usable content it only reads. A posted line
    // goes in before the read below, so the sender normally gets it back in the same reply.
    if (content && !wireSafe(*content).empty()) {
        ChatLine line;
        line.userId = me->id;
        const std::string* name = field(fields, "name");
        line.name = name ? wireSafe(*name) : "P" + std::to_string(me->id);
        line.content = wireSafe(*content);
        line.vip = numberField(fields, "vip1");
        line.rate = numberField(fields, "rate");
        postChat(std::move(line));
    }
    const int lastDate = numberField(fields, "last_date");
    std::vector<std::string> records;
    for (const ChatLine& line : chat_) {
        // last_date is the highest date the game has seen; only later lines are sent, and a
        // missing value of 0 asks for the whole chat.
        if (line.date <= lastDate) continue;
        records.push_back(join({timeText(line.date), std::to_string(line.userId), line.name, line.content,
                                std::to_string(line.vip), line.destName, std::to_string(line.destUserId),
                                std::to_string(line.result), std::to_string(line.dropGun), std::to_string(line.date),
                                std::to_string(line.rate), std::to_string(line.colour)},
                               "`"));
    }
    // Drops from the front to keep the newest lines: of 60 matches the oldest 10 go and 50 remain.
    if (records.size() > kChatReplyLines) records.erase(records.begin(), records.end() - kChatReplyLines);
    return join(records, "~");
}

// Hands out the rival's squad as arenaFight does, but touches no fight count.
std::string GameWorld::challenge(const Fields& fields) {
    const Player* me = caller(fields);
    const Player* rival = player(numberField(fields, "dest_user_id"));
    if (!me || !rival || rival == me) return kRefused;
    return squadText(*rival);
}

std::string GameWorld::duelReport(const Fields& fields) {
    const Player* me = caller(fields);
    const Player* rival = player(numberField(fields, "dest_user_id"));
    if (!me || !rival) return kRefused;
    // Equal scores, including two missing ones, count as a loss.
    const bool won = numberField(fields, "team1score") > numberField(fields, "team2score");
    beacons_.push_back({"duel", me->id, won ? 1 : 0});
    // The duel is announced in chat and noted as a beacon; arena scores and ranks stay as they
    // are.
    ChatLine line;
    line.userId = me->id;
    line.name = me->name.empty() ? "P" + std::to_string(me->id) : me->name;
    line.content = std::string(won ? "beat " : "lost to ") + rival->name;
    line.vip = numberField(fields, "vip1");
    // An unnamed rival is sent as "0", so the field is not empty on the wire.
    line.destName = rival->name.empty() ? "0" : rival->name;
    line.destUserId = rival->id;
    line.result = won ? 1 : 0;
    line.colour = 1;
    postChat(std::move(line));
    return kDone;
}

std::string GameWorld::chatGold(const Fields& fields) {
    const Player* me = caller(fields);
    if (!me) return kRefused;
    // Only notes that the request came; the player's gold is not changed.
    beacons_.push_back({"gold", me->id, 0});
    return "0";
}

// Does not look the player up, so an unknown user_id is recorded and acknowledged as well. A
// missing id is stored as 0 and a missing value as -1.
std::string GameWorld::recordBeacon(const Fields& fields, const char* kind, const char* valueField) {
    beacons_.push_back({kind, numberField(fields, "user_id"), numberField(fields, valueField, -1)});
    return kDone;
}

std::string GameWorld::funnelBeacon(const Fields& fields) { return recordBeacon(fields, "funnel", "step"); }

std::string GameWorld::stageBeacon(const Fields& fields) { return recordBeacon(fields, "stage", "stage"); }

std::string GameWorld::adReport(const Fields& fields) { return recordBeacon(fields, "ad", "action"); }

// "1" unknown code, "2" taken already by this player, "3" unknown player,
// "0" granted (the game grants by the code's first letter).
std::string GameWorld::redeemGift(const Fields& fields) {
    const std::string* code = field(fields, "code");
    // The code is checked before the player, so a bad code from an unknown player gives "1" rather
    // than "3".
    if (!code || !settings_.giftCodes.count(*code)) return "1";
    Player* me = caller(fields);
    if (!me) return "3";
    // The insert both tests and records the claim: it fails when this player already holds the
    // code, while other players can still redeem it.
    if (!me->gifts.insert(*code).second) return "2";
    return "0";
}
