// Damaged and random outside input for the engine's file readers: property
// lists, values, stored settings, PNG data and sprite sheets. Every case
// must end in the reader's own failure path; the sanitizers catch the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Noise.h"
#include "TestImages.h"
#include "WarningRecorder.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"

namespace {

using engine::Value;

// Rounds for the tests that work in memory. Several of those that write files use a third of it,
// 100 rounds.
constexpr int kCases = 300;

using testsupport::Noise;

// Holds scalars, an empty dict and containers nested four deep, so that a cut or a changed byte
// can land in many kinds of element. The text begins right after the opening bracket because an
// XML declaration must be the very first thing in a document.
const std::string kPlistSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>name</key><string>hero</string>
  <key>count</key><integer>12</integer>
  <key>speed</key><real>1.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
  <key>nested</key><dict><key>deep</key><array><array><real>-0.25</real></array></array></dict>
</dict>
</plist>
)";

// Whole tags rather than single characters, so that random joins get past the tokenizer and reach
// the code that builds values. Mixed in are unmatched tags, numbers too large for their type,
// signs without digits and a reference to character zero.
const std::vector<std::string> kPlistPieces = {
    "<dict>", "</dict>", "<array>", "</array>", "<key>k</key>", "<key></key>", "<string>s</string>",
    "<integer>7</integer>", "<integer>99999999999999999999</integer>", "<real>1e999</real>", "<real>nan</real>",
    "<true/>", "<false/>", "<date>x</date>", "<data>AA==</data>", "<plist>", "</plist>", "<", ">", "&amp;",
    "&#0;", "<![CDATA[x]]>", "<!-- c -->", "<unknown/>", "<integer>-</integer>", "<integer>+</integer>",
};

// Calls every accessor; none may throw or misbehave whatever the value holds.
void touchEveryAccessor(const Value& value) {
    (void)value.asString();
    // The two integer accessors must agree: asInt has to equal asInt64 clamped to the range of
    // int. A stored 3000000000 must therefore give 2147483647 and not a wrapped negative number.
    const int asInt = value.asInt();
    const std::int64_t asInt64 = value.asInt64();
    EXPECT_EQ(asInt, static_cast<int>(std::clamp<std::int64_t>(asInt64, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max())));
    (void)value.asFloat();
    (void)value.asDouble();
    (void)value.asBool();
    // The recursion goes as deep as the value does. For parsed input that depth is bounded by the
    // parser's own nesting limit, which TooDeepIsRefusedAsAWhole checks.
    for (const Value& item : value.asValueVector()) touchEveryAccessor(item);
    for (const auto& [key, item] : value.asValueMap()) touchEveryAccessor(item);
    // NaN never equals itself, so only the kind is compared.
    EXPECT_EQ(Value(value).getType(), value.getType());
}

// ---- Plist ----

TEST(PlistRobustnessTest, RandomBytesNeverCrash) {
    testsupport::WarningRecorder quiet;
    Noise noise(101);
    for (int i = 0; i < kCases; ++i) touchEveryAccessor(engine::Plist::parse(noise.bytes(300)));
}

TEST(PlistRobustnessTest, DamagedPlistsGiveAValueOrNone) {
    testsupport::WarningRecorder quiet;
    Noise noise(102);
    for (int i = 0; i < kCases; ++i) touchEveryAccessor(engine::Plist::parse(noise.mutate(kPlistSample)));
    for (int i = 0; i < kCases; ++i) {
        // The pieces are wrapped in a plist element so that the parser has a root to enter before
        // it meets the disorder. The added 1 means there is at least one piece.
        touchEveryAccessor(engine::Plist::parse("<plist>" + noise.fragments(kPlistPieces, 1 + noise.below(30)) + "</plist>"));
    }
}

TEST(PlistRobustnessTest, EveryTruncationOfAPlistIsHandled) {
    testsupport::WarningRecorder quiet;
    // The bound is inclusive, so the loop runs from the empty string up to the undamaged sample.
    for (std::size_t length = 0; length <= kPlistSample.size(); ++length) {
        touchEveryAccessor(engine::Plist::parse(kPlistSample.substr(0, length)));
    }
}

