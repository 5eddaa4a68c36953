// Damaged and random outside input for the game's readers: stored settings,
// squad codes, server replies and texts. Every case must end in the
// reader's own failure path (a default, a refusal); the sanitizers catch
// the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameServerStub.h"
#include "Noise.h"
#include "PlayerStateFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/UnitInfo.h"
#include "core/Chinese.h"
#include "core/Data2.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

using testsupport::PlayerStateFixture;

// Rounds of the random loops that work in memory. The stored-settings tests write and reload a
// file in each round and use 40 or 20 rounds instead.
constexpr int kCases = 300;

using testsupport::Noise;

// Joined at random, these give texts that are almost numbers: signs without digits, doubled
// separators, white space, and values at and beyond both ends of the int range.
const std::vector<std::string> kNumberPieces = {"0", "1", "7", "-", "+", "|", " ", "99999999999", "-2147483648",
                                                "2147483647", "x", ".", "e5", "\t", "||", "-1"};

// The leading decimal number, saturated at the int range, as a reference.
int leadingNumber(const std::string& text) {
    // Follows the rules of strtol: skip white space, take at most one sign, then read digits up to
    // the first other character. A tab followed by -7| gives -7, while x7 and +-7 give 0 because
    // no digit stands where one is expected.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // The cap of 2^40 is far outside the int range, yet small enough that value * 10 cannot
        // overflow a long long. Once reached it holds for all further digits, so a text of any
        // length can be read and still saturates below.
        value = std::min<long long>(value * 10 + (text[at] - '0'), 1LL << 40);
    }
    value = negative ? -value : value;
    // Negation and clamping happen in long long, so -2147483648 comes through exactly; its
    // positive form would not fit an int.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// ---- stored settings ----

class StoredStateRobustnessTest : public PlayerStateFixture {
protected:
    // A first run's file, then its texts.
    std::map<std::string, std::string> savedFirstRun() {
        // The fixture gives each test a fresh folder without a settings file, so Init starts a
        // first run and saves it. Call this before anything is written to settingsPath, or the
        // returned texts are not the well-formed ones.
        gVar::Init();
        return readSettingsFile(settingsPath);
    }

    // Some stored texts, the first-run marker among them, replaced by odd ones.
    std::map<std::string, std::string> damaged(const std::map<std::string, std::string>& good, Noise& noise) {
        // Works on a copy, so damage does not pile up from round to round: each round starts again
        // from the good texts and replaces about one in three. The keys stay the same.
        std::map<std::string, std::string> entries = good;
        for (auto& [key, text] : entries) {
            if (noise.below(3) != 0) continue;
            text = oddText(text, noise);
        }
        return entries;
    }

    static std::string oddText(const std::string& good, Noise& noise) {
        // The number of bars tells what kind of text it was: 3|0|-1| is a list of three values,
        // while a text without a bar is taken as a single value.
        const auto values = static_cast<int>(std::count(good.begin(), good.end(), '|'));
        // Draws 3 and 4 both land in the default branch, so about two in five replacements keep
        // the right shape and get past a mere format check to the code that uses the values.
        switch (noise.below(5)) {
        case 0: return noise.bytes(30);
        case 1: return noise.fragments(kNumberPieces, noise.below(12));
        case 2: return std::string(static_cast<std::size_t>(noise.below(3000)), '|');
        default: {
            // The right shape with values out of every table.
            if (values == 0) return std::to_string(noise.number());
            std::string text;
            for (int i = 0; i < values; ++i) text += std::to_string(noise.number()) + "|";
            return text;
        }
        }
    }

    // The path is set before the values so that they go to this test's file, and the flush puts
    // them on disk before anything reads that file again. A failed ASSERT_TRUE leaves only this
    // helper; the caller carries on.
    void writeSettings(const std::map<std::string, std::string>& entries) {
        auto* settings = engine::UserDefault::getInstance();
        settings->reset();
        settings->setFilePath(settingsPath);
        for (const auto& [key, text] : entries) settings->setStringForKey(key, text);
        ASSERT_TRUE(settings->flush());
    }

