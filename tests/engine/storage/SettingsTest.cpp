/*
 * Checks a store of int, float and string values kept in one JSON file, each entry tagged with its
 * type. Many tests set values in an inner scope whose end closes the store, and a second store on
 * the same path then shows what the disk holds. Others prepare or spoil the file or folder and
 * then look at the errors logged, the values still in memory and the names left in the folder,
 * where a stray .broken- copy or .tmp- file would show. File size limits are set only in a forked
 * child, and the last tests move writing to a background thread.
 */
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <limits>
#include <thread>
#include <nlohmann/json.hpp>

#include "StorageTestSupport.h"

namespace {

using engine::Settings;
using storage_test::CapturedLog;
using storage_test::EntriesStartingWith;
using storage_test::FolderEntries;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / "settings.json"; }
    // A store over the same file, as the next launch would see it.
    std::unique_ptr<Settings> Reopen(CapturedLog& log) const {
        // The caller passes its own log so that errors of the reload are not mixed with those of
        // the first store.
        return std::make_unique<Settings>(File(), log.log);
    }

    TempFolder dir;
    CapturedLog log;
};

TEST_F(SettingsTest, EveryTypeSurvivesAReload) {
    // Both ends of the int range are here, so a detour through a narrower type or a float would
    // show.
    const int ints[] = {0, -1, 1766490000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // JSON numbers cannot express infinity or NaN, and printing too few digits would change values
    // such as 1/3 or the smallest denormal.
    const float floats[] = {0.25f,
                            0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The JSON text among these must survive being put inside another JSON string. The last entry
    // gives its length, 10, since a plain C string would end at the NUL.
    const std::string strings[] = {"",
                                   "plain",
                                   R"({"rewardStarCount":3,"playedGamesCount":0,"watchedVideosCount":0})",
                                   "quote \" backslash \\ newline \n tab \t",
                                   "\xC3\x85 \xE2\x98\x83 \xF0\x9F\x8C\xB2",  // A-ring, snowman, tree
                                   std::string("nul\0inside", 10)};
    {
        Settings s(File(), log.log);
        for (size_t i = 0; i < std::size(ints); ++i) s.SetInt("I" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("F" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i) s.SetString("S" + std::to_string(i), strings[i]);
    }
    CapturedLog reloadLog;
    auto s = Reopen(reloadLog);
    // The defaults 7 and "?" occur in none of the lists, so a lost entry cannot pass for a stored
    // one.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(s->GetInt("I" + std::to_string(i), 7), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = s->GetFloat("F" + std::to_string(i), 7);
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(got)) << i;
        else  // bit for bit, so -0 stays -0
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << i << ": " << got;
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(s->GetString("S" + std::to_string(i), "?"), strings[i]);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
    EXPECT_TRUE(reloadLog.Errors().empty()) << reloadLog.All();
}

TEST_F(SettingsTest, FileIsTaggedReadableJson) {
    {
        Settings s(File(), log.log);
        s.SetInt("LAST_REWARD_TIME", 1766490000);
        s.SetFloat("REWARD_PERCENTAGE", 0.1f);
        s.SetFloat("WHOLE", 2.0f);
        s.SetString("SAVED_GAME_STATE", R"({"rewardStarCount":3})");
    }
    const std::string text = ReadText(File());
    auto doc = nlohmann::json::parse(text);
    // Comparing parsed documents leaves layout and key order open, but it also takes 2 and 2.0 as
    // equal; hence the separate look at the type of WHOLE.
    EXPECT_EQ(doc, nlohmann::json::parse(R"({
        "LAST_REWARD_TIME": {"int": 1766490000},
        "REWARD_PERCENTAGE": {"float": 0.1},
        "WHOLE": {"float": 2.0},
        "SAVED_GAME_STATE": {"string": "{\"rewardStarCount\":3}"}
    })"));
    // A float stays a float on disk even when whole, and is written in its short form.
    EXPECT_TRUE(doc["WHOLE"]["float"].is_number_float());
    // The closing brace pins the end of the number: 0.1f widened to double would run on as
    // 0.10000000149...
    EXPECT_NE(text.find("0.1}"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.100000"), std::string::npos) << text;
}

TEST_F(SettingsTest, AbsentOrOtherTypeReadsAsTheDefault) {
    Settings s(File(), log.log);
    s.SetInt("INT", 5);
    s.SetFloat("FLOAT", 2.5f);
    s.SetString("STRING", "text");

    // Nothing is converted between types: the stored 5 is not read as 5.0, nor 2.5 as 2. The
    // defaults differ from what a conversion or a plain zero would give.
    for (const char* key : {"ABSENT", "FLOAT", "STRING"}) EXPECT_EQ(s.GetInt(key, -3), -3) << key;
    for (const char* key : {"ABSENT", "INT", "STRING"}) EXPECT_EQ(s.GetFloat(key, -3.5f), -3.5f) << key;
    for (const char* key : {"ABSENT", "INT", "FLOAT"}) EXPECT_EQ(s.GetString(key, "def"), "def") << key;
    EXPECT_EQ(s.GetInt("ABSENT"), 0);
    EXPECT_EQ(s.GetFloat("ABSENT"), 0.0f);
    EXPECT_EQ(s.GetString("ABSENT"), "");
    EXPECT_FALSE(s.HasKey("ABSENT"));
    EXPECT_TRUE(s.HasKey("FLOAT"));
    EXPECT_EQ(s.TypeOf("FLOAT"), Settings::Type::FLOAT);
    EXPECT_EQ(s.TypeOf("ABSENT"), Settings::Type::NONE);
}

TEST_F(SettingsTest, ChangingTypeAndDeletingAreStored) {
    {
        Settings s(File(), log.log);
        s.SetInt("A", 1);
        s.SetInt("B", 2);
        s.SetInt("C", 3);
        s.SetFloat("A", 1.5f);  // the same key now holds a float
        s.DeleteKey("B");
        // Deleting a key that was not there must leave the rest alone, as C shows after the
        // reload.
        s.DeleteKey("NEVER_SET");
    }
    {
        CapturedLog reloadLog;
        auto s = Reopen(reloadLog);
        // The default comes back, so the old int 1 was replaced by the float and not kept beside
        // it.
        EXPECT_EQ(s->GetInt("A", -1), -1);
        EXPECT_EQ(s->GetFloat("A"), 1.5f);
        EXPECT_FALSE(s->HasKey("B"));
        EXPECT_EQ(s->GetInt("C"), 3);
        s->DeleteAll();
        EXPECT_FALSE(s->HasKey("C"));
    }
    CapturedLog reloadLog;
    // A second reload, since DeleteAll too has to reach the file and not just memory.
    auto s = Reopen(reloadLog);
    EXPECT_FALSE(s->HasKey("A"));
    EXPECT_FALSE(s->HasKey("C"));
    EXPECT_TRUE(reloadLog.Errors().empty()) << reloadLog.All();
}

TEST_F(SettingsTest, MissingFoldersAreCreated) {
    const fs::path file = dir / "a/b/c/settings.json";
    {
        Settings s(file, log.log);
        EXPECT_FALSE(s.HasKey("X"));
        EXPECT_FALSE(fs::exists(file));  // nothing is written until something changes
        s.SetInt("X", 9);
    }
    Settings again(file, log.log);
    EXPECT_EQ(again.GetInt("X"), 9);
    // Even lines that are not errors count here: a missing file is an ordinary first start.
    EXPECT_TRUE(log.lines.empty()) << log.All();
    EXPECT_EQ(FolderEntries(dir / "a/b/c"), std::vector<std::string>{"settings.json"});
}

// A file nobody can make sense of is moved aside untouched and the store starts empty.
TEST_F(SettingsTest, BrokenFileIsKeptBesideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string contents;
        const char* expectInError;
    };
    // Positions count from 1. In the trailing junk case the object ends at column 17, a blank
    // follows and the x stands at 19; in the out of range case 1e400 begins at column 17 of the
    // second line.
    const Case cases[] = {
        {"truncated", R"({"A": {"int": 1}, "B": {"stri)", "at line 1, column "},
        {"garbage", "\x01\x02not json at all", "at line 1, column 1"},
        {"empty", "", "at line 1, column "},
        {"trailing junk", R"({"A": {"int": 1}} x)", "at line 1, column 19"},
        {"bad utf-8", "{\"A\": {\"string\": \"\xff\"}}", "at line 1, column "},
        // Too large for a double: the JSON library reports it as its own kind of error.
        {"number out of range", "{\"A\": {\"int\": 1},\n \"B\": {\"float\": 1e400}}",
         "line 2, column 17: number out of range"},
        // 200 KB of nested lists: refused before anything recurses over them.
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
        {"array", "[1, 2, 3]", "JSON object"},
        {"number", "42", "JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseDir;
        const fs::path file = caseDir / "settings.json";
        WriteText(file, c.contents);
        CapturedLog caseLog;
        {
            Settings s(file, caseLog.log);
            // In some cases A is complete and well formed before the damage; still nothing is
            // taken from a file that fails as a whole.
            EXPECT_FALSE(s.HasKey("A"));
            auto errors = caseLog.Errors();
            ASSERT_EQ(errors.size(), 1u) << caseLog.All();
            EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.expectInError), std::string::npos) << errors[0];

            auto kept = EntriesStartingWith(caseDir.path(), "settings.json.broken-");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_NE(errors[0].find(kept[0]), std::string::npos) << errors[0];
            EXPECT_EQ(ReadText(caseDir / kept[0]), c.contents);
            EXPECT_FALSE(fs::exists(file));

            s.SetInt("A", 2);  // life goes on; the kept file is not touched
            EXPECT_EQ(ReadText(caseDir / kept[0]), c.contents);
        }
        CapturedLog reloadLog;
        // The kept file still lies beside the new one and must not disturb a normal start.
        Settings again(file, reloadLog.log);
        EXPECT_EQ(again.GetInt("A"), 2);
        EXPECT_TRUE(reloadLog.Errors().empty()) << reloadLog.All();
    }
}

TEST_F(SettingsTest, KeptBrokenFilesNeverOverwriteEachOther) {
    WriteText(File(), "first broken");
    { Settings s(File(), log.log); }
    // Opening the store was enough to move the first file aside, so the name is free again for the
    // second broken one.
    WriteText(File(), "second broken");
    { Settings s(File(), log.log); }
    auto kept = EntriesStartingWith(dir.path(), "settings.json.broken-");
    ASSERT_EQ(kept.size(), 2u) << log.All();
    std::vector<std::string> contents = {ReadText(dir / kept[0]), ReadText(dir / kept[1])};
    // The names are not relied on to tell which file came first, so the contents are compared
    // sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST_F(SettingsTest, UnreadableFileIsMovedAsideToo) {
    // This makes reading fail for root as well, which file permissions would not; it also shows
    // that a folder is moved with its contents.
    fs::create_directory(File());  // a folder where the file should be
    WriteText(File() / "inside", "x");
    Settings s(File(), log.log);
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << log.All();
    EXPECT_NE(errors[0].find(File().string()), std::string::npos);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
    s.SetInt("A", 1);
    auto kept = EntriesStartingWith(dir.path(), "settings.json.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(dir / kept[0] / "inside"), "x");
    EXPECT_EQ(Settings(File(), log.log).GetInt("A"), 1);
}

// One bad entry costs that entry only; a copy of the file keeps it, since the next write drops it.
TEST_F(SettingsTest, WrongShapeEntriesAreSkippedAndTheRestKept) {
    // TOO_SMALL lies one below the lowest int, -2147483648, which EDGE_INT holds and which must be
    // accepted; 3000000000 is above 2147483647, and 1e300 above the largest float. Infinity is
    // written as a word, so "-inf" is good and "lots" is not. Ten entries are bad and five good.
    const std::string original = R"({
        "GOOD_INT": {"int": 5},
        "TOO_BIG": {"int": 3000000000},
        "TOO_SMALL": {"int": -2147483649},
        "FRACTION": {"int": 1.5},
        "TWO_TAGS": {"int": 1, "float": 2},
        "NO_TAG": {},
        "BARE": 5,
        "UNKNOWN_TAG": {"double": 1.0},
        "STRING_NOT_TEXT": {"string": 5},
        "FLOAT_WORD": {"float": "lots"},
        "FLOAT_OUT_OF_RANGE": {"float": 1e300},
        "GOOD_FLOAT": {"float": -2.5},
        "GOOD_STRING": {"string": "kept"},
        "GOOD_INF": {"float": "-inf"},
        "EDGE_INT": {"int": -2147483648}
    })";
    WriteText(File(), original);
    {
        Settings s(File(), log.log);
        EXPECT_EQ(s.GetInt("GOOD_INT"), 5);
        EXPECT_EQ(s.GetFloat("GOOD_FLOAT"), -2.5f);
        EXPECT_EQ(s.GetString("GOOD_STRING"), "kept");
        EXPECT_EQ(s.GetFloat("GOOD_INF"), -std::numeric_limits<float>::infinity());
        EXPECT_EQ(s.GetInt("EDGE_INT"), std::numeric_limits<int>::min());

        const char* bad[] = {"TOO_BIG", "TOO_SMALL",   "FRACTION",        "TWO_TAGS",   "NO_TAG",
                             "BARE",    "UNKNOWN_TAG", "STRING_NOT_TEXT", "FLOAT_WORD", "FLOAT_OUT_OF_RANGE"};
        auto errors = log.Errors();
        // One error per bad entry, and the loop below then finds each by name, so no entry can be
        // reported twice while another is left out.
        EXPECT_EQ(errors.size(), std::size(bad)) << log.All();
        for (const char* key : bad) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(s.HasKey(key));
            const std::string quoted = std::string("\"") + key + "\"";
            bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
                return e.find(quoted) != std::string::npos && e.find(File().string()) != std::string::npos;
            });
            EXPECT_TRUE(named) << log.All();
        }
        s.SetInt("NEW", 1);
    }
    auto kept = EntriesStartingWith(dir.path(), "settings.json.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(dir / kept[0]), original);

    CapturedLog reloadLog;
    auto s = Reopen(reloadLog);
    // Quiet now, because the rewritten file no longer holds the bad entries.
    EXPECT_TRUE(reloadLog.Errors().empty()) << reloadLog.All();
    EXPECT_EQ(s->GetInt("GOOD_INT"), 5);
    EXPECT_EQ(s->GetInt("NEW"), 1);
    EXPECT_FALSE(s->HasKey("TOO_BIG"));
}