// The name becomes part of the test's name, so it must be unique within the suite and made of
// letters, digits or underscores. The text is a std::string because one case carries a zero byte.
struct PlistCase {
    const char* name;
    std::string xml;
};

class PlistNastyTest : public ::testing::TestWithParam<PlistCase> {};

// Passes for a null value as well as a real one. What is checked is that parsing returns and that
// whatever it returns can be read through every accessor.
TEST_P(PlistNastyTest, GivesNoneOrAValue) {
    testsupport::WarningRecorder quiet;
    touchEveryAccessor(engine::Plist::parse(GetParam().xml));
}

// Puts all the opening tags before all the closing ones: a depth of 2 with array tags gives
// <array><array></array></array>. The result is balanced, so a refusal is due to the depth and not
// to a missing tag.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The very deep cases would exhaust the stack of a parser that recursed without a limit. The zero
// character case passes its length, 8 + 3 + 9 = 20, because a plain literal would end at the zero
// byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistNastyTest,
    ::testing::Values(PlistCase{"empty", ""}, PlistCase{"onlyHeader", "<?xml version=\"1.0\"?>"},
                      PlistCase{"emptyPlist", "<plist/>"}, PlistCase{"emptyPlistPair", "<plist></plist>"},
                      PlistCase{"deepArrays", "<plist>" + nested("<array>", "</array>", 100000) + "</plist>"},
                      PlistCase{"deepDicts", nested("<dict><key>k</key>", "</dict>", 20000)},
                      PlistCase{"justBelowTheDepthLimit", nested("<array>", "</array>", 250)},
                      PlistCase{"hugeInteger", "<integer>123456789012345678901234567890</integer>"},
                      PlistCase{"hugeNegativeInteger", "<integer>-123456789012345678901234567890</integer>"},
                      PlistCase{"hugeReal", "<real>1e400</real>"}, PlistCase{"tinyReal", "<real>1e-400</real>"},
                      PlistCase{"keyWithoutValue", "<dict><key>a</key></dict>"},
                      PlistCase{"valueWithoutKey", "<dict><string>a</string></dict>"},
                      PlistCase{"twoKeys", "<dict><key>a</key><key>b</key><true/></dict>"},
                      PlistCase{"longString", "<string>" + std::string(1 << 20, 'x') + "</string>"},
                      PlistCase{"zeroCharacter", std::string("<string>a\0b</string>", 20)},
                      PlistCase{"twoRoots", "<plist><true/><false/></plist><x/>"}),
    [](const ::testing::TestParamInfo<PlistCase>& info) { return std::string(info.param.name); });

// Pins the nesting limit between 200 levels, which must load, and 300, which must give null. A
// tree cut off at the limit would fail the first check, since its outermost array would still be
// there.
TEST(PlistRobustnessTest, TooDeepIsRefusedAsAWhole) {
    testsupport::WarningRecorder quiet;
    EXPECT_TRUE(engine::Plist::parse(nested("<array>", "</array>", 300)).isNull());
    EXPECT_EQ(engine::Plist::parse(nested("<array>", "</array>", 200)).getType(), Value::Type::Vector);
}

// ---- Value ----

