/*
 * Runs the file helper against a temporary directory tree and checks lookup, reading, plist
 * parsing and writing. The helper is a singleton, so the fixture saves its search paths and
 * writable path, then resets and restores them afterwards. A log sink collects warnings, letting
 * tests check that a failure warns a set number of times and that success stays quiet. Files are
 * mostly created with write(), looked up by relative or absolute name, and compared with the paths
 * and contents that went in.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dirTemplate = (fs::temp_directory_path() / "fileutils-test-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // afterwards the string holds the real directory name.
        ASSERT_NE(::mkdtemp(dirTemplate.data()), nullptr);
        root_ = dirTemplate;
        savedSearchPaths_ = files()->getSearchPaths();
        savedWritablePath_ = files()->getWritablePath();
        // Clears the log's record of earlier warnings so the counts here do not depend on which
        // tests ran before.
        Log::forgetWarnedKeys();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings_.push_back(text);
        });
    }

    void TearDown() override {
        // The sink captures this, so it must be removed before the fixture is destroyed.
        Log::resetSink();
        files()->reset();
        // Restoring comes after the reset so that the saved settings are what the next test finds.
        files()->setSearchPaths(savedSearchPaths_);
        if (!savedWritablePath_.empty()) files()->setWritablePath(savedWritablePath_);
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static FileUtils* files() { return FileUtils::getInstance(); }

    std::string write(const std::string& relative, const std::string& contents) const {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the contents are on file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    std::string dir(const std::string& relative) const { return (root_ / relative).string(); }

    static std::vector<std::string> namesIn(const fs::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so sorting is what makes the comparison
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    std::vector<std::string> warnings_;

private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    const std::string sharedInA = write("a/shared.txt", "from a");
    const std::string sharedInB = write("b/shared.txt", "from b");
    const std::string onlyInB = write("b/only-b.txt", "b");
    // A directory with a file-like name inside a search path; the lookup below must not report it
    // as a file.
    fs::create_directories(dir("a/folder.txt"));

    files()->setSearchPaths({dir("a"), dir("b")});
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{dir("a") + "/", dir("b") + "/"}));
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), sharedInA);
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "from a");
    EXPECT_EQ(files()->fullPathForFilename("only-b.txt"), onlyInB);
    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename("folder.txt"), "");
    EXPECT_FALSE(files()->isFileExist("missing.txt"));
    EXPECT_TRUE(files()->isFileExist("only-b.txt"));

    // The true flag puts the path in front. "b" was already listed, so it moves rather than
    // appearing twice, and the shared name now resolves there.
    files()->addSearchPath(dir("b"), true);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{dir("b") + "/", dir("a") + "/"}));
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), sharedInB);

    // The ".." is resolved away: the result must equal the plain path under "a", character for
    // character.
    files()->setSearchPaths({dir("b/../a/")});
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), sharedInA);
    EXPECT_EQ(files()->fullPathForFilename("./shared.txt"), sharedInA);
}

TEST_F(FileUtilsTest, AbsolutePathsBypassSearchPaths) {
    const std::string existing = write("abs/file.txt", "x");
    // This directory was never created, so a hit can only come from the absolute path itself.
    files()->setSearchPaths({dir("elsewhere")});
    EXPECT_EQ(files()->fullPathForFilename(existing), existing);
    EXPECT_EQ(files()->fullPathForFilename(dir("abs/missing.txt")), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ReadsTextAndBinaryAndGivesEmptyWhenMissing) {
    // The explicit length is needed because the bytes include zeros, where a plain literal would
    // end at once.
    const std::string bytes("\x00\x01\xff\x00z", 5);
    write("data/blob.bin", bytes);
    write("data/empty.txt", "");
    files()->setSearchPaths({dir("data")});

    EXPECT_EQ(files()->getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(files()->getDataFromFile("blob.bin"), (std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x00, 'z'}));
    EXPECT_EQ(files()->getStringFromFile("empty.txt"), "");
    // A missing file and an empty one both read as an empty string, so the return value alone
    // cannot tell them apart.
    EXPECT_EQ(files()->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("missing.txt").empty());
}

TEST_F(FileUtilsTest, ReadsPlistRootsOfTheRequestedType) {
    files()->setSearchPaths({std::string(GAME_TEST_FIXTURES) + "/files"});

    const ValueMap settings = files()->getValueMapFromFile("settings.plist");
    EXPECT_EQ(settings.at("title").asString(), "Arena");
    EXPECT_EQ(settings.at("rounds").asInt(), 3);
    EXPECT_FLOAT_EQ(settings.at("gravity").asFloat(), -9.8f);
    EXPECT_TRUE(settings.at("music").asBool());
    EXPECT_EQ(settings.at("stages").asValueVector().size(), 2u);
    EXPECT_EQ(files()->getValueVectorFromFile("stages.plist"), (ValueVector{Value("dojo"), Value(2)}));
    EXPECT_TRUE(warnings_.empty());

    // Asking for the wrong root type yields an empty container, just like a missing file. The two
    // mismatches and the missing file account for the three warnings.
    EXPECT_TRUE(files()->getValueMapFromFile("stages.plist").empty());
    EXPECT_TRUE(files()->getValueVectorFromFile("settings.plist").empty());
    EXPECT_TRUE(files()->getValueMapFromFile("missing.plist").empty());
    EXPECT_EQ(warnings_.size(), 3u);
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    ASSERT_TRUE(files()->setWritablePath(dir("save/slot/1")));
    EXPECT_TRUE(fs::is_directory(dir("save/slot/1")));
    EXPECT_EQ(files()->getWritablePath(), dir("save/slot/1") + "/");

    // A regular file already occupies this path, so no directory can be made there. The call fails
    // with one warning and the earlier writable path stays in force.
    const std::string blocker = write("blocker", "a file, not a directory");
    EXPECT_FALSE(files()->setWritablePath(blocker));
    EXPECT_EQ(files()->getWritablePath(), dir("save/slot/1") + "/");
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(FileUtilsTest, WriteReplacesFileAtomicallyAndLeavesNoTemporaries) {
    const std::string target = dir("out/nested/progress.txt");
    // The parent folders do not exist yet, so the write has to create them.
    ASSERT_TRUE(files()->writeStringToFile("first", target));
    EXPECT_EQ(files()->getStringFromFile(target), "first");
    ASSERT_TRUE(files()->writeStringToFile("second, longer", target));
    EXPECT_EQ(files()->getStringFromFile(target), "second, longer");
    // Three bytes replace fourteen, which would expose a leftover tail if the old file were
    // overwritten without being replaced.
    ASSERT_TRUE(files()->writeDataToFile({1, 2, 3}, target));
    EXPECT_EQ(files()->getDataFromFile(target), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(namesIn(dir("out/nested")), std::vector<std::string>{"progress.txt"});
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(FileUtilsTest, FailedWriteWarnsAndKeepsTheTarget) {
    write("keep/blocker", "x");
    fs::create_directories(dir("keep/a-directory"));
    // Three ways to fail: the parent is a regular file, the target is an existing directory, and
    // the path is empty.
    const std::string targets[] = {dir("keep/blocker/under-a-file.txt"), dir("keep/a-directory"), ""};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // Cleared on each pass so that each failure must produce exactly one warning of its own.
        warnings_.clear();
        EXPECT_FALSE(files()->writeStringToFile("text", target));
        EXPECT_EQ(warnings_.size(), 1u);
    }
    // The listing shows that failed writes left no temporary files next to the targets.
    EXPECT_EQ(namesIn(dir("keep")), (std::vector<std::string>{"a-directory", "blocker"}));
    EXPECT_EQ(files()->getStringFromFile(dir("keep/blocker")), "x");
}

} // namespace
} // namespace engine