TEST_F(SettingsTest, InvalidUtf8IsReplacedNotAllowedToBreakTheFile) {
    Settings s(File(), log.log);
    s.SetInt("BEFORE", 1);
    // Neither FF nor FE can occur in UTF-8; each is replaced by U+FFFD, the bytes EF BF BD, so two
    // bad bytes give two marks.
    s.SetString("TEXT", "ok \xff\xfe end");
    s.SetInt("BAD \xff KEY", 3);
    s.SetInt("AFTER", 2);

    auto errors = log.Errors();
    // One for the value of TEXT and one for the bad key; BEFORE and AFTER are written without
    // complaint.
    ASSERT_EQ(errors.size(), 2u) << log.All();
    EXPECT_NE(errors[0].find("TEXT"), std::string::npos);
    EXPECT_EQ(s.GetString("TEXT"), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
    EXPECT_FALSE(s.HasKey("BAD \xff KEY"));

    CapturedLog reloadLog;
    auto again = Reopen(reloadLog);
    EXPECT_TRUE(reloadLog.Errors().empty()) << reloadLog.All();
    EXPECT_EQ(again->GetInt("BEFORE"), 1);
    EXPECT_EQ(again->GetInt("AFTER"), 2);
    // Memory and file agree on the replaced text, so a restart does not change what a reader gets.
    EXPECT_EQ(again->GetString("TEXT"), s.GetString("TEXT"));
}

TEST_F(SettingsTest, TemporariesLeftByAKilledWriterAreRemovedAtLoad) {
    WriteText(File(), R"({"A": {"int": 1}})");
    // Only the first of these three goes: it has six characters after tmp-. The second has seven,
    // and the third belongs to another file name.
    WriteText(dir / "settings.json.tmp-Ab12Cd", R"({"A": {"in)");
    WriteText(dir / "settings.json.tmp-notmine", "other");
    WriteText(dir / "other.json.tmp-Ab12Cd", "other");
    Settings s(File(), log.log);
    EXPECT_EQ(s.GetInt("A"), 1);
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"other.json.tmp-Ab12Cd", "settings.json",
                                                                   "settings.json.tmp-notmine"}));
}