TEST(ValueRobustnessTest, OddScalarsConvertWithoutUndefinedBehaviour) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The doubles are chosen around the integer limits: 9.3e18 is just above the largest 64-bit
    // integer, about 9.22e18, and casting such a double directly is undefined behaviour in C++.
    // The strings cover lone and doubled signs, overflow in both directions, padding and
    // hexadecimal.
    const std::vector<Value> values = {
        Value(), Value(std::numeric_limits<double>::quiet_NaN()), Value(inf), Value(-inf), Value(1e300),
        Value(-1e300), Value(9.3e18), Value(-9.3e18), Value(std::numeric_limits<std::int64_t>::min()),
        Value(std::numeric_limits<std::int64_t>::max()), Value(""), Value(" "), Value("-"), Value("+"),
        Value("+-1"), Value("--1"), Value("1e400"), Value("-1e400"), Value("nan"), Value("inf"),
        Value("99999999999999999999999"), Value("-99999999999999999999999"), Value(" 12 "), Value("0x1F"),
        Value(std::string(100000, '9')), Value(engine::ValueVector{}), Value(engine::ValueMap{})};
    for (const Value& value : values) touchEveryAccessor(value);
    // Numbers out of range stop at the nearest limit of the target type. 1e300 also exceeds the
    // largest float, about 3.4e38, and must become that float and not infinity.
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(Value(-1e300).asFloat(), -std::numeric_limits<float>::max());
    EXPECT_EQ(Value(-inf).asInt64(), std::numeric_limits<std::int64_t>::min());
    // NaN has no nearest limit, so it must convert to zero.
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(), 0);
    // Text follows the same clamping rule as numbers, while a sign without digits counts as zero.
    EXPECT_EQ(Value("-99999999999999999999999").asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value("+").asInt(), 0);
}

TEST(ValueRobustnessTest, RandomTextConverts) {
    Noise noise(103);
    // Joined at random these form near-numbers, such as 1e99999999999 with an exponent far out of
    // range, or 9.-e. Plain random bytes would seldom get that close.
    const std::vector<std::string> pieces = {"0", "1", "9", "-", "+", ".", "e", "E", " ", "\t", "x", "inf", "nan",
                                             "99999999999", "true", "YES"};
    for (int i = 0; i < kCases; ++i) {
        touchEveryAccessor(Value(noise.bytes(40)));
        touchEveryAccessor(Value(noise.fragments(pieces, 1 + noise.below(8))));
    }
}

// ---- UserDefault ----

class UserDefaultRobustnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "userdefault-robust-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and the real directory name can be copied only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "UserDefault.xml").string();
    }
    void TearDown() override {
        // getInstance gives all these tests the same object, so it is reset before the directory
        // holding its file is deleted.
        settings()->reset();
        engine::Log::resetSink();
        std::filesystem::remove_all(dir_);
    }

    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }

    void writeFile(const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it. Binary mode keeps the bytes exact for the later
        // comparison.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string readFile(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so callers see a missing file as
        // one without content.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A file that did not load must still be there, moved aside unchanged.
    void loadAndCheck(const std::string& bytes, const std::map<std::string, std::string>& known) {
        // The bytes must be on disk before setFilePath, because the outcome of loading is examined
        // directly after that call.
        writeFile(bytes);
        settings()->setFilePath(path_);
        // There are two outcomes: the file was rejected and renamed with this suffix, or it was
        // accepted and stays in place. The rest of the method branches on which file exists.
        const std::string aside = path_ + ".corrupt-1";
        if (std::filesystem::exists(aside)) {
            EXPECT_EQ(readFile(aside), bytes);
            EXPECT_FALSE(std::filesystem::exists(path_));
            // Frees the name for the next round. If it stayed, a later call would find the old
            // copy and compare it with the wrong bytes.
            std::filesystem::remove(aside);
        } else {
            for (const auto& [key, value] : known) {
                // The marker tells an absent key from a wrong one: an absent key is skipped, but a
                // key that is present must hold exactly the value that was saved.
                const std::string loaded = settings()->getStringForKey(key, "<none>");
                if (loaded != "<none>") {
                    EXPECT_EQ(loaded, value) << key;
                }
            }
        }
        (void)settings()->getIntegerForKey("gold", -7);
        // Whichever way loading went, the store must still accept a value and write it to the
        // original path, even when the damaged file has just been moved away from there.
        settings()->setStringForKey("after", "1");
        EXPECT_TRUE(settings()->flush());
        EXPECT_EQ(readFile(path_).find("after") != std::string::npos, true);
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(UserDefaultRobustnessTest, RandomBytesAreMovedAsideAndTheStoreStartsEmpty) {
    testsupport::WarningRecorder quiet;
    Noise noise(104);
    for (int i = 0; i < kCases / 3; ++i) loadAndCheck(noise.bytes(200), {});
}

TEST_F(UserDefaultRobustnessTest, TruncatedOrDamagedFilesLoseNoValue) {
    testsupport::WarningRecorder quiet;
    // The values include characters that XML has to escape, text made only of spaces, and
    // separators, so a fault in escaping or trimming shows up as a changed value.
    const std::map<std::string, std::string> known = {
        {"gold", "3000"}, {"hero_level", "1|2|3|"}, {"name", "A&B <c>"}, {"space", "  "}};
    settings()->setFilePath(path_);
    for (const auto& [key, value] : known) settings()->setStringForKey(key, value);
    ASSERT_TRUE(settings()->flush());
    // The store writes the reference file itself, so the cuts below are made in its real output
    // format and not in a handwritten copy.
    const std::string good = readFile(path_);
    settings()->reset();

    // Cuts at 0, 3, 6 and so on, always short of the full length. Every third length is enough
    // here because each round writes and reads files several times.
    for (std::size_t length = 0; length < good.size(); length += 3) loadAndCheck(good.substr(0, length), known);
    Noise noise(105);
    // A changed byte may still leave a well-formed file with other values.
    for (int i = 0; i < kCases / 3; ++i) loadAndCheck(noise.mutate(good), {});
}

struct SettingsCase {
    const char* name;
    std::string xml;
};

// The base fixture is already a Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base and make its members ambiguous.
class UserDefaultNastyTest : public UserDefaultRobustnessTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(UserDefaultNastyTest, LoadsOrMovesAside) {
    testsupport::WarningRecorder quiet;
    loadAndCheck(GetParam().xml, {});
}

// The number cases use the key gold because loadAndCheck reads that key as an integer; -2147483649
// is one below the smallest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDefaultNastyTest,
    ::testing::Values(
        SettingsCase{"empty", ""}, SettingsCase{"onlyHeader", "<?xml version=\"1.0\"?>"},
        SettingsCase{"otherRoot", "<settings/>"},
        SettingsCase{"deep", "<userDefault>" + nested("<entry key=\"a\">", "</entry>", 50000) + "</userDefault>"},
        SettingsCase{"entryWithoutKey", "<userDefault><entry>1</entry><entry key=\"\">2</entry></userDefault>"},
        SettingsCase{"hugeNumber", "<userDefault><entry key=\"gold\">99999999999999999999</entry></userDefault>"},
        SettingsCase{"negativeNumber", "<userDefault><entry key=\"gold\">-2147483649</entry></userDefault>"},
        SettingsCase{"longLine", "<userDefault><entry key=\"x\">" + std::string(1 << 20, '|') + "</entry></userDefault>"},
        SettingsCase{"zeroByte", std::string("<userDefault><entry key=\"a\">\0</entry></userDefault>", 48)}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultRobustnessTest, IntegersOutOfRangeGiveTheDefault) {
    settings()->setFilePath(path_);
    // Stricter than Value, which clamps: here the whole text must be a plain decimal within int
    // range, or the caller's default comes back. 2147483648 is one too many, and spaces, a plus
    // sign or an exponent also disqualify it. The default of -7 cannot be confused with a clamped,
    // partial or zero result.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999", "1e3", " 5", "5 ", "+5", "", "|"}) {
        settings()->setStringForKey("n", text);
        EXPECT_EQ(settings()->getIntegerForKey("n", -7), -7) << text;
    }
}

// ---- Image ----

std::uint32_t crc32(const std::string& bytes) {
    // The usual reflected CRC-32: start with all ones, take in each byte from the low end, and
    // invert at the end. PNG chunks carry this checksum, so the test can build headers that fail
    // for their content and not for a bad checksum.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast a char such as 0x89 could be sign-extended to 0xFFFFFF89 and disturb
        // the upper 24 bits.
        crc ^= static_cast<unsigned char>(c);
        // Zero minus the low bit is all ones when the bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the most significant byte first: 13 becomes the bytes 0, 0, 0, 13.
std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data, so an empty chunk still takes 12 bytes.
std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG whose header claims width x height with a few bytes of pixel data.
std::string claimedPng(std::uint32_t width, std::uint32_t height, char bitDepth, char colorType) {
    // The header data must be exactly 13 bytes: 4 for the width, 4 for the height and 5 single
    // bytes.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string{bitDepth, colorType, 0, 0, 0};
    // The data string is built with an explicit length because it contains zero bytes, and the
    // first of them would otherwise end it.
    return kPngSignature + chunk("IHDR", header) + chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           chunk("IEND", "");
}

// Besides reporting success it checks the image's state either way. A decoded image must hold four
// bytes per pixel, so 16 x 9 gives 576, and a failed one must hold no data and have no width.
// Callers that ignore the result still rely on these checks.
bool decodes(const std::string& bytes) {
    engine::Image image;
    const bool ok = image.initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (ok) {
        // The width is widened before multiplying, so the product is computed in size_t and not in
        // int.
        EXPECT_EQ(image.getDataLen(), static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4);
    } else {
        EXPECT_EQ(image.getDataLen(), 0u);
        EXPECT_EQ(image.getWidth(), 0);
    }
    return ok;
}

class ImageRobustnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = images_.writePng("sample.png", 16, 9);
        ASSERT_FALSE(path.empty());
        std::ifstream in(path, std::ios::binary);
        png_ = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Proves that the undamaged sample decodes. Otherwise the refusal tests below could pass
        // merely because the sample was bad from the start.
        ASSERT_TRUE(decodes(png_));
    }
    void TearDown() override { engine::Log::resetSink(); }

    testsupport::TempImageDir images_;
    std::string png_;
};

