#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Caps the size of files this process writes while it lives, so a write
// stops part way the way a full disk would stop it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit capped = saved_;
        capped.rlim_cur = std::min(bytes, saved_.rlim_max);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "userdefault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "UserDefault.xml";
        store().reset();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors_.push_back(text);
        });
    }

    void TearDown() override {
        store().reset();
        Log::resetSink();
        fs::remove_all(dir_);
    }

    static UserDefault& store() { return *UserDefault::getInstance(); }

    void reload() {
        store().reset();
        store().setFilePath(file_.string());
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> errors_;
};

TEST_F(UserDefaultTest, MissingFileStartsEmptyWithoutComplaint) {
    store().setFilePath(file_.string());
    EXPECT_EQ(store().getStringForKey("anything"), "");
    EXPECT_EQ(store().getStringForKey("anything", "fallback"), "fallback");
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(UserDefaultTest, TextRoundTripsExactlyThroughTheFile) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"plain", "value"},
        {"pipe|key", "a|b||c"},
        {"<markup & \"quotes\">", "<tag attr='x'>&amp;</tag> & \"more\""},
        {"unicode ключ", "héllo ✓ 日本語 🎮"},
        {"empty", ""},
        {"spaces", "  padded  "},
        {"  ", "\t"},
        {"lines", "one\r\ntwo\nthree\ttab"},
    };
    store().setFilePath(file_.string());
    for (const auto& [key, value] : entries) store().setStringForKey(key, value);
    ASSERT_TRUE(store().flush());

    reload();
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(store().getStringForKey(key, "missing"), value) << "key: " << key;
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UserDefaultTest, IntegersAreStoredAsDecimalText) {
    store().setFilePath(file_.string());
    store().setIntegerForKey("negative", -42);
    store().setIntegerForKey("large", 2147483647);
    ASSERT_TRUE(store().flush());

    reload();
    EXPECT_EQ(store().getStringForKey("negative"), "-42");
    EXPECT_EQ(store().getIntegerForKey("negative"), -42);
    EXPECT_EQ(store().getIntegerForKey("large"), 2147483647);
    EXPECT_EQ(store().getIntegerForKey("missing"), 0);
    EXPECT_EQ(store().getIntegerForKey("missing", 7), 7);
}

TEST_F(UserDefaultTest, TextThatIsNotAnIntegerGivesTheDefault) {
    for (const std::string text : {"", "abc", "12abc", " 7", "7 ", "1.5", "+", "99999999999999999999"}) {
        store().setStringForKey("number", text);
        EXPECT_EQ(store().getIntegerForKey("number", 5), 5) << "stored: '" << text << "'";
    }
}

TEST_F(UserDefaultTest, DeletedValueStaysDeletedAfterReload) {
    store().setFilePath(file_.string());
    store().setStringForKey("keep", "1");
    store().setStringForKey("drop", "2");
    ASSERT_TRUE(store().flush());
    store().deleteValueForKey("drop");
    ASSERT_TRUE(store().flush());

    reload();
    EXPECT_EQ(store().getStringForKey("keep"), "1");
    EXPECT_EQ(store().getStringForKey("drop", "gone"), "gone");
}

TEST_F(UserDefaultTest, FlushLeavesOnlyAParsableFile) {
    store().setFilePath(file_.string());
    store().setStringForKey("b", "2");
    store().setStringForKey("a", "1");
    ASSERT_TRUE(store().flush());
    const std::string first = readFile(file_);
    ASSERT_TRUE(store().flush());

    EXPECT_EQ(readFile(file_), first);
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"UserDefault.xml"});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file_.c_str()));
    EXPECT_EQ(std::distance(doc.child("userDefault").children("entry").begin(),
                            doc.child("userDefault").children("entry").end()),
              2);
}

TEST_F(UserDefaultTest, FlushCutShortLeavesThePreviousFileWhole) {
    store().setFilePath(file_.string());
    store().setStringForKey("kept", "old");
    ASSERT_TRUE(store().flush());
    const std::string before = readFile(file_);
    store().setStringForKey("big", std::string(64 * 1024, 'x'));

    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(store().flush());
    }

    EXPECT_EQ(readFile(file_), before);
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"UserDefault.xml"});
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("could not save"));
    reload();
    EXPECT_EQ(store().getStringForKey("kept"), "old");
    EXPECT_EQ(store().getStringForKey("big", "none"), "none");
}

TEST_F(UserDefaultTest, FlushCreatesMissingDirectories) {
    const fs::path nested = dir_ / "data" / "settings.xml";
    store().setFilePath(nested.string());
    store().setStringForKey("k", "v");
    ASSERT_TRUE(store().flush());

    store().reset();
    store().setFilePath(nested.string());
    EXPECT_EQ(store().getStringForKey("k"), "v");
}

TEST_F(UserDefaultTest, FlushWithoutFileFails) {
    store().setStringForKey("k", "v");
    EXPECT_FALSE(store().flush());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("without a file path"));
}

TEST_F(UserDefaultTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    const std::vector<std::string> corruptContents = {
        "<userDefault><entry key=\"a\">1</entry>",
        "<settings><entry key=\"a\">1</entry></settings>",
        std::string("\x00\xff\xfe garbage", 11),
    };
    for (std::size_t i = 0; i < corruptContents.size(); ++i) {
        SCOPED_TRACE(i);
        errors_.clear();
        writeFile(file_, corruptContents[i]);

        reload();

        EXPECT_EQ(store().getStringForKey("a", "empty"), "empty");
        EXPECT_FALSE(fs::exists(file_));
        const fs::path aside = file_.string() + ".corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(readFile(aside), corruptContents[i]);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_THAT(errors_[0], HasSubstr(aside.string()));
    }
}

TEST_F(UserDefaultTest, StoreIsUsableAfterCorruptFile) {
    writeFile(file_, "not xml at all <");
    reload();
    store().setStringForKey("fresh", "start");
    ASSERT_TRUE(store().flush());

    reload();
    EXPECT_EQ(store().getStringForKey("fresh"), "start");
}

TEST_F(UserDefaultTest, EntriesWithoutKeyAreSkipped) {
    writeFile(file_, "<userDefault><entry>lost</entry><entry key=\"k\">v</entry></userDefault>");
    reload();
    EXPECT_EQ(store().getStringForKey("k"), "v");
    EXPECT_TRUE(fs::exists(file_));
}

} // namespace
} // namespace engine