// A second instance starting on the same folder while the first is writing: the first holds the
// folder's lock while its temporary exists, and the second leaves the temporaries alone.
TEST_F(SettingsTest, AnotherInstancesTemporaryInFlightIsLeftAlone) {
    WriteText(File(), R"({"A": {"int": 1}})");
    const fs::path inFlight = dir / "settings.json.tmp-Fly123";
    WriteText(inFlight, R"({"A": {"int": 2}})");
    // flock works on an open file, and a folder opened read-only will do. The lock belongs to this
    // one opening of the folder, so it stands against a lock taken through another opening even
    // within one process.
    const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);  // as a writer holds it
    {
        Settings s(File(), log.log);
        // The value comes from the settled file; the 2 in the temporary is ignored.
        EXPECT_EQ(s.GetInt("A"), 1);
        s.SetInt("A", 3);  // this instance writes meanwhile all the same
    }
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"settings.json", "settings.json.tmp-Fly123"}));
    // The writer died mid-write: its lock went with it, and the next start cleans up.
    ::close(fd);
    Settings again(File(), log.log);
    EXPECT_EQ(again.GetInt("A"), 3);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

// Two stores on one file, each writing in a loop while the other starts again and again: no
// write fails, and the file always holds one whole store or the other.
TEST_F(SettingsTest, TwoInstancesOnOneFolderNeverBreakEachOthersWrites) {
    std::atomic<bool> stop{false};
    CapturedLog writerLog;
    std::thread writer([&] {
        // The store lives wholly on the writer thread, so the two sides share the file and the
        // folder but no store object.
        Settings s(File(), writerLog.log);
        for (int i = 0; !stop; ++i) s.SetInt("WRITER", i);
    });
    for (int i = 0; i < 200; ++i) {
        CapturedLog startLog;
        Settings starting(File(), startLog.log);
        starting.SetInt("STARTER", i);
        EXPECT_TRUE(startLog.Errors().empty()) << startLog.All();
    }
    stop = true;
    // The join comes before the log is read, as the writer thread may add to it until its store is
    // gone.
    writer.join();
    // The message is built only when the check fails, so [0] is not reached on an empty list.
    EXPECT_TRUE(writerLog.Errors().empty()) << writerLog.Errors()[0];
}

