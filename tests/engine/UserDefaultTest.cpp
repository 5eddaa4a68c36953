/*
 * Checks that a key-value settings store keeps its data when its XML file is saved, reloaded,
 * damaged or out of reach. Tests set values on the singleton, flush them to a file in a temporary
 * directory and then call reload(), so that the reads that follow come from disk and not from
 * memory. Setting the file path is what triggers the load. Two scope guards make the system refuse
 * a long write or a read for a while. Logged errors are collected for counting, and directory
 * listings show which side files were left behind.
 */
#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <linux/capability.h>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps line endings and NUL bytes as they are on disk. A file that cannot be opened
// reads as empty text, so comparing with known contents also proves that the file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Directory order is unspecified, so the names are sorted; lists compared with this result must be
// sorted too.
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
    // Call order matters: the old limit is saved first, and the signal is ignored before the lower
    // limit takes effect.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit capped = saved_;
        // Only the soft limit is lowered, so the destructor can raise it again without privileges.
        // It may not exceed the hard limit, hence the min.
        capped.rlim_cur = std::min(bytes, saved_.rlim_max);
        // Writing past the limit raises SIGXFSZ, which kills the process by default. Once it is
        // ignored, the write fails with an error that the store can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    // Lifts the limit before the old handler returns, so the signal cannot strike in between.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the process-wide state a second time, possibly while another guard is
    // active.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Takes from the calling thread the power to read files whatever their mode
// bits (root has it), so a mode-0 file refuses reading as it does for a player.
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        // If the current capabilities cannot be read, nothing is changed and the destructor has
        // nothing to undo.
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits sit in the first of the two
        // words. Clearing them from the effective set and leaving the permitted set alone is what
        // lets the destructor switch them on again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutReadOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    // Process id 0 means the calling thread. Version 3 of this interface passes 64 capability bits
    // as two 32-bit structs, hence the arrays of two.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Tries a real open instead of looking at the mode bits, since a privileged process may read a
// file whose bits forbid it.
bool canOpenForReading(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "userdefault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "UserDefault.xml";
        // The store is a singleton, so values and a file path left by earlier code have to go
        // before the test starts.
        store().reset();
        // Errors alone are kept; other levels are ignored, so the counts in the tests do not cover
        // warnings.
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors_.push_back(text);
        });
    }

    void TearDown() override {
        store().reset();
        // The sink captures this fixture and must not outlive it.
        Log::resetSink();
        fs::remove_all(dir_);
    }

    static UserDefault& store() { return *UserDefault::getInstance(); }

    // Simulates a restart: reset() forgets the values held in memory without saving them, and
    // setting the path reads the file again.
    void reload() {
        store().reset();
        store().setFilePath(file_.string());
    }

    // The name a damaged file gets when it is moved out of the way. Slots count from 1, and a
    // higher slot holds a newer copy.
    fs::path aside(int slot) const { return file_.string() + ".corrupt-" + std::to_string(slot); }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> errors_;
};

TEST_F(UserDefaultTest, MissingFileStartsEmptyWithoutComplaint) {
    store().setFilePath(file_.string());
    EXPECT_EQ(store().getStringForKey("anything"), "");
    EXPECT_EQ(store().getStringForKey("anything", "fallback"), "fallback");
    EXPECT_TRUE(errors_.empty());
    // Reading with defaults must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(UserDefaultTest, TextRoundTripsExactlyThroughTheFile) {
    // Text that an XML round trip easily alters: markup characters and quotes, values made of
    // blanks, padding, and a carriage return, which a parser turns into a plain line feed unless
    // it was written as a character reference.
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
        // The fallback tells a key that was lost from one that was stored with an empty value.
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
    // The whole text has to be a number that fits: "12abc" does not give 12, blanks around a digit
    // are refused, and the last entry is too large for an integer. No file path is set, so this
    // runs purely in memory.
    for (const std::string text : {"", "abc", "12abc", " 7", "7 ", "1.5", "+", "99999999999999999999"}) {
        store().setStringForKey("number", text);
        EXPECT_EQ(store().getIntegerForKey("number", 5), 5) << "stored: '" << text << "'";
    }
}

TEST_F(UserDefaultTest, DeletedValueStaysDeletedAfterReload) {
    store().setFilePath(file_.string());
    store().setStringForKey("keep", "1");
    store().setStringForKey("drop", "2");
    // The first save puts the value on disk, so the second one has to take it out of an existing
    // file.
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
    // Saving unchanged values again must give the same bytes, so the output cannot depend on time
    // or on an unstable order.
    ASSERT_TRUE(store().flush());

    EXPECT_EQ(readFile(file_), first);
    // Shows that no temporary file is left beside the finished one.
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
    // 64 KiB of text cannot fit under the 4096-byte limit set below, so the write breaks off part
    // way.
    store().setStringForKey("big", std::string(64 * 1024, 'x'));

    {
        // The inner scope ends the limit before the checks and any later writes.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(store().flush());
    }

    EXPECT_EQ(readFile(file_), before);
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"UserDefault.xml"});
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("could not save"));
    reload();
    // The old value comes back from the untouched file, and the new one is gone because it lived
    // in memory alone.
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
    // No path has been set since the reset in SetUp, so the value can be stored in memory but
    // there is nowhere to save it.
    store().setStringForKey("k", "v");
    EXPECT_FALSE(store().flush());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("without a file path"));
}

