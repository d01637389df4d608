/*
 * Checks a store of named float values that is fed by single sets, whole replacements or an
 * override file, tells its listeners and keeps a cache for the next launch. Many tests change one
 * store and then open a second on the same path to see what really reached the disk. The captured
 * log is the other witness: bad input has to leave an error naming the file or key, and good input
 * none. One table of broken files serves both cache and override, which differ in what happens to
 * the file: the cache is moved aside, the override stays.
 */
#include "engine/storage/RemoteSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "StorageTestSupport.h"

namespace {

using engine::RemoteSettings;
using storage_test::CapturedLog;
using storage_test::EntriesStartingWith;
using storage_test::FolderEntries;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;
namespace fs = std::filesystem;

constexpr const char* kShare = "REWARD_ON_SCENE_COMPLETE_SHARE";

class RemoteSettingsTest : public ::testing::Test {
protected:
    fs::path Cache() const { return dir / "remote-settings.json"; }

    TempFolder dir;
    CapturedLog log;
};

TEST_F(RemoteSettingsTest, WithoutAnyValueReadsGiveTheDefaultQuietly) {
    RemoteSettings remote(Cache(), log.log);
    EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.25f);
    EXPECT_FALSE(remote.HasKey(kShare));
    // All lines are checked, not just errors: a missing cache is the normal first launch and
    // deserves no message.
    EXPECT_TRUE(log.lines.empty()) << log.All();
    EXPECT_FALSE(fs::exists(Cache()));
}

TEST_F(RemoteSettingsTest, OverrideIsAppliedCachedAndAnnounced) {
    const fs::path overrideFile = dir / "override.json";
    WriteText(overrideFile, R"({"REWARD_ON_SCENE_COMPLETE_SHARE": 0.5, "WHOLE": 2})");
    {
        RemoteSettings remote(Cache(), log.log);
        int notices = 0;
        float seenInNotice = 0;
        remote.AddUpdatedListener([&] {
            ++notices;
            seenInNotice = remote.GetFloat(kShare, 0.25f);
        });
        EXPECT_TRUE(remote.LoadOverride(overrideFile));
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(seenInNotice, 0.5f);  // the notice comes after the values are in place
        EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.5f);
        EXPECT_EQ(remote.GetFloat("WHOLE", 0), 2.0f);
        EXPECT_EQ(remote.GetFloat("ABSENT", 0.75f), 0.75f);
    }
    // The next launch starts from the cache, with no override given.
    CapturedLog nextLog;
    RemoteSettings next(Cache(), nextLog.log);
    EXPECT_EQ(next.GetFloat(kShare, 0.25f), 0.5f);
    EXPECT_EQ(next.GetFloat("WHOLE", 0), 2.0f);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
    EXPECT_TRUE(nextLog.Errors().empty()) << nextLog.All();
    // The override is input only: it stays byte for byte as written, while its values live on in
    // the cache.
    EXPECT_EQ(ReadText(overrideFile), R"({"REWARD_ON_SCENE_COMPLETE_SHARE": 0.5, "WHOLE": 2})");
}

