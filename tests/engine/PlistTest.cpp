/*
 * Checks the variant value type and the property list parser that builds trees of such values. The
 * value tests cover conversions, copying, moving and access as the wrong type. The parser tests
 * compare parsed trees with values built by hand and count the warnings logged on the way. They do
 * this through a scoped object that takes over the log sink, so it has to exist before the parse
 * it observes.
 */
#include "engine/Plist.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Collects warning texts for as long as it lives. The sink holds a pointer to this object, so
// copying is disabled and the destructor must put the default sink back before the object goes
// away.
class WarningCapture {
public:
    WarningCapture() {
        // The log remembers keys it has already warned about. Clearing them stops an earlier test
        // from hiding a warning that this one expects.
        Log::forgetWarnedKeys();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    ~WarningCapture() { Log::resetSink(); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::vector<std::string> warnings;
};

TEST(ValueTest, ConvertsBetweenTypes) {
    struct Case {
        const char* label;
        Value value;
        std::string text;
        int integer;
        double real;
        bool flag;
    };
    // Each row gives one value and its expected text, int, double and bool. Numbers beyond the int
    // range clamp, so 2^40 reads as INT_MAX while its text and double stay exact. Fractions are
    // cut toward zero, so -2.75 gives -2. The text "TRUE" is true as a flag but 0 as a number.
    const Case cases[] = {
        {"none", Value(), "", 0, 0.0, false},
        {"true", Value(true), "true", 1, 1.0, true},
        {"false", Value(false), "false", 0, 0.0, false},
        {"int", Value(42), "42", 42, 42.0, true},
        {"int64 saturates int", Value(std::int64_t{1} << 40), "1099511627776", INT_MAX, 1099511627776.0, true},
        {"real truncates", Value(2.5), "2.5", 2, 2.5, true},
        {"negative real", Value(-2.75), "-2.75", -2, -2.75, true},
        {"huge real saturates", Value(1e300), "1e+300", INT_MAX, 1e300, true},
        {"numeric text", Value("17"), "17", 17, 17.0, true},
        {"padded real text", Value(" +3.9 "), " +3.9 ", 3, 3.9, true},
        {"word", Value("abc"), "abc", 0, 0.0, false},
        {"true text", Value("TRUE"), "TRUE", 0, 0.0, true},
        {"zero text", Value("0"), "0", 0, 0.0, false},
        {"empty text", Value(""), "", 0, 0.0, false},
        {"vector", Value(ValueVector{Value(1)}), "", 0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInt(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.real);
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.real));
        EXPECT_EQ(c.value.asBool(), c.flag);
    }
}

TEST(ValueTest, ContainersCopyDeeplyAndMoveLeavesNone) {
    const Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    EXPECT_EQ(copy, original);

    Value moved = std::move(copy);
    // A moved-from value is still usable: it reads as none, and asking it for a map gives an empty
    // one.
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(copy.asValueMap().empty());
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().at(1).asString(), "two");
    EXPECT_EQ(original.getType(), Value::Type::Map);
}

// Asking for a container of the wrong type yields an empty one and does not fail, so callers can
// chain lookups without checking types first.
TEST(ValueTest, WrongContainerTypeGivesEmptyContainer) {
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
    EXPECT_TRUE(Value(ValueVector{Value(1)}).asValueMap().empty());
}

TEST(PlistTest, ReadsNestedValuesOfEveryType) {
    WarningCapture log;
    const Value root = Plist::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>brawl &amp; co</string>
    <key>count</key><integer>-42</integer>
    <key>big</key><integer>9007199254740993</integer>
    <key>scale</key><real>1.25</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>blob</key><data>AAEC</data>
    <key>levels</key>
    <array>
        <dict>
            <key>id</key><integer>1</integer>
            <key>tags</key><array><string>a</string><string>b</string></array>
        </dict>
        <string>plain</string>
        <array/>
    </array>
    <key>empty</key><dict/>
</dict>
</plist>)");

    ASSERT_EQ(root.getType(), Value::Type::Map);
    const ValueMap& map = root.asValueMap();
    EXPECT_EQ(map.size(), 10u);
    EXPECT_EQ(map.at("name"), Value("brawl & co"));
    EXPECT_EQ(map.at("count"), Value(-42));
    // This is 2^53 + 1, which a double cannot represent. It survives only if integers are read
    // without passing through floating point.
    EXPECT_EQ(map.at("big").asInt64(), 9007199254740993);
    EXPECT_EQ(map.at("scale"), Value(1.25));
    EXPECT_EQ(map.at("on"), Value(true));
    EXPECT_EQ(map.at("off"), Value(false));
    // Dates and data blocks are kept as their source text; the base64 below is not decoded either.
    EXPECT_EQ(map.at("when"), Value("2024-01-02T03:04:05Z"));
    EXPECT_EQ(map.at("blob"), Value("AAEC"));
    EXPECT_EQ(map.at("empty"), Value(ValueMap{}));

    const ValueVector& levels = map.at("levels").asValueVector();
    ASSERT_EQ(levels.size(), 3u);
    const ValueMap& first = levels[0].asValueMap();
    EXPECT_EQ(first.at("id").asInt(), 1);
    EXPECT_EQ(first.at("tags"), Value(ValueVector{Value("a"), Value("b")}));
    EXPECT_EQ(levels[1], Value("plain"));
    EXPECT_EQ(levels[2], Value(ValueVector{}));
    EXPECT_TRUE(log.warnings.empty());
}