TEST_F(UserDefaultTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    // A root element without its end tag, well-formed XML with the wrong root, and binary bytes.
    // The last is built with an explicit length of 11 because its leading NUL would otherwise end
    // the string at once.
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
        // The copies of earlier rounds stay in the folder, so the first damaged file goes to slot
        // 1, the second to 2 and the third to 3.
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
    // An entry without a key is dropped on its own and does not count as damage, so the file stays
    // where it is.
    EXPECT_TRUE(fs::exists(file_));
}

// Well-formed settings padded with trailing white space to exactly `size` bytes.
std::string settingsOfSize(std::size_t size) {
    // The requested size must be at least the length of this text, or resize would cut the closing
    // tag off.
    std::string text = "<userDefault><entry key=\"a\">1</entry></userDefault>";
    text.resize(size, ' ');
    return text;
}

// One thing to place at the settings path, and whether the store is expected to read values from
// it.
struct OddFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool loads;
};

TEST_F(UserDefaultTest, OnlyARegularFileUpToTheSizeCapIsRead) {
    // That is 3221225472 bytes, more than a signed 32-bit integer holds, hence the unsigned long
    // long literal. The file is grown by resizing and not by writing its contents.
    constexpr std::uintmax_t kThreeGiB = 3ull << 30;
    const std::vector<OddFileCase> cases = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"directory", [](const fs::path& p) { fs::create_directories(p / "inner"); }, false},
        {"sparse 3 GiB", [](const fs::path& p) { writeFile(p, ""); fs::resize_file(p, kThreeGiB); }, false},
        {"one byte over the cap",
         [](const fs::path& p) { writeFile(p, settingsOfSize(UserDefault::kMaxFileBytes + 1)); }, false},
        {"exactly the cap", [](const fs::path& p) { writeFile(p, settingsOfSize(UserDefault::kMaxFileBytes)); }, true},
    };
    for (const OddFileCase& odd : cases) {
        SCOPED_TRACE(odd.name);
        errors_.clear();
        odd.make(file_);
        // Taken before loading, so that the check below can show that the object itself was moved
        // aside and not replaced by a new file. symlink_status looks at the entry without opening
        // it, which matters for the fifo.
        const fs::file_type madeType = fs::symlink_status(file_).type();

        // Opening a fifo for reading normally blocks until someone opens it for writing, so the
        // load has to recognise it without waiting.
        reload();

        // The size cap is inclusive: a file of exactly kMaxFileBytes loads, and one more byte
        // makes it rejected.
        EXPECT_EQ(store().getStringForKey("a", "absent"), odd.loads ? "1" : "absent");
        if (odd.loads) {
            EXPECT_TRUE(errors_.empty());
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(file_)));
            EXPECT_EQ(fs::symlink_status(aside(1)).type(), madeType);
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_THAT(errors_[0], HasSubstr(aside(1).string()));
        }
        store().setStringForKey("after", "1");
        // Once the odd object has been moved away the path is free again, even where a directory
        // stood.
        EXPECT_TRUE(store().flush());
        EXPECT_TRUE(fs::is_regular_file(file_));
        // remove_all is needed because one case leaves a directory. Clearing the copy as well
        // makes the next case start at slot 1 again.
        fs::remove_all(file_);
        fs::remove_all(aside(1));
    }
}

// Finds out by creating a file whether the folder takes changes, and removes the probe so that
// directory listings stay exact.
bool canCreateFileIn(const fs::path& dir) {
    const fs::path probe = dir / "probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    fs::remove(probe);
    return true;
}

// A settings file that must survive untouched, with the modes that block access to it. The
// contents are compared byte for byte afterwards.
struct KeptFileCase {
    const char* name;
    std::string contents;
    fs::perms fileMode;
    fs::perms dirMode;
    // True when the mode bits do not stop this process.
    std::function<bool(const fs::path& file)> unprotected;
};