TEST_F(RemoteSettingsTest, SetFloatChangesOneValueApplyReplacesAll) {
    {
        RemoteSettings remote(Cache(), log.log);
        int notices = 0;
        remote.AddUpdatedListener([&] { ++notices; });
        remote.Apply({{"A", 1.0f}, {"B", 2.0f}});
        remote.SetFloat("B", 0.1f);
        remote.SetFloat("C", 3.0f);
        // One notice per call, not per value: Apply with two values gives one, the two SetFloat
        // calls give one each.
        EXPECT_EQ(notices, 3);
        EXPECT_EQ(remote.values(), (RemoteSettings::Values{{"A", 1.0f}, {"B", 0.1f}, {"C", 3.0f}}));
    }
    // 0.1f widened to double would print as 0.10000000149..., which contains 0.1 as well; the
    // second check rules that long form out.
    EXPECT_NE(ReadText(Cache()).find("0.1"), std::string::npos);
    EXPECT_EQ(ReadText(Cache()).find("0.100000"), std::string::npos) << ReadText(Cache());
    {
        RemoteSettings remote(Cache(), log.log);
        EXPECT_EQ(remote.values(), (RemoteSettings::Values{{"A", 1.0f}, {"B", 0.1f}, {"C", 3.0f}}));
        // Apply is a full replacement, so A and B go although only C is given; the store reopened
        // below shows that the cache lost them too.
        remote.Apply({{"C", 4.0f}});
        EXPECT_FALSE(remote.HasKey("A"));
    }
    RemoteSettings remote(Cache(), log.log);
    EXPECT_EQ(remote.values(), (RemoteSettings::Values{{"C", 4.0f}}));
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(RemoteSettingsTest, ValuesOutsideADeclaredRangeAreClampedNeverKeptAsTheyCame) {
    // A cache from before the range was known, holding what an unchecked flag once put there.
    WriteText(Cache(), R"({"REWARD_ON_SCENE_COMPLETE_SHARE": -5, "WHOLE": 2})");
    RemoteSettings remote(Cache(), log.log);
    // The store was opened before the range was declared, so loading could not know that -5 is too
    // low. SetRange has to clamp it to 0, log one error and rewrite the cache.
    remote.SetRange(kShare, 0, 1);
    EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.0f);
    ASSERT_EQ(log.Errors().size(), 1u) << log.All();
    EXPECT_NE(log.Errors()[0].find(Cache().string()), std::string::npos) << log.Errors()[0];
    EXPECT_NE(ReadText(Cache()).find(R"("REWARD_ON_SCENE_COMPLETE_SHARE": 0)"), std::string::npos)
        << ReadText(Cache());

    // One way in per case: give pushes the number through a file, a single set or Apply, and kept
    // is what must come out.
    struct Case {
        const char* name;
        float given, kept;
        std::function<void(float)> give;
    };
    const fs::path overrideFile = dir / "override.json";
    const Case cases[] = {
        {"file below", -5, 0,
         [&](float v) {
             WriteText(overrideFile, "{\"REWARD_ON_SCENE_COMPLETE_SHARE\": " + std::to_string(v) + "}");
             EXPECT_TRUE(remote.LoadOverride(overrideFile));
         }},
        {"file above", 7, 1,
         [&](float v) {
             WriteText(overrideFile, "{\"REWARD_ON_SCENE_COMPLETE_SHARE\": " + std::to_string(v) + "}");
             EXPECT_TRUE(remote.LoadOverride(overrideFile));
         }},
        {"flag above", 1.5f, 1, [&](float v) { remote.SetFloat(kShare, v); }},
        {"service below", -0.01f, 0, [&](float v) { remote.Apply({{kShare, v}}); }},
        {"inside", 0.5f, 0.5f, [&](float v) { remote.SetFloat(kShare, v); }},
        {"an end", 1, 1, [&](float v) { remote.SetFloat(kShare, v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and its log live through all cases, so the log is emptied to count this case's
        // errors alone.
        log.lines.clear();
        c.give(c.given);
        EXPECT_EQ(remote.GetFloat(kShare, 0.25f), c.kept);
        CapturedLog nextLog;
        // This store is given no range, so it shows the number in the cache itself: for 7 the file
        // must hold 1, not a 7 that is clamped on reading.
        EXPECT_EQ(RemoteSettings(Cache(), nextLog.log).GetFloat(kShare, 0.25f), c.kept) << "cached as kept";
        // Both ends belong to the range: 1 stays 1 and is no error, while 1.5 becomes 1 and costs
        // exactly one.
        if (c.given == c.kept) {
            EXPECT_TRUE(log.Errors().empty()) << log.All();
        } else {
            ASSERT_EQ(log.Errors().size(), 1u) << log.All();
            EXPECT_NE(log.Errors()[0].find("REWARD_ON_SCENE_COMPLETE_SHARE"), std::string::npos);
            EXPECT_NE(log.Errors()[0].find("clamped to"), std::string::npos) << log.Errors()[0];
        }
    }
    // A key without a range takes any finite number.
    remote.SetFloat("WHOLE", -40);
    EXPECT_EQ(remote.GetFloat("WHOLE", 0), -40.0f);
}

TEST_F(RemoteSettingsTest, NonFiniteValuesAreRefused) {
    RemoteSettings remote(Cache(), log.log);
    int notices = 0;
    remote.AddUpdatedListener([&] { ++notices; });
    remote.SetFloat(kShare, 0.5f);
    remote.SetFloat(kShare, std::numeric_limits<float>::quiet_NaN());
    // A refused value changes nothing: the 0.5 set before stays and the notice count remains 1.
    EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.5f);
    EXPECT_EQ(notices, 1);
    // Only the infinite entry is refused; B still gets in, and the replacement drops the 0.5
    // stored before.
    remote.Apply({{"A", std::numeric_limits<float>::infinity()}, {"B", 1.0f}});
    EXPECT_EQ(remote.values(), (RemoteSettings::Values{{"B", 1.0f}}));
    EXPECT_EQ(log.Errors().size(), 2u) << log.All();
    RemoteSettings reloaded(Cache(), log.log);
    EXPECT_EQ(reloaded.values(), (RemoteSettings::Values{{"B", 1.0f}}));
    // Still the two errors from NaN and infinity: the reload adds none, so neither value reached
    // the cache.
    EXPECT_EQ(log.Errors().size(), 2u) << log.All();
}

// A file that cannot be used at all, with a fragment its error must contain. Where the fragment
// stops before the column number, the exact spot is not part of the check.
struct BrokenCase {
    const char* name;
    std::string contents;
    const char* expectInError;
};

const BrokenCase kBrokenFiles[] = {
    {"truncated", R"({"REWARD_ON_SCENE_COMPLETE_SHARE": 0.)", "at line 1, column "},
    {"garbage", "share=0.5", "at line 1, column 1"},
    {"empty", "", "at line 1, column "},
    {"number out of range", R"({"REWARD_ON_SCENE_COMPLETE_SHARE": 1e400})", "out of range"},
    {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
    {"array", "[0.5]", "JSON object"},
};

TEST_F(RemoteSettingsTest, BrokenCacheGivesDefaults) {
    for (const BrokenCase& c : kBrokenFiles) {
        SCOPED_TRACE(c.name);
        CapturedLog caseLog;
        WriteText(Cache(), c.contents);
        RemoteSettings remote(Cache(), caseLog.log);
        EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.25f);
        auto errors = caseLog.Errors();
        ASSERT_EQ(errors.size(), 1u) << caseLog.All();
        EXPECT_NE(errors[0].find(Cache().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expectInError), std::string::npos) << errors[0];
        // Kept aside, so the next launch does not fail the same way and the bytes are not lost.
        const size_t kept = errors[0].find("kept it as ");
        // The phrase is 11 characters long and the kept path runs to the end of the message, so
        // text added after the path would break this read.
        ASSERT_NE(kept, std::string::npos) << errors[0];
        EXPECT_EQ(ReadText(errors[0].substr(kept + 11)), c.contents);
        EXPECT_FALSE(fs::exists(Cache()));
        // A fresh value still gets through and repairs the cache.
        remote.SetFloat(kShare, 0.5f);
        CapturedLog reloadLog;
        EXPECT_EQ(RemoteSettings(Cache(), reloadLog.log).GetFloat(kShare, 0.25f), 0.5f);
        EXPECT_TRUE(reloadLog.Errors().empty()) << reloadLog.All();
    }
}

TEST_F(RemoteSettingsTest, BrokenOverrideKeepsTheLastKnownValues) {
    const fs::path overrideFile = dir / "override.json";
    for (const BrokenCase& c : kBrokenFiles) {
        SCOPED_TRACE(c.name);
        CapturedLog caseLog;
        // From the second case on this opens the cache left by the case before, which holds a good
        // 0.5 because the broken override did not touch it.
        RemoteSettings remote(Cache(), caseLog.log);
        remote.SetFloat(kShare, 0.5f);
        int notices = 0;
        remote.AddUpdatedListener([&] { ++notices; });
        WriteText(overrideFile, c.contents);
        EXPECT_FALSE(remote.LoadOverride(overrideFile));
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.5f);
        auto errors = caseLog.Errors();
        ASSERT_FALSE(errors.empty()) << caseLog.All();
        EXPECT_NE(errors[0].find(overrideFile.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expectInError), std::string::npos) << errors[0];
        EXPECT_EQ(ReadText(overrideFile), c.contents);
    }
    CapturedLog missingLog;
    RemoteSettings remote(Cache(), missingLog.log);
    // A named override that does not exist is an error, whereas a missing cache is not.
    EXPECT_FALSE(remote.LoadOverride(dir / "no-such.json"));
    ASSERT_FALSE(missingLog.Errors().empty());
    EXPECT_NE(missingLog.Errors()[0].find("no-such.json"), std::string::npos) << missingLog.All();
}

TEST_F(RemoteSettingsTest, EntriesThatAreNotNumbersAreSkippedByName) {
    const fs::path overrideFile = dir / "override.json";
    // 1e300 is a valid double but far above the largest float, about 3.4e38, so HUGE is skipped
    // like the entries of another type.
    WriteText(overrideFile, R"({"GOOD": 0.5, "WORD": "high", "NOTHING": null, "HUGE": 1e300, "LIST": [1]})");
    RemoteSettings remote(Cache(), log.log);
    // Success means the file as a whole was usable: one of five entries gets in and the other four
    // cost an error each.
    EXPECT_TRUE(remote.LoadOverride(overrideFile));
    EXPECT_EQ(remote.values(), (RemoteSettings::Values{{"GOOD", 0.5f}}));
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 4u) << log.All();
    for (const char* key : {"\"WORD\"", "\"NOTHING\"", "\"HUGE\"", "\"LIST\""}) {
        bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(key) != std::string::npos && e.find(overrideFile.string()) != std::string::npos;
        });
        EXPECT_TRUE(named) << key << "\n" << log.All();
    }
}