TEST(PlistTest, MalformedInputGivesNoneAndOneWarning) {
    // In turn: no content, no markup, tags left open, a closing tag that does not match, and a
    // plist element with nothing in it.
    const char* const inputs[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key>",
        "<plist><dict></plist>",
        "<plist version=\"1.0\"></plist>",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        // Created anew for each input, so remembered warning keys are cleared and the count starts
        // from zero.
        WarningCapture log;
        EXPECT_TRUE(Plist::parse(input).isNull());
        EXPECT_EQ(log.warnings.size(), 1u);
    }
}

TEST(PlistTest, OddButWellFormedInputIsReadLeniently) {
    struct Case {
        const char* xml;
        Value expected;
        std::size_t warnings;
    };
    // The plist wrapper is optional. A key without a value is dropped, a value without a key is
    // skipped, and of two keys in a row the second gets the value. Bad numbers become 0 of the
    // matching type. An unknown element leaves a none entry, so the array keeps its length.
    const Case cases[] = {
        {"<array><integer>+7</integer><real> 2.5 </real></array>", Value(ValueVector{Value(7), Value(2.5)}), 0},
        {"<plist><dict><key>a</key></dict></plist>", Value(ValueMap{}), 1},
        {"<dict><integer>1</integer><key>b</key><true/></dict>", Value(ValueMap{{"b", Value(true)}}), 1},
        {"<dict><key>a</key><key>b</key><false/></dict>", Value(ValueMap{{"b", Value(false)}}), 1},
        {"<integer>12abc</integer>", Value(0), 1},
        {"<real>fast</real>", Value(0.0), 1},
        {"<array><color/></array>", Value(ValueVector{Value()}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        WarningCapture log;
        EXPECT_EQ(Plist::parse(c.xml), c.expected);
        EXPECT_EQ(log.warnings.size(), c.warnings);
    }
}

TEST(PlistTest, DeepNestingIsRejectedWithoutExhaustingTheStack) {
    WarningCapture log;
    // Deep enough that a parser recursing once per level without a limit would be likely to run
    // out of stack. The single warning also shows that rejection is not reported again for each
    // level.
    const int depth = 100000;
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    EXPECT_TRUE(Plist::parse(xml).isNull());
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(PlistTest, ParseFileResolvesThroughSearchPathsAndWarnsOncePerBrokenFile) {
    std::string dirTemplate = (fs::temp_directory_path() / "plist-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and afterwards
    // the string holds the real directory name.
    ASSERT_NE(::mkdtemp(dirTemplate.data()), nullptr);
    const fs::path dir = dirTemplate;
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // parsed.
    std::ofstream(dir / "good.plist") << "<plist><array><string>x</string></array></plist>";
    std::ofstream(dir / "bad.plist") << "<plist><array>";
    // The file utilities are shared by the whole process, so the old search paths are saved here
    // and restored at the end for other tests.
    const std::vector<std::string> savedPaths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({dir.string()});

    WarningCapture log;
    EXPECT_EQ(Plist::parseFile("good.plist"), Value(ValueVector{Value("x")}));
    EXPECT_TRUE(log.warnings.empty());
    for (const char* name : {"bad.plist", "missing.plist"}) {
        SCOPED_TRACE(name);
        log.warnings.clear();
        EXPECT_TRUE(Plist::parseFile(name).isNull());
        // The second parse fails in the same way but must add no warning. Clearing the list above
        // does not make the log forget its keys, so a repeat stays silent.
        EXPECT_TRUE(Plist::parseFile(name).isNull());
        EXPECT_EQ(log.warnings.size(), 1u);
    }

    FileUtils::getInstance()->setSearchPaths(savedPaths);
    fs::remove_all(dir);
}

} // namespace
} // namespace engine