    // The texts of these keys as the next run reads them from the file.
    std::map<std::string, std::string> storedTexts(const std::map<std::string, std::string>& keys) const {
        auto* settings = engine::UserDefault::getInstance();
        // Setting the path again makes UserDefault read the file afresh, so values that were only
        // changed in memory do not show up here.
        settings->setFilePath(settingsPath);
        std::map<std::string, std::string> texts;
        // The default text keeps a key that vanished from the file apart from one that is stored
        // with an empty text.
        for (const auto& entry : keys) texts[entry.first] = settings->getStringForKey(entry.first, "<gone>");
        return texts;
    }

    // A load, then what the game does with the player state at once.
    static void loadAndUse() {
        // A bad value can survive the load and do harm only when it is later used as an index or a
        // count. So the state is loaded and then run through the hero, gun, drop, squad and store
        // code. Results are ignored; getting to the end without a crash or a sanitizer report is
        // the check. The store lists are emptied too, so rows from an earlier round cannot stand
        // in for loaded ones.
        gVar::reset();
        SD::storeItems.clear();
        SD::storeOrder.clear();
        gVar::Init();
        (void)gVar::getHeroTopLevel();
        (void)gVar::getHeroCount();
        (void)gVar::getStageSize();
        for (int h = 0; h < gVar::heroCount; ++h) {
            int level = 0;
            (void)gVar::getHeroGun(h, gVar::wpPrimary, level);
            (void)gVar::getHeroGun(h, gVar::wpSecondary, level);
        }
        // The second argument cycles through 1, 2 and 3 as the stage grows; stage 4, for example,
        // is tried with 2.
        for (int stage = 0; stage < gVar::stageCount; ++stage) (void)Data2::drop(stage, 1 + stage % 3);
        // Names the first five heroes whatever the damaged state says about them, so the code
        // writer has to cope with odd records, and its output goes straight into the reader.
        SD::squad = {0, 1, 2, 3, 4};
        SD::createSquadCode();
        std::vector<std::unique_ptr<UnitInfo>> heroes;
        (void)SD::readSquadCode(SD::squadCode, heroes);
        SD::nextStoreRow();
    }
};

TEST_F(StoredStateRobustnessTest, RandomStoredTextsLoadWithoutFault) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    const std::map<std::string, std::string> good = savedFirstRun();
    // With an almost empty first-run file there would be nothing to damage, and the loop below
    // would pass without testing much.
    ASSERT_GT(good.size(), 20u);
    Noise noise(301);
    for (int i = 0; i < 40; ++i) {
        const std::map<std::string, std::string> entries = damaged(good, noise);
        writeSettings(entries);
        loadAndUse();
    }
}

TEST_F(StoredStateRobustnessTest, ALoadRewritesNoStoredTextItDidNotChange) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    const std::map<std::string, std::string> good = savedFirstRun();
    Noise noise(302);
    for (int i = 0; i < 20; ++i) {
        const std::map<std::string, std::string> entries = damaged(good, noise);
        writeSettings(entries);
        // The base for the comparison is read back from the file and not taken from entries,
        // because random bytes need not survive being stored as XML. Only what a load really gets
        // to see can be called unchanged.
        const std::map<std::string, std::string> before = storedTexts(entries);
        // A marker reading as 0 the way atoi reads it starts a first run,
        // which saves the whole new state; any other keeps the played one.
        const std::string marker = before.at("firsttime");
        const bool firstRun = leadingNumber(marker.substr(0, marker.find('\0'))) == 0;
        gVar::reset();
        gVar::Init();
        EXPECT_EQ(gVar::is_first_login, firstRun) << marker;
        if (firstRun) continue;
        // Read from disk once more, so a value that Init corrected only in memory does not count
        // as a rewrite.
        const std::map<std::string, std::string> after = storedTexts(entries);
        for (const auto& [key, text] : before) {
            // A money value below the floor is the one repair saved at start.
            if (key == "money") continue;
            EXPECT_EQ(after.at(key), text) << key;
        }
    }
}

struct StoredCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // characters that gtest accepts in a name.
    const char* name;
    // The settings key whose first-run text is replaced by the text below.
    const char* key;
    std::string text;
};

// Adds a parameter to the ordinary fixture, so the random tests and the named cases share the same
// save, write and load helpers.
class StoredTextNastyTest : public StoredStateRobustnessTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredTextNastyTest, LoadsWithoutFault) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    std::map<std::string, std::string> entries = savedFirstRun();
    // Only this one key is changed. The first-run marker keeps its saved text, so Init loads a
    // played state with one bad entry instead of starting anew and passing over it.
    entries[GetParam().key] = GetParam().text;
    writeSettings(entries);
    loadAndUse();
}