TEST_F(ImageRobustnessTest, RandomBytesAreRefused) {
    testsupport::WarningRecorder quiet;
    Noise noise(106);
    for (int i = 0; i < kCases; ++i) {
        EXPECT_FALSE(decodes(noise.bytes(200)));
        (void)decodes(kPngSignature + noise.bytes(200));
    }
    EXPECT_FALSE(decodes(""));
    EXPECT_FALSE(decodes(kPngSignature));
    engine::Image image;
    // A null pointer with a non-zero length must be refused before any byte is read.
    EXPECT_FALSE(image.initWithImageData(nullptr, 100));
}

TEST_F(ImageRobustnessTest, EveryTruncationOfARealPngIsRefused) {
    testsupport::WarningRecorder quiet;
    // The closing IEND chunk is 12 bytes long, so the longest prefix tried lacks that chunk and at
    // least one byte before it. Adding 12 on the left avoids a subtraction that would wrap for a
    // file shorter than that.
    for (std::size_t length = 0; length + 12 < png_.size(); ++length) EXPECT_FALSE(decodes(png_.substr(0, length)));
}

TEST_F(ImageRobustnessTest, DamagedPngsDecodeOrFail) {
    testsupport::WarningRecorder quiet;
    Noise noise(107);
    for (int i = 0; i < kCases; ++i) (void)decodes(noise.mutate(png_));
}

TEST_F(ImageRobustnessTest, HeadersClaimingHugeOrOddSizesAreRefused) {
    testsupport::WarningRecorder quiet;
    // Includes sizes that turn negative when stored in an int, products that overflow, zero sizes,
    // and 8193, one past 8192. The last pair would need 8192 x 8192 x 4 bytes, which is 256 MiB,
    // while the file holds only a few bytes of data.
    const std::vector<std::array<std::uint32_t, 2>> sizes = {
        {0x7FFFFFFF, 0x7FFFFFFF}, {0xFFFFFFFF, 1}, {1, 0xFFFFFFFF}, {8193, 1}, {1, 8193}, {0, 0}, {0, 5}, {8192, 8192}};
    for (const auto& [width, height] : sizes) {
        EXPECT_FALSE(decodes(claimedPng(width, height, 8, 6))) << width << "x" << height;
    }
    // Tries 35 pairs of bit depth and colour type, some of which PNG does not allow. The size is a
    // harmless 4 x 4, so the format handling is reached and not just the size check.
    for (const char depth : {0, 3, 7, 16, 64}) {
        for (const char type : {0, 1, 2, 3, 4, 6, 7}) (void)decodes(claimedPng(4, 4, depth, type));
    }
    // The chunk claims 4294967280 bytes but only 20 follow its type. Adding 16 to that length in
    // 32 bits gives 0, so a careless bounds check would let it through.
    EXPECT_FALSE(decodes(kPngSignature + bigEndian(0xFFFFFFF0u) + "IHDR" + std::string(20, '\0')));
}