TEST_F(RemoteSettingsTest, ListenersMayRemoveThemselvesAndOthersWhileNotified) {
    RemoteSettings remote(Cache(), log.log);
    std::vector<std::string> calls;
    // Declared ahead of the callbacks, which capture them by reference; both hold their ids by the
    // time SetFloat runs the first callback.
    int first = 0;
    int second = 0;
    first = remote.AddUpdatedListener([&] {
        calls.push_back("first");
        remote.RemoveUpdatedListener(first);
        remote.RemoveUpdatedListener(second);
        remote.AddUpdatedListener([&] { calls.push_back("late"); });
    });
    second = remote.AddUpdatedListener([&] { calls.push_back("second"); });
    remote.AddUpdatedListener([&] { calls.push_back("third"); });

    remote.SetFloat("A", 1);
    // The second listener is removed before its turn and must not run; the late one was added
    // during the round and has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    remote.SetFloat("A", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
}

TEST_F(RemoteSettingsTest, FailedCacheWriteStillAppliesAndAnnounces) {
    // A plain file stands where the cache's folder should be, so the cache cannot be written
    // whatever rights the user has.
    const fs::path blocked = dir / "blocked";
    WriteText(blocked, "a file, not a folder");
    const fs::path cache = blocked / "remote-settings.json";
    RemoteSettings remote(cache, log.log);
    int notices = 0;
    remote.AddUpdatedListener([&] { ++notices; });
    remote.SetFloat(kShare, 0.5f);
    EXPECT_EQ(remote.GetFloat(kShare, 0.25f), 0.5f);
    EXPECT_EQ(notices, 1);
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << log.All();
    EXPECT_NE(errors[0].find(cache.string()), std::string::npos) << errors[0];
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"blocked"});
}

}  // namespace