std::string listOf(int value, int count) {
    // listOf(-1, 3) gives -1|-1|-1|. The cases below pass gVar's own sizes as the count, so the
    // lists have the expected length and only their values are out of range. It is a free function
    // because the cases are built outside the fixture, whose similar helper is protected.
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(value) + "|";
    return text;
}

// The values sit at or beyond the int limits, and longLine is a single run of 1,048,576 digits
// without a separator. The function at the end names each test after its case, so a failure shows
// up as LoadsWithoutFault/barOnly, for instance.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTextNastyTest,
    ::testing::Values(StoredCase{"barOnly", "hero_level", "|"}, StoredCase{"empty", "stages", ""},
                      StoredCase{"longLine", "guns_id", std::string(1 << 20, '7')},
                      StoredCase{"tooBig", "gold", "99999999999999999999"},
                      StoredCase{"lowestInt", "money", "-2147483648"},
                      StoredCase{"bpCountTooBig", "bpBuilt_num", "2147483647"},
                      StoredCase{"bpCountNegative", "bpBuilt_num", "-1"},
                      StoredCase{"lineUpLowestInt", "array_list_0", listOf(INT_MIN, gVar::lineUpSize)},
                      StoredCase{"lineUpHighestInt", "array_list_60", listOf(INT_MAX, gVar::lineUpSize)},
                      StoredCase{"heroLevelsLowestInt", "hero_level", listOf(INT_MIN, gVar::heroCount)},
                      StoredCase{"heroLevelsHighestInt", "hero_level", listOf(INT_MAX, gVar::heroCount)},
                      StoredCase{"heroExpHighestInt", "hero_exp", listOf(INT_MAX, gVar::heroCount)},
                      StoredCase{"heroStatusLowestInt", "hero_status", listOf(INT_MIN, gVar::heroCount)},
                      StoredCase{"skillsHighestInt", "hero_skill_0", listOf(INT_MAX, gVar::skillCount)},
                      StoredCase{"stagesHighestInt", "stages", listOf(INT_MAX, gVar::stageCount)},
                      StoredCase{"confLowestInt", "game_conf", listOf(INT_MIN, gVar::confCount)},
                      StoredCase{"storeLevelHighestInt", "mall_guns_lvl", listOf(INT_MAX, gVar::storeMirrorSize)},
                      StoredCase{"gunLevelHighestInt", "guns_lvl", listOf(INT_MAX, gVar::gunSlotCount)},
                      StoredCase{"newGuyLowestInt", "currNewguy", "-2147483648"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// ---- squad codes ----

constexpr std::size_t kHeaderLength = 5 + 1 + 4;

// A code whose check digits match its hero bytes, which are all >= 36.
std::string codeWithValidCheck(const std::string& heroBytes, int count) {
    // Each byte counts as its value less 36, and the sum modulo 10000 becomes four decimal digits,
    // each written as 36 plus the digit. A sum of 1234 gives the characters 37, 38, 39 and 40. A
    // byte below 36 would count as negative and could spoil the digits.
    int sum = 0;
    for (const char c : heroBytes) sum += static_cast<unsigned char>(c) - 36;
    int check = sum % 10000;
    std::string digits(4, '\0');
    // Filled from the last digit to the first, since check % 10 yields the lowest digit first.
    for (int i = 3; i >= 0; --i, check /= 10) digits[static_cast<std::size_t>(i)] = static_cast<char>(36 + check % 10);
    // The order is prefix, hero count, check digits, hero bytes, end mark. The count is not part
    // of the sum.
    return std::string(SD::squadCodePrefix) + static_cast<char>(36 + count) + digits + heroBytes + "]";
}

class SquadCodeRobustnessTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        gVar::Init();
    }

    // Refused and untouched, or read into well-formed records.
    static bool read(const std::string& code) {
        std::vector<std::unique_ptr<UnitInfo>> heroes;
        // One record is put in beforehand so that a refusal can be seen to leave the list alone.
        // After a success the size limit also shows that the list was replaced: a full squad added
        // to this record would exceed it.
        heroes.push_back(std::make_unique<UnitInfo>());
        const bool ok = SD::readSquadCode(code, heroes);
        if (!ok) {
            EXPECT_EQ(heroes.size(), 1u);
            return false;
        }
        EXPECT_TRUE(heroes.size() >= 1 && heroes.size() <= static_cast<std::size_t>(SD::squadCodeMaxHeroes));
        // Whatever the bytes were, each record must name a known class, have a level of at least 1
        // and hold both guns, so later code can use it without checking again. A value outside a
        // table has to be turned into a valid one by the reader.
        for (const auto& hero : heroes) {
            EXPECT_NE(Stats_Classes::getItemOb(hero->classKey), nullptr);
            EXPECT_GE(hero->level, 1);
            EXPECT_TRUE(hero->primary && hero->secondary);
        }
        return true;
    }
};