// The folder cannot hold the file. The error names file and reason, memory still changes, and once
// the obstacle is gone the next change writes everything, including the change that failed.
TEST_F(SettingsTest, FailedWriteIsReportedAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> block;
        std::function<void(const fs::path& folder)> unblock;
        const char* reason;
    };
    // In the first case the folder itself cannot be entered; in the second it is fine and only the
    // final name is taken, by a folder that is not empty.
    const Case cases[] = {
        {"folder is a file", [](const fs::path& f) { WriteText(f, "not a folder"); },
         [](const fs::path& f) { fs::remove(f); }, "Not a directory"},
        {"file is a folder", [](const fs::path& f) { fs::create_directories(f / "settings.json" / "x"); },
         [](const fs::path& f) { fs::remove_all(f / "settings.json"); }, "directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseDir;
        const fs::path folder = caseDir / "data";
        const fs::path file = folder / "settings.json";
        CapturedLog caseLog;
        Settings s(file, caseLog.log);
        // The obstacle comes after the store is opened, so loading finds nothing amiss and the
        // single error belongs to the write.
        c.block(folder);

        s.SetInt("A", 5);
        auto errors = caseLog.Errors();
        ASSERT_EQ(errors.size(), 1u) << caseLog.All();
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_EQ(s.GetInt("A"), 5);
        EXPECT_TRUE(EntriesStartingWith(caseDir.path(), "data").size() == 1);
        // In the first case data is a plain file, and there is no folder to list.
        if (fs::is_directory(folder)) {
            EXPECT_TRUE(EntriesStartingWith(folder, "settings.json.tmp").empty());
        }

        c.unblock(folder);
        s.SetInt("B", 6);
        EXPECT_EQ(caseLog.Errors().size(), 1u) << caseLog.All();
        CapturedLog reloadLog;
        Settings again(file, reloadLog.log);
        EXPECT_EQ(again.GetInt("A"), 5);
        EXPECT_EQ(again.GetInt("B"), 6);
    }
}