// If the store can neither read the file nor move it aside, saving would destroy settings that may
// still be recoverable. It then serves defaults, logs one error naming the file, and refuses to
// flush for as long as this path is loaded.
TEST_F(UserDefaultTest, FileThatCannotBeReadOrMovedAsideIsNeverSavedOver) {
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    const std::vector<KeptFileCase> cases = {
        {"no read permission", "<userDefault><entry key=\"gold\">3000</entry></userDefault>", fs::perms::none,
         fs::perms::owner_all, canOpenForReading},
        {"damaged in a folder that refuses changes", "<userDefault><entry key=\"gold\">3000", readWrite,
         fs::perms::owner_read | fs::perms::owner_exec,
         [](const fs::path& file) { return canCreateFileIn(file.parent_path()); }},
    };
    for (const KeptFileCase& kept : cases) {
        SCOPED_TRACE(kept.name);
        errors_.clear();
        writeFile(file_, kept.contents);
        fs::permissions(file_, kept.fileMode);
        // Set last, because the file has to be written and given its mode while the folder still
        // accepts changes.
        fs::permissions(dir_, kept.dirMode);
        {
            // Covers the probe and the load, so both run with the same rights. The flushes further
            // down run with the original rights, so for a privileged process their refusal comes
            // from the store and not from the mode bits.
            WithoutReadOverride guard;
            if (kept.unprotected(file_)) {
                // The skip returns from the test at once, so the folder must be made writable here
                // for TearDown to delete it.
                fs::permissions(dir_, fs::perms::owner_all);
                GTEST_SKIP() << "mode bits do not bind this process";
            }
            reload();
        }

        EXPECT_EQ(store().getStringForKey("gold", "default"), "default");
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_THAT(errors_[0], HasSubstr(file_.string()));
        store().setStringForKey("gold", "0");
        EXPECT_FALSE(store().flush());
        // The second refusal is silent: the error count stays at the one logged while loading.
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(errors_.size(), 1u);
        fs::permissions(dir_, fs::perms::owner_all);
        fs::permissions(file_, readWrite);
        // No copy was made in either case. The unreadable file stayed in place although its folder
        // would have allowed a move.
        EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"UserDefault.xml"});
        EXPECT_EQ(readFile(file_), kept.contents);
        fs::remove(file_);
    }
}

TEST_F(UserDefaultTest, AsideCopiesKeepTheNewestAndDropTheOldest) {
    // Two rounds more than there are slots, so the two oldest copies have to be dropped.
    const int rounds = UserDefault::kKeptDamagedCopies + 2;
    for (int round = 1; round <= rounds; ++round) {
        writeFile(file_, "damaged " + std::to_string(round));
        reload();
    }

    std::vector<std::string> expected = {"UserDefault.xml"};
    for (int slot = 1; slot <= UserDefault::kKeptDamagedCopies; ++slot) {
        expected.push_back(aside(slot).filename().string());
        // Slots are renumbered as old copies go. With a cap of 3, for example, five rounds would
        // leave "damaged 3", "damaged 4" and "damaged 5" in slots 1, 2 and 3.
        EXPECT_EQ(readFile(aside(slot)), "damaged " + std::to_string(slot + 2)) << "slot " << slot;
    }
    store().setStringForKey("fresh", "1");
    ASSERT_TRUE(store().flush());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir_), expected);
}

TEST_F(UserDefaultTest, NewAsideCopyIsNumberedAfterTheNewestOne) {
    // Slot 1 is free, yet the new copy goes to slot 3; filling the gap would make a low number
    // newer than a high one.
    writeFile(aside(2), "older");
    writeFile(file_, "damaged");
    reload();
    EXPECT_EQ(readFile(aside(3)), "damaged");
    EXPECT_FALSE(fs::exists(aside(1)));
}

TEST_F(UserDefaultTest, TempFilesOfAnInterruptedSaveAreRemovedAtLoad) {
    writeFile(file_, "<userDefault><entry key=\"k\">v</entry></userDefault>");
    // A leftover is the settings file's own name, then ".tmp-" and exactly six characters. The
    // names in the second list miss that by another base name, another suffix, or an ending of
    // seven or five characters, and must stay.
    const std::vector<std::string> leftovers = {"UserDefault.xml.tmp-a1B2c3", "UserDefault.xml.tmp-XXXXXX"};
    const std::vector<std::string> others = {"Other.xml.tmp-a1B2c3", "UserDefault.xml.corrupt-1",
                                             "UserDefault.xml.tmp-longer1", "UserDefault.xml.tmp-short"};
    for (const std::string& name : leftovers) writeFile(dir_ / name, "<userDefault>");
    for (const std::string& name : others) writeFile(dir_ / name, "keep");

    reload();

    EXPECT_EQ(store().getStringForKey("k"), "v");
    std::vector<std::string> expected = others;
    expected.push_back("UserDefault.xml");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir_), expected);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UserDefaultTest, PathWithoutAFileNameRemovesNoTempFiles) {
    const fs::path lookalike = dir_ / ".tmp-a1B2c3";
    writeFile(lookalike, "keep");
    // Joining with an empty name leaves a path that ends in a slash and has no file name. A
    // cleanup pattern built from that would be ".tmp-" plus six characters, which the lookalike
    // file matches.
    store().setFilePath((dir_ / "").string());
    EXPECT_TRUE(fs::exists(lookalike));
}

} // namespace
} // namespace engine