TEST_F(SquadCodeRobustnessTest, RandomCodesAreRefused) {
    Noise noise(303);
    for (int i = 0; i < kCases; ++i) {
        EXPECT_FALSE(read(noise.bytes(150)));
        // The real prefix and end mark take the noise past the first checks, which leaves the
        // count, the length and the check digits to refuse it.
        EXPECT_FALSE(read(std::string(SD::squadCodePrefix) + noise.bytes(130) + "]"));
    }
}

TEST_F(SquadCodeRobustnessTest, CodesOfTheRightShapeWithAnyHeroBytesRead) {
    Noise noise(304);
    for (int i = 0; i < kCases; ++i) {
        const int count = 1 + noise.below(SD::squadCodeMaxHeroes);
        std::string heroes(static_cast<std::size_t>(count * SD::squadCodeHeroLength), '\0');
        // Draws bytes from 36 to 255, which stand for the values 0 to 219. With matching check
        // digits such a code must be accepted even where a value lies outside its table.
        for (char& c : heroes) c = static_cast<char>(36 + noise.below(220));
        EXPECT_TRUE(read(codeWithValidCheck(heroes, count)));
    }
}

TEST_F(SquadCodeRobustnessTest, DamagedAndTruncatedRealCodes) {
    SD::squad = {0};
    SD::createSquadCode();
    const std::string good = SD::squadCode;
    ASSERT_TRUE(read(good));
    // Each cut loses at least the end mark. Even if a shortened code happened to end in a bracket,
    // its length would not match its hero count.
    for (std::size_t length = 0; length < good.size(); ++length) EXPECT_FALSE(read(good.substr(0, length)));
    Noise noise(305);
    for (int i = 0; i < kCases; ++i) {
        std::string code = good;
        // The drawn byte may equal the one it replaces, which leaves the code valid, so the
        // outcome is not asserted. The checks inside read still apply to either result.
        code[static_cast<std::size_t>(noise.below(static_cast<int>(code.size())))] = static_cast<char>(noise.below(256));
        (void)read(code);
    }
}

TEST_F(SquadCodeRobustnessTest, NastyCodes) {
    const std::string prefix = SD::squadCodePrefix;
    // '$' is 36 and stands for 0, so in the codes filled with it the check digits match the sum.
    // One hero without any hero bytes is therefore refused for its length, and six heroes with 23
    // bytes each for their number alone.
    for (const std::string& code : std::vector<std::string>{std::string(), prefix, prefix + "]", prefix + std::string(1, '\0') + "]", "]",
          prefix + static_cast<char>(36 + 1) + std::string(4, '$') + "]",
          prefix + static_cast<char>(36 + 6) + std::string(4 + 6 * 23, '$') + "]",
          prefix + static_cast<char>(255) + std::string(300, '$') + "]", std::string(100000, ']'),
          prefix + static_cast<char>(36 + 1) + std::string(4 + 23, '!') + "]"}) {
        EXPECT_FALSE(read(code)) << code.size();
    }
    // The lowest byte everywhere: every value reads as -36.
    EXPECT_FALSE(read(prefix + static_cast<char>(37) + std::string(4 + 23, '\0') + "]"));
}

// ---- server replies ----

class ReplyRobustnessTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    }
};