TEST_F(SettingsTest, WriteIntoReadOnlyFolderIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Settings s(File(), log.log);
    s.SetInt("A", 1);
    // Reading and entering remain allowed, but creating a file in the folder is not.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    s.SetInt("A", 2);
    // Restored before the checks, so an early return from an ASSERT does not leave a folder that
    // cannot be emptied.
    fs::permissions(dir.path(), fs::perms::owner_all);
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << log.All();
    EXPECT_NE(errors[0].find(File().string()), std::string::npos);
    EXPECT_NE(errors[0].find("Permission denied"), std::string::npos) << errors[0];
    EXPECT_EQ(s.GetInt("A"), 2);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"settings.json"});
    // Memory has moved on to 2, while the disk keeps the last value that was written.
    EXPECT_EQ(Settings(File(), log.log).GetInt("A"), 1);
}

// A full disk, played by a file size limit in a child process (the limit must not reach this one).
TEST_F(SettingsTest, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    {
        Settings s(File(), log.log);
        s.SetString("SAVED", "old");
    }
    const std::string before = ReadText(File());
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit code, as a failed check in it would not reach the
    // parent's results. _exit also skips destructors and exit handlers, so the child does not tear
    // down objects copied from the parent, such as the temporary folder.
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // so the write fails with EFBIG instead of killing us
        // No file may grow past 64 bytes, so a store with the 1000 letters below cannot fit.
        rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        CapturedLog childLog;
        Settings s(File(), childLog.log);
        s.SetString("SAVED", std::string(1000, 'n'));
        auto errors = childLog.Errors();
        if (errors.size() != 1) ::_exit(11);
        if (errors[0].find(File().string()) == std::string::npos) ::_exit(12);
        if (errors[0].find("File too large") == std::string::npos) ::_exit(13);
        if (s.GetString("SAVED").size() != 1000) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child check failed";
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"settings.json"});
}