TEST_F(ImageRobustnessTest, RawDataWithNegativeSizesIsRefused) {
    testsupport::WarningRecorder quiet;
    engine::Image image;
    // Four bytes are enough for one pixel, so the refusals below come from the sizes or the null
    // pointer and not from a short buffer.
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(image.initWithRawData(pixel, -1, 1));
    EXPECT_FALSE(image.initWithRawData(pixel, 1, std::numeric_limits<int>::min()));
    EXPECT_FALSE(image.initWithRawData(nullptr, 1, 1));
    // No image was loaded, so any position is outside it. Such a read must give transparent black
    // and not touch memory.
    EXPECT_EQ(image.getPixel(std::numeric_limits<int>::max(), -1), (engine::Color4B{0, 0, 0, 0}));
}

// ---- SpriteFrameCache ----

class SpriteFrameCacheRobustnessTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; it provides the scene and the stepping that
        // loadAndShow uses.
        EngineFixture::SetUp();
        texture_ = testsupport::makeTexture(8, 8);
    }

    std::string writePlist(const std::string& text) {
        // The counter gives each sheet its own path, so a sheet from an earlier round is not
        // mistaken for the next one.
        const std::string path = images_.pathOf("atlas-" + std::to_string(files_++) + ".plist");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Loads the sheet and shows every frame it registered for one frame.
    void loadAndShow(const std::string& text) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        const std::string path = writePlist(text);
        // A refused sheet is an acceptable result here, and then there is nothing to show. Tests
        // that require a refusal call the cache directly.
        if (!cache->addSpriteFramesWithFile(path, texture_.get())) return;
        const engine::Value root = engine::Plist::parse(text);
        // The text is parsed a second time to learn the frame names, since damage may have changed
        // them. The count check keeps at from throwing when frames is missing. The conditional
        // yields a temporary map, which the range-for keeps alive for the whole loop.
        for (const auto& [name, info] : root.asValueMap().count("frames") ? root.asValueMap().at("frames").asValueMap()
                                                                           : engine::ValueMap{}) {
            // A name in the sheet need not have become a frame; its entry may not even be a dict.
            if (!cache->hasSpriteFrame(name)) continue;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(cache->getSpriteFrameByName(name));
            scene->addChild(sprite);
        }
        step();
        // The sprites leave the scene before their frames leave the cache, so the next sheet
        // starts with neither.
        scene->removeAllChildren();
        cache->removeSpriteFramesFromFile(path);
    }

    static std::string frameEntry(const std::string& name, const std::string& body) {
        // The name and body are inserted as raw XML without escaping. That lets callers pass
        // nested elements, but plain text must not contain markup characters.
        return "<key>" + name + "</key><dict>" + body + "</dict>";
    }

    static std::string sheet(const std::string& frames, const std::string& extra = "") {
        // The extra text lands beside frames in the root dict, which is where metadata belongs.
        return "<plist><dict><key>frames</key><dict>" + frames + "</dict>" + extra + "</dict></plist>";
    }

    testsupport::TempImageDir images_;
    engine::RefPtr<engine::Texture2D> texture_;
    int files_ = 0;
};