TEST_F(ReplyRobustnessTest, OnlyAPositiveNumberBecomesTheUserId) {
    // The whole reply, white space around it allowed, must be a positive
    // number in the int range; anything else keeps the id (5 here).
    const auto expectedId = [](const std::string& text) {
        // A second reading of the rule, written without the game's own parser. For a reply of a
        // space, 12 and a line end, first is 1 and the last digit is at 2, so two characters
        // remain.
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return 5;
        std::string digits = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return 5;
        // Leading zeros do not count towards the length: 0012 becomes 12. A text of zeros only
        // becomes empty, because the search finds no other digit and everything is erased, and the
        // id is kept.
        digits.erase(0, digits.find_first_not_of('0'));
        // The largest int has ten digits, so a longer number cannot fit. The limit also keeps
        // stoll from throwing on a very long text.
        if (digits.empty() || digits.size() > 10) return 5;
        const long long value = std::stoll(digits);
        return value <= INT_MAX ? static_cast<int>(value) : 5;
    };
    Noise noise(306);
    for (int i = 0; i < kCases; ++i) {
        // Set again in each round, since an accepted reply changes it.
        gVar::user_id = 5;
        // Random bytes hardly ever form a number, so every second round joins number pieces, which
        // reach the accepting path far more often.
        const std::string reply =
            i % 2 == 0 ? noise.bytes(40) : noise.fragments(kNumberPieces, noise.below(6));
        Data2::onCreateUserReply(reply);
        EXPECT_EQ(gVar::user_id, expectedId(reply)) << reply;
    }
    for (const char* reply : {"", "|", "0", "-1", "-2147483648", "99999999999999999999", "abc", "12x", "5|6"}) {
        gVar::user_id = 5;
        Data2::onCreateUserReply(reply);
        EXPECT_EQ(gVar::user_id, 5) << reply;
    }
    // White space on either side and the largest int are accepted. stringToInt stops behind the
    // number, so the expected ids are 12, 12 and 2147483647.
    for (const char* reply : {" 12", "12\r\n", "2147483647"}) {
        Data2::onCreateUserReply(reply);
        EXPECT_EQ(gVar::user_id, UT::stringToInt(reply)) << reply;
    }
}

TEST_F(ReplyRobustnessTest, DailyRepliesOfAnyShape) {
    Noise noise(307);
    for (int i = 0; i < kCases; ++i) {
        // No value is checked in this loop; each reply only has to be read to its end without a
        // fault.
        Data2::onReadServUserReply(i % 2 == 0 ? noise.bytes(40) : noise.fragments(kNumberPieces, noise.below(10)));
    }
    for (const std::string& reply : std::vector<std::string>{"", "|", "||||", "|5", "7|", std::string(100000, '|'), "99999999999|-99999999999"}) {
        // None of the replies yields -9, so a reply that left daily_times untouched would be
        // noticed. An empty first field must give 0, not the old value.
        gVar::daily_times = gVar::daily_today = -9;
        Data2::onReadServUserReply(reply);
        EXPECT_EQ(gVar::daily_times, UT::stringToInt(reply)) << reply.size();
    }
    // The first field goes to daily_times and the second to daily_today, and each stops at its end
    // of the int range instead of wrapping.
    Data2::onReadServUserReply("99999999999|-99999999999");
    EXPECT_EQ(gVar::daily_times, INT_MAX);
    EXPECT_EQ(gVar::daily_today, INT_MIN);
}

// These bodies pass through the stub server and an HttpNode, not straight into a reader, so the
// transport itself is tested for cutting or changing them.
class ReplyBodyRobustnessTest : public testsupport::GameServerFixture,
                                public ::testing::WithParamInterface<std::string> {};

TEST_P(ReplyBodyRobustnessTest, OddBodiesReachTheListenerWhole) {
    server.setReply(GetParam());
    HttpNode* node = HttpNode::Create("type=1", true, false);
    director->getRunningScene()->addChild(node, kRequestZ);
    std::vector<std::string> replies;
    node->addConfirmListen([&replies](std::string reply) { replies.push_back(std::move(reply)); });
    // The listener runs during this delivery, so it has to be added before and its result looked
    // at only afterwards.
    ASSERT_TRUE(deliverOne());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], GetParam());
    // Once the reply is delivered, the request node must be gone from the scene within this
    // second.
    stepSeconds(1);
    EXPECT_TRUE(requestNodes().empty());
}

// Bodies with zero bytes are built with an explicit length, since a plain C string would end at
// the first of them. The body of two line ends equals the mark that closes an HTTP header, and the
// x body is 1 MiB long.
INSTANTIATE_TEST_SUITE_P(Bodies, ReplyBodyRobustnessTest,
                         ::testing::Values(std::string(), std::string("a\0b\0", 4), std::string(1 << 20, 'x'), "|",
                                           std::string("\xff\xfe\x80", 3), "\r\n\r\n"));