// A skipped entry too big to be copied on a full disk, while the store without it would fit: the
// file is not rewritten that run, so the entry is still there for a later one.
TEST_F(SettingsTest, AFileWithASkippedEntryThatCannotBeCopiedIsNotWrittenOver) {
    // B carries the tag text, which the store does not know, so it is skipped. A alone takes a few
    // dozen bytes, while a copy with the 4000 letters exceeds the limit of 1000 set below.
    const std::string text = R"({"A": {"int": 1}, "B": {"text": ")" + std::string(4000, 'b') + "\"}}\n";
    WriteText(File(), text);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        CapturedLog childLog;
        Settings s(File(), childLog.log);
        if (s.GetInt("A") != 1) ::_exit(11);
        s.SetInt("A", 2);
        // The change counts in memory even though the file is held back.
        if (s.GetInt("A") != 2) ::_exit(12);
        const std::string all = childLog.All();
        if (all.find("cannot keep a copy") == std::string::npos) ::_exit(13);
        if (all.find("not saved") == std::string::npos) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child check failed";
    EXPECT_EQ(ReadText(File()), text);
    // Neither a cut-off copy nor a temporary remains.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"settings.json"});
}

}  // namespace

TEST(SettingsMemoryOnly, AnEmptyPathKeepsValuesInMemoryWithoutErrors) {
    engine::Log log;
    std::vector<std::string> lines;
    log.SetEchoToStderr(false);
    log.SetSink([&](std::string_view l) { lines.emplace_back(l); });
    engine::Settings s({}, log);
    s.SetInt("A", 3);
    s.SetString("B", "x");
    EXPECT_EQ(s.GetInt("A"), 3);
    EXPECT_EQ(s.GetString("B"), "x");
    EXPECT_TRUE(lines.empty());
}