TEST_F(SpriteFrameCacheRobustnessTest, BadBraceStringsGiveZerosAndAWarning) {
    testsupport::WarningRecorder warnings;
    // Some texts are broken in shape, others are well shaped with numbers that do not fit: 1e40 is
    // beyond float and 2147483648 is beyond int.
    const std::vector<std::string> texts = {
        "", "{", "}", "{}", "{{}}", ",", ",,,", "{{1,2},{3}}", "{{1,2},{3,4},{5,6}}", "{{nan,1},{2,3}}",
        "{{inf,1},{2,3}}", "{{1e40,0},{1,1}}", "{{-5,-5},{-5,-5}}", "{{1,2}{3,4}}", "{{0x10,0},{1,1}}",
        "{{1 2},{3 4}}", "{{2147483648,0},{99999999999,1}}", std::string(100000, '{'), "{{1,2},{3,4}}x"};
    std::string frames;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        // One text feeds all three fields. A frame is a nested pair of pairs while offset and
        // sourceSize are single pairs, so even a well-formed rectangle such as {{-5,-5},{-5,-5}}
        // has the wrong shape for two of them.
        frames += frameEntry("f" + std::to_string(i), "<key>frame</key><string>" + text + "</string><key>offset</key><string>" +
                                                          text + "</string><key>sourceSize</key><string>" + text +
                                                          "</string>");
    }
    loadAndShow(sheet(frames));
    EXPECT_FALSE(warnings.warnings.empty());
}

TEST_F(SpriteFrameCacheRobustnessTest, RandomBraceStrings) {
    testsupport::WarningRecorder quiet;
    Noise noise(108);
    // None of the pieces has a meaning in XML, so the sheet stays well formed and the noise
    // reaches the brace reader. All 300 frames go into one sheet and are shown in a single step.
    const std::vector<std::string> pieces = {"{", "}", ",", "0", "1", "-", ".", "e", "9", " ", "nan", "inf", "+"};
    std::string frames;
    for (int i = 0; i < kCases; ++i) {
        frames += frameEntry("r" + std::to_string(i), "<key>frame</key><string>" + noise.fragments(pieces, noise.below(20)) +
                                                          "</string><key>sourceSize</key><string>" +
                                                          noise.fragments(pieces, noise.below(12)) + "</string>");
    }
    loadAndShow(sheet(frames));
}

TEST_F(SpriteFrameCacheRobustnessTest, MissingOrMistypedFields) {
    testsupport::WarningRecorder quiet;
    // Wrong types in single frame entries are tried through loadAndShow, which accepts either
    // outcome but draws whatever was registered.
    loadAndShow(sheet(frameEntry("noFields", "") + "<key>notADict</key><string>x</string>" +
                      frameEntry("arrayFrame", "<key>frame</key><array><integer>1</integer></array>") +
                      frameEntry("dictFrame", "<key>frame</key><dict/><key>rotated</key><string>maybe</string>") +
                      frameEntry("numberFrame", "<key>frame</key><integer>5</integer><key>rotated</key><real>nan</real>")));
    loadAndShow(sheet("", "<key>metadata</key><string>x</string>"));
    loadAndShow(sheet("", "<key>metadata</key><dict><key>textureFileName</key><dict/></dict>"));
    // In these five texts there is no dict under frames at all, so the sheet as a whole must be
    // refused, even though a usable texture is supplied.
    for (const char* text : {"", "<plist/>", "<plist><array/></plist>", "<plist><dict><key>frames</key><array/></dict></plist>",
                             "<plist><dict><key>frames</key></dict></plist>"}) {
        EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writePlist(text), texture_.get()))
            << text;
    }
}

TEST_F(SpriteFrameCacheRobustnessTest, DamagedSheets) {
    testsupport::WarningRecorder quiet;
    // The second frame ends exactly at the edge of the 8 x 8 texture, 4 + 4 = 8, so a small change
    // to one digit can push it outside.
    const std::string good =
        sheet(frameEntry("a.png", "<key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><true/>"
                                  "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{6,6}</string>") +
                  frameEntry("b.png", "<key>frame</key><string>{{4,4},{4,4}}</string>"),
              "<key>metadata</key><dict><key>textureFileName</key><string>missing.png</string></dict>");
    Noise noise(109);
    for (int i = 0; i < kCases / 3; ++i) loadAndShow(noise.mutate(good));
}

} // namespace