// ---- texts ----

TEST(TextRobustnessTest, CharacterSetConversionSucceedsOrLeavesTheText) {
    Noise noise(308);
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"gbk", "utf-8"}, {"utf-8", "gbk"}, {"utf-8", "UTF-32"}, {"no-such-set", "utf-8"}, {"", ""}};
    for (int i = 0; i < kCases; ++i) {
        for (const auto& [from, to] : pairs) {
            const std::string original = noise.bytes(60);
            std::string text = original;
            const int result = Chinese::GBKToUTF8(text, from, to);
            // The two possible results are 0 for success and -1 for failure. Random bytes may be
            // valid in some sets, so either is allowed, but after a failure the text must be
            // exactly the old one, with no half-converted part.
            EXPECT_TRUE(result == 0 || result == -1);
            if (result != 0) {
                EXPECT_EQ(text, original);
            }
        }
    }
    std::string text = "x";
    EXPECT_EQ(Chinese::GBKToUTF8(text, nullptr, "utf-8"), -1);
    EXPECT_EQ(Chinese::getShowStr(nullptr), "");
}

TEST(TextRobustnessTest, UrlDecodeTakesAnyText) {
    Noise noise(309);
    const std::vector<std::string> pieces = {"%", "%4", "%41", "%zz", "%%", "+", "a", "%FF", "%00", "%2"};
    for (int i = 0; i < kCases; ++i) {
        for (const std::string& text : {noise.bytes(60), noise.fragments(pieces, noise.below(12))}) {
            // Decoding can only shorten a text, as %41 goes from three characters to one.
            EXPECT_LE(Chinese::UrlDecode(text).size(), text.size());
            EXPECT_EQ(Chinese::UrlDecode(Chinese::UrlEncode(text)).size() >= text.size(), true);
        }
    }
    // A percent sign without two hex digits after it stays as it is, and a plus gives one
    // character, so the length is unchanged in all of these.
    for (const char* text : {"", "%", "%%", "%4", "a%", "+", "%g0"}) EXPECT_EQ(Chinese::UrlDecode(text).size(), std::string(text).size());
}

TEST(TextRobustnessTest, SplitGivesOnePieceMoreThanSeparators) {
    Noise noise(310);
    for (int i = 0; i < kCases; ++i) {
        const std::string text = i % 2 == 0 ? noise.bytes(80) : noise.fragments(kNumberPieces, noise.below(20));
        // The entry put in beforehand shows that split appends to the list and does not clear it.
        std::vector<std::string> pieces = {"kept"};
        UT::split(text, "|", pieces);
        // A text with n bars gives n + 1 pieces, and the entry from before makes n + 2. For 7||1
        // that is 7, an empty piece and 1 behind the old entry, four in all.
        ASSERT_EQ(pieces.size(), 2 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')));
        std::string joined;
        // Starts behind the old entry and puts the bars back, so a lost, moved or trimmed piece
        // would show.
        for (std::size_t p = 1; p < pieces.size(); ++p) joined += (p > 1 ? "|" : "") + pieces[p];
        EXPECT_EQ(joined, text);
    }
    std::vector<std::string> pieces;
    UT::split("|", "|", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", ""}));
    pieces.clear();
    // An empty separator splits nothing: the whole text comes back as one piece.
    UT::split("abc", "", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc"}));
}

TEST(TextRobustnessTest, StringToIntReadsTheLeadingNumberAndSaturates) {
    Noise noise(311);
    for (int i = 0; i < kCases; ++i) {
        const std::string text = i % 2 == 0 ? noise.bytes(30) : noise.fragments(kNumberPieces, noise.below(6));
        // strtol stops at a zero byte, as the C text would.
        const std::string cText = text.substr(0, text.find('\0'));
        EXPECT_EQ(UT::stringToInt(text), leadingNumber(cText)) << cText;
    }
    // So many digits overflow a 64-bit long as well, so the result must be right after strtol's
    // own limit and after the narrowing to int.
    EXPECT_EQ(UT::stringToInt(std::string(10000, '9')), INT_MAX);
    EXPECT_EQ(UT::stringToInt("-" + std::string(10000, '9')), INT_MIN);
    EXPECT_EQ(UT::stringToInt(""), 0);
    EXPECT_EQ(UT::stringToInt("|"), 0);
}

} // namespace
