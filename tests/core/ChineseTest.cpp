/*
 * Tests the text helpers: URL escaping, conversion between character sets, the banned word filter
 * and substrings counted in bytes. The conversion works in place on the string it is given and
 * reports success or failure by its return value, so the tests look at both. The filter also acts
 * on the outside world, with a toast in the running scene and a warning sound; its fixture
 * therefore needs a scene, the game's assets and a record of the sounds played. The other groups
 * are plain function calls with no shared state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/Chinese.h"
#include "core/Flash.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// "中文" in both character sets.
const std::string kZhongWenUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
const std::string kZhongWenGbk = "\xD6\xD0\xCE\xC4";

// ---- URL encoding ----

struct CodingCase {
    // The encode test reads a pair from plain to encoded, the decode test the other way round. The
    // two tables differ because decoding does not undo every escape.
    std::string plain;
    std::string encoded;
};

TEST(ChineseUrlTest, EncodeEscapesEverythingButUnreservedCharacters) {
    // Bytes are escaped one by one, so a three-byte character gives three escapes. The last entry
    // passes its length explicitly, since its first byte is a zero and the literal would otherwise
    // count as empty.
    const std::vector<CodingCase> cases = {
        {"", ""},
        {"AZaz09", "AZaz09"},
        {"-_.~", "-_.~"},
        {"a b", "a%20b"},
        {"name=x&user_id=1", "name%3Dx%26user_id%3D1"},
        {"?+%/#:;", "%3F%2B%25%2F%23%3A%3B"},
        {"\xE4", "%E4"},
        {kZhongWenUtf8, "%E4%B8%AD%E6%96%87"},
        {std::string("\x00\x1F\x7F", 3), "%00%1F%7F"},
    };
    for (const CodingCase& c : cases) EXPECT_EQ(Chinese::UrlEncode(c.plain), c.encoded) << c.plain;
}

TEST(ChineseUrlTest, EncodedTextHoldsOnlyUnreservedCharactersAndEscapes) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::string encoded = Chinese::UrlEncode(everyByte);
    // The percent sign is in the allowed set because it starts each escape.
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~%"),
              std::string::npos);
    // 66 unreserved bytes stay, the other 190 take three characters.
    EXPECT_EQ(encoded.size(), 66u + 190u * 3u);
}

TEST(ChineseUrlTest, DecodeUndoesEscapesButKeepsEscapedLettersDigitsAndPunctuation) {
    // Escapes of letters, digits and most punctuation come back unchanged, so "name=x" encodes to
    // "name%3Dx" and stays that way when decoded. Spaces, the tilde and bytes from 0x80 up are
    // restored, hex digits may be in either case, and a plus sign also means a space.
    const std::vector<CodingCase> cases = {
        {"%41", "%41"},
        {"%30", "%30"},
        {"a%26b%3Dc", "a%26b%3Dc"},
        {"%21%24%3F%5F", "%21%24%3F%5F"},
        {" ", "%20"},
        {"\xE4", "%E4"},
        {"\xE4", "%e4"},
        {"~", "%7E"},
        {"a b c", "a+b%20c"},
        {kZhongWenUtf8, "%E4%B8%AD%E6%96%87"},
    };
    for (const CodingCase& c : cases) EXPECT_EQ(Chinese::UrlDecode(c.encoded), c.plain) << c.encoded;
}

TEST(ChineseUrlTest, DecodeKeepsBadEscapesAsTheyStand) {
    const std::vector<std::string> kept = {"%", "100%", "%4", "%G1", "%4G", "%%", "a%2"};
    for (const std::string& text : kept) EXPECT_EQ(Chinese::UrlDecode(text), text) << text;
    // The first percent sign has no two hex digits after it and is kept alone. Reading goes on at
    // the very next byte, so the valid escape behind it is still decoded.
    EXPECT_EQ(Chinese::UrlDecode("%%E4"), "%\xE4");
}

// ---- character sets ----

TEST(ChineseConvertTest, KnownCharactersConvertBothWays) {
    std::string text = kZhongWenUtf8;
    // Despite its name the function converts in either direction: the second argument names the
    // set the text is in, the third the set it should get.
    ASSERT_EQ(Chinese::GBKToUTF8(text, "utf-8", "gbk"), 0);
    EXPECT_EQ(text, kZhongWenGbk);
    ASSERT_EQ(Chinese::GBKToUTF8(text, "gbk", "utf-8"), 0);
    EXPECT_EQ(text, kZhongWenUtf8);
}

TEST(ChineseConvertTest, MixedTextRoundTrips) {
    const std::string original = "Tom \xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C 42"; // 你好，世界
    std::string text = original;
    ASSERT_EQ(Chinese::GBKToUTF8(text, "utf-8", "gbk"), 0);
    // The text goes from 22 bytes to 17; the seven ASCII bytes keep their size.
    EXPECT_EQ(text.size(), original.size() - 5); // five three-byte characters become two bytes each
    ASSERT_EQ(Chinese::GBKToUTF8(text, "gbk", "utf-8"), 0);
    EXPECT_EQ(text, original);
}

TEST(ChineseConvertTest, EmptyTextConverts) {
    std::string text;
    EXPECT_EQ(Chinese::GBKToUTF8(text, "gbk", "utf-8"), 0);
    EXPECT_EQ(text, "");
}

TEST(ChineseConvertTest, FailuresLeaveTheTextAsItWas) {
    struct Case {
        const char* what;
        std::string text;
        const char* from;
        const char* to;
    };
    // Several texts begin with "ab", which converts without trouble, so a half-finished result
    // written back would be noticed. A missing name for either character set counts as a failure
    // too.
    const std::vector<Case> cases = {
        {"invalid utf-8", "ab\xFF\xFE", "utf-8", "gbk"},
        {"cut utf-8 sequence", "ab\xE4\xB8", "utf-8", "gbk"},
        {"cut gbk sequence", "ab\xD6", "gbk", "utf-8"},
        {"no gbk form", "\xF0\x9F\x98\x80", "utf-8", "gbk"},
        {"unknown character set", kZhongWenUtf8, "utf-8", "no-such-charset"},
        {"no source name", kZhongWenUtf8, nullptr, "gbk"},
        {"no target name", kZhongWenUtf8, "utf-8", nullptr},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Chinese::GBKToUTF8(text, c.from, c.to), -1) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(ChineseConvertTest, ResultEndsAtTheFirstZeroByte) {
    // The length 5 puts the zero byte and "cd" into the string. The conversion still returns 0, so
    // a caller gets no sign that the tail was dropped.
    std::string text("ab\0cd", 5);
    ASSERT_EQ(Chinese::GBKToUTF8(text, "utf-8", "gbk"), 0);
    EXPECT_EQ(text, "ab");
}

TEST(ChineseConvertTest, ShowStrReadsGbk) {
    EXPECT_EQ(Chinese::getShowStr(kZhongWenGbk.c_str()), kZhongWenUtf8);
    // Text that is not valid GBK comes back byte for byte, and a null pointer gives an empty
    // string.
    EXPECT_EQ(Chinese::getShowStr("ab\xD6"), "ab\xD6");
    EXPECT_EQ(Chinese::getShowStr(nullptr), "");
}

// ---- word filter ----

class ChineseCheckLawTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        // The flags are global and keep what an earlier test left in them, so they are all set to
        // a known value.
        for (int& flag : gVar::game_conf) flag = 1;
        // Replacing the backend here and again in TearDown keeps the recorded calls of one test
        // out of the next; the tests count from zero.
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }
    void TearDown() override {
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        EngineFixture::TearDown();
    }

    // Looks at direct children of the scene, which is where the filter puts its toasts.
    std::vector<ToastNode*> toasts() const {
        std::vector<ToastNode*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* toast = dynamic_cast<ToastNode*>(child)) found.push_back(toast);
        return found;
    }
    std::size_t effectCount() const { return engine::AudioEngine::getInstance()->recording()->calls().size(); }
};

TEST_F(ChineseCheckLawTest, CleanTextsPassSilently) {
    const std::vector<std::string> clean = {
        "",
        "Sniper Joe",
        "\xE4\xBD\xA0\xE5\xA5\xBD",     // 你好
        "FUCK",                          // the match is case-sensitive
        "\xE5\x82\xBB",                  // 傻, half of a banned word
    };
    for (const std::string& text : clean) EXPECT_TRUE(Chinese::checkLaw(text)) << text;
    EXPECT_TRUE(toasts().empty());
    // Passing must leave no trace: neither a toast nor a sound.
    EXPECT_EQ(effectCount(), 0u);
}

TEST_F(ChineseCheckLawTest, BannedWordsAnywhereAreRefusedWithToastAndWarning) {
    const std::vector<std::string> banned = {
        "fuck",
        "what the shit is this",
        "xx\xE5\x82\xBB\xE9\x80\xBCxx",   // 傻逼 inside a name
        "\xE5\xA4\x96\xE6\x8C\x82",       // 外挂
        "buy aimbot here",
    };
    for (const std::string& text : banned) {
        const std::size_t toastsBefore = toasts().size();
        EXPECT_FALSE(Chinese::checkLaw(text)) << text;
        // No time passes between the texts, so earlier toasts are still there and the count grows
        // by one for each refusal.
        EXPECT_EQ(toasts().size(), toastsBefore + 1) << text;
    }

    const std::vector<engine::AudioCall>& calls = engine::AudioEngine::getInstance()->recording()->calls();
    ASSERT_EQ(calls.size(), banned.size());
    for (const engine::AudioCall& call : calls) EXPECT_EQ(call.path, "sound/UI/warning.mp3");

    ToastNode* toast = toasts().front();
    EXPECT_EQ(toast->getLocalZOrder(), 10002);
    EXPECT_EQ(toast->getText(), UT::getConfStr("word", "catwordLaw"));
    // If the word were missing from the configuration, both sides above could be empty and still
    // match, so the text is checked for content as well.
    EXPECT_FALSE(toast->getText().empty());
}

TEST_F(ChineseCheckLawTest, RefusalWithoutARunningSceneOnlyWarns) {
    // With no scene running there is nowhere to put a toast. The refusal must still come back as
    // false and play its sound.
    director->reset();
    EXPECT_FALSE(Chinese::checkLaw("fuck"));
    EXPECT_EQ(effectCount(), 1u);
}

// ---- substring helpers ----

TEST(FlashTest, SubstringsCountBytesAndStayInsideTheText) {
    struct Case {
        int start;
        int end;
        const char* expected;
    };
    const std::string text = "walk_12";
    // The range is half open, so 0..4 gives the four bytes "walk". An end past the text is cut to
    // its length, a negative start counts as 0, and bounds in the wrong order give an empty string
    // instead of being swapped.
    const std::vector<Case> cases = {
        {0, 4, "walk"}, {5, 7, "12"}, {5, 99, "12"}, {-3, 2, "wa"}, {4, 4, ""}, {6, 2, ""}, {9, 12, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flash::substring(text, c.start, c.end), c.expected) << c.start << ".." << c.end;
}

TEST(FlashTest, SubstringToTheEndAndCharAt) {
    const std::string text = "jump3";
    EXPECT_EQ(Flash::substring(text, 4), "3");
    EXPECT_EQ(Flash::substring(text, 0), "jump3");
    // A start at or beyond the end gives an empty string, where std::string::substr would throw
    // for 50.
    EXPECT_EQ(Flash::substring(text, 5), "");
    EXPECT_EQ(Flash::substring(text, 50), "");
    EXPECT_EQ(Flash::charAt(text, 0), "j");
    EXPECT_EQ(Flash::charAt(text, 4), "3");
    // charAt returns a string rather than a char, so a position outside the text can be answered
    // with an empty one.
    EXPECT_EQ(Flash::charAt(text, 5), "");
    EXPECT_EQ(Flash::charAt(text, -1), "");
}

} // namespace