namespace {

// Background writes: the call returns at once, the writer thread writes the latest store.
TEST(SettingsBackgroundWrites, ChangesReachTheDiskByFlushAndAtTheEnd) {
    TempFolder dir;
    const fs::path file = dir / "data" / "settings.json";
    CapturedLog log;
    {
        Settings s(file, log.log);
        s.SetBackgroundWrites(true);
        // Values in between need not be seen on disk; only the last has to be there after Flush.
        for (int i = 1; i <= 500; ++i) s.SetInt("COUNT", i);
        s.Flush();
        CapturedLog readLog;
        // Read while the first store is still open, so it is Flush and not the destructor that
        // brought 500 to the file.
        EXPECT_EQ(Settings(file, readLog.log).GetInt("COUNT"), 500);
        // The last change, made just before the end, is written by the end.
        s.SetString("LAST", "bye");
        s.SetInt("COUNT", 501);
    }
    CapturedLog readLog;
    Settings again(file, readLog.log);
    EXPECT_EQ(again.GetInt("COUNT"), 501);
    EXPECT_EQ(again.GetString("LAST"), "bye");
    EXPECT_TRUE(log.Errors().empty()) << log.All();
    EXPECT_TRUE(EntriesStartingWith(dir / "data", "settings.json.tmp").empty());
}

TEST(SettingsBackgroundWrites, FailedWritesAreLoggedOnTheCallersThread) {
    TempFolder dir;
    const fs::path folder = dir / "data";
    WriteText(folder, "not a folder");  // the folder is a file: every write fails
    CapturedLog log;
    Settings s(folder / "settings.json", log.log);
    s.SetBackgroundWrites(true);
    s.SetInt("A", 5);
    // The error has to be in the log once Flush returns, with no further call on the store.
    s.Flush();
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << log.All();
    EXPECT_NE(errors[0].find((folder / "settings.json").string()), std::string::npos) << errors[0];
    EXPECT_EQ(s.GetInt("A"), 5);
    // Once the obstacle is gone the next change writes everything.
    fs::remove(folder);
    s.SetInt("B", 6);
    s.Flush();
    CapturedLog readLog;
    Settings again(folder / "settings.json", readLog.log);
    EXPECT_EQ(again.GetInt("A"), 5);
    EXPECT_EQ(again.GetInt("B"), 6);
}

}  // namespace
