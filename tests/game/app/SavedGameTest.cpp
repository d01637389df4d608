// The saved record's stored form, its changes, the launch's star top-up and the epoch clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include <sys/resource.h>

#include "AppTestSupport.h"
#include "engine/storage/Settings.h"
#include "game/app/Epoch.h"
#include "game/app/SavedGame.h"
#include "game/app/SavedGameState.h"
#include "game/app/StoredKeys.h"

using namespace engine;
using game::Epoch;
using game::SavedGame;
using game::SavedGameState;
using game::StoredKeys;
using testing_support::TestWorld;

namespace {

// The present moment in epoch seconds, fixed so that a case can sit one second either side of a
// limit. Adding the offsets used here, up to 21600, still fits 32 bits.
constexpr int kNow = 1766490000;

// The whole text is compared, so the member order and the lack of spaces are part of the stored
// form. The second record takes a negative count and the largest 32-bit value through unclamped:
// the star limits belong to SavedGameState's changes, not to the record.
TEST(SavedGameTest, StoredFormIsExactlyTheThreeMembersInOrder) {
    EXPECT_EQ(SavedGame::NewRecord().ToJson(),
              R"({"rewardStarCount":3,"playedGamesCount":0,"watchedVideosCount":0})");
    EXPECT_EQ((SavedGame{-4, 2147483647, 12}).ToJson(),
              R"({"rewardStarCount":-4,"playedGamesCount":2147483647,"watchedVideosCount":12})");
}

// A member that is missing reads as 0 and is no damage, while one of the wrong type or range is
// named as damaged and still gives a value. So 4.5 rounds to 5, "1e3" gives 1000, " 3" with its
// leading space gives 0, and 99999999999 stops at INT32_MAX. Even 7.0 counts as damage, though it
// reads as exactly 7.
TEST(SavedGameTest, ReadingMatchesByNameAndReadsDamagedMembersAsTheNearestInteger) {
    struct Case {
        const char* text;
        SavedGame expected;
        std::vector<std::string> damaged;  // the members the damage names
    } cases[] = {
        {R"({"rewardStarCount":5,"playedGamesCount":2,"watchedVideosCount":1})", {5, 2, 1}, {}},
        {R"({"watchedVideosCount":1,"rewardStarCount":5})", {5, 0, 1}, {}},  // any order, one missing
        {R"({"rewardStarCount":5,"somethingElse":[1,2],"playedGamesCount":3})", {5, 3, 0}, {}},
        {R"({"rewardStarCount":-4,"watchedVideosCount":-2147483648})", {-4, 0, INT32_MIN}, {}},
        {R"({"rewardStarCount":"7"})", {7, 0, 0}, {"rewardStarCount"}},
        {R"({"rewardStarCount":"9","playedGamesCount":4.5,"watchedVideosCount":true})", {9, 5, 0},
         {"rewardStarCount", "playedGamesCount", "watchedVideosCount"}},
        {R"({"rewardStarCount":"seven","playedGamesCount":" 3","watchedVideosCount":"1e3"})", {0, 0, 1000},
         {"rewardStarCount", "playedGamesCount", "watchedVideosCount"}},
        {R"({"rewardStarCount":null,"playedGamesCount":{},"watchedVideosCount":[7]})", {0, 0, 0},
         {"rewardStarCount", "playedGamesCount", "watchedVideosCount"}},
        {R"({"rewardStarCount":99999999999,"playedGamesCount":-2147483649,"watchedVideosCount":"-1e300"})",
         {INT32_MAX, INT32_MIN, INT32_MIN},
         {"rewardStarCount", "playedGamesCount", "watchedVideosCount"}},
        {R"({"rewardStarCount":18446744073709551615,"playedGamesCount":7.0})", {INT32_MAX, 7, 0},
         {"rewardStarCount", "playedGamesCount"}},
        {R"({})", {0, 0, 0}, {}},
    };
    for (auto& c : cases) {
        // The 99s would show through if a missing member were left alone instead of being set to
        // 0.
        SavedGame out{99, 99, 99};
        // Starts non-empty to prove that the call clears it when the text is sound.
        std::string damage = "not cleared";
        EXPECT_TRUE(SavedGame::FromJson(c.text, out, nullptr, &damage)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
        if (c.damaged.empty()) {
            EXPECT_EQ(damage, "") << c.text;
        }
        // The name is looked for with its quotes, as the damage text writes it.
        for (const std::string& member : c.damaged)
            EXPECT_NE(damage.find("\"" + member + "\""), std::string::npos) << c.text << ": " << damage;
        // The reverse check: a sound member must not be mentioned. Searching without quotes makes
        // this the stricter form.
        for (const char* member : {"rewardStarCount", "playedGamesCount", "watchedVideosCount"})
            if (std::find(c.damaged.begin(), c.damaged.end(), member) == c.damaged.end()) {
                EXPECT_EQ(damage.find(member), std::string::npos) << c.text << ": " << damage;
            }
    }
}

// Valid JSON such as 17 or [1,2,3] is refused just like broken text, since only an object can hold
// the members. A refusal gives a reason and leaves the caller's record as it was, which the 1, 2,
// 3 put in beforehand shows.
TEST(SavedGameTest, TextThatIsNotAJsonObjectIsRefused) {
    for (const char* text :
         {"", "not json", "{\"rewardStarCount\":", "[1,2,3]", "17", "\"text\"", "null", "true"}) {
        SavedGame out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(SavedGame::FromJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(out, (SavedGame{1, 2, 3})) << text;
    }
}

// Truncation and flooring differ only below zero, so -1.5 must give -1 and not -2. Values outside
// the range stop at its ends: 4e9 gives INT32_MAX and -3e9 gives INT32_MIN.
TEST(EpochTest, WholeSecondsTowardZeroFromTheWorldsClockSaturatingAt32Bits) {
    struct Case {
        double utc;
        int32_t expected;
    } cases[] = {{1766490000.0, 1766490000},
                 {1766490000.999, 1766490000},
                 {0.5, 0},
                 {-1.5, -1},
                 {2147483647.9, INT32_MAX},
                 {4e9, INT32_MAX},
                 {-3e9, INT32_MIN}};
    Time time;
    for (auto& c : cases) {
        time.SetUtcNow(c.utc);
        EXPECT_EQ(Epoch::Current(time), c.expected) << c.utc;
    }
}

// Drives SavedGameState against a test world's settings and clock. The base class resets the input
// controller's process-wide state before and after each test.
struct SavedGameStateTest : app_test::AppTest {
    TestWorld tw;

    Settings& settings() { return tw->settings(); }
    // Parses the settings text directly rather than asking SavedGameState, so a test sees what was
    // really written and not a record held in memory. Text that cannot be parsed fails the test
    // here.
    SavedGame Stored() {
        SavedGame out;
        EXPECT_TRUE(SavedGame::FromJson(settings().GetString(StoredKeys::SAVED_GAME_STATE), out));
        return out;
    }
    // A launch as the start scene makes it: the creation step, then the start with the top-up.
    SavedGameState* Launch(int now) {
        // The order matters: the lines are cleared so that later checks see only this launch, and
        // the clock is set before the component exists because the top-up reads it. Adding the
        // component creates a missing record; the frame after it runs the start.
        tw.Relaunch();
        tw.ClearLines();
        tw->time().SetUtcNow(now);
        auto* state = tw->CreateObject("World")->AddComponent<SavedGameState>();
        tw.Frames(1);
        return state;
    }
};

// Once 21600 s have passed since the last reward, stars below 5 are raised to 5 and the reward
// time moves to now. With 5 or more nothing is given, yet the time still moves. With no stored
// reward time the top-up is due at once, so a first launch goes from the new record's 3 stars to 5
// and reports 2 given.
TEST_F(SavedGameStateTest, TheTopUpRules) {
    struct Case {
        const char* name;
        std::optional<SavedGame> record;
        std::optional<int> lastRewardTime;
        int expectedStars;
        int expectedLastRewardTime;
        const char* gaveLine;  // nullptr: nothing given
    } cases[] = {
        {"first launch", std::nullopt, std::nullopt, 5, kNow, "Gave stars: 2"},
        {"21599 s", SavedGame{2, 9, 1}, kNow - 21599, 2, kNow - 21599, nullptr},
        {"21600 s", SavedGame{2, 9, 1}, kNow - 21600, 5, kNow, "Gave stars: 3"},
        {"4 stars", SavedGame{4, 9, 1}, kNow - 90000, 5, kNow, "Gave stars: 1"},
        {"5 stars", SavedGame{5, 9, 1}, kNow - 90000, 5, kNow, nullptr},
        {"7 stars", SavedGame{7, 9, 1}, kNow - 90000, 7, kNow, nullptr},
        {"clock set back", SavedGame{2, 9, 1}, kNow + 5000, 2, kNow + 5000, nullptr},
        // Both only work out in 64 bits: 5 - INT32_MIN and now - INT32_MIN do not fit 32.
        {"tampered stars", SavedGame{INT32_MIN, 9, 1}, 0, 5, kNow, "Gave stars: 2147483653"},
        {"tampered time", SavedGame{1, 9, 1}, INT32_MIN, 5, kNow, "Gave stars: 4"},
    };
    for (auto& c : cases) {
        // Each case starts from emptied settings. What is seeded next has to outlast the second
        // relaunch, inside Launch, to be read as an earlier run's data.
        tw.Relaunch();
        settings().DeleteAll();
        if (c.record) settings().SetString(StoredKeys::SAVED_GAME_STATE, c.record->ToJson());
        if (c.lastRewardTime) settings().SetInt(StoredKeys::LAST_REWARD_TIME, *c.lastRewardTime);
        Launch(kNow);
        SavedGame stored = Stored();
        EXPECT_EQ(stored.rewardStarCount, c.expectedStars) << c.name;
        EXPECT_EQ(stored.playedGamesCount, c.record ? 9 : 0) << c.name << ": other members are carried";
        EXPECT_EQ(settings().GetInt(StoredKeys::LAST_REWARD_TIME, -1), c.expectedLastRewardTime) << c.name;
        // The opening time is written at every launch, also when no reward is due or the clock was
        // set back. The default of -1 tells a missing key from a stored time.
        EXPECT_EQ(settings().GetInt(StoredKeys::LAST_OPEN_TIME, -1), kNow) << c.name;
        // The bare prefix catches a gift of any size, so a case that expects none fails on
        // whatever amount is reported.
        EXPECT_EQ(tw.HasLine("Gave stars: "), c.gaveLine != nullptr) << c.name;
        if (c.gaveLine) {
            EXPECT_TRUE(tw.HasLine(c.gaveLine)) << c.name;
        }
        EXPECT_TRUE(tw.ErrorLines().empty()) << c.name;
    }
}

// The stored reward time is not pulled back to the earlier clock. At kNow - 3000 the elapsed time
// is -3000, at kNow + 21599 it is still one second short, and at kNow + 21600 the stars go from 1
// to 5.
TEST_F(SavedGameStateTest, AfterTheClockIsSetBackNothingComesUntilSixHoursPastTheStoredTime) {
    settings().SetString(StoredKeys::SAVED_GAME_STATE, SavedGame{1, 0, 0}.ToJson());
    settings().SetInt(StoredKeys::LAST_REWARD_TIME, kNow);
    Launch(kNow - 3000);
    EXPECT_TRUE(tw.HasLine("Time since last reward: -3000"));
    EXPECT_FALSE(tw.HasLine("Stars now: "));
    Launch(kNow + 21599);
    EXPECT_EQ(Stored().rewardStarCount, 1);
    // Only the opening time moves on a launch without a reward. Were the reward time to move too,
    // the next launch, one second later, would give nothing.
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_OPEN_TIME), kNow + 21599);
    Launch(kNow + 21600);
    // This line reports the count before the top-up, hence 1 while the stored record already holds
    // 5.
    EXPECT_TRUE(tw.HasLine("Stars now: 1"));
    EXPECT_EQ(Stored().rewardStarCount, 5);
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_REWARD_TIME), kNow + 21600);
}

// No frame runs in this test, so the record is written while the component is being added, before
// any start.
TEST_F(SavedGameStateTest, CreationMakesTheRecordOnlyWhenItIsMissing) {
    auto* fresh = tw->CreateObject("World")->AddComponent<SavedGameState>();
    EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE),
              R"({"rewardStarCount":3,"playedGamesCount":0,"watchedVideosCount":0})");
    EXPECT_EQ(fresh->savedGame(), (SavedGame{3, 0, 0}));

    // The odd spacing, the unknown member and the two missing ones would all be lost if creation
    // rewrote the record, so an exact match proves it was left alone.
    const std::string kept = R"({"rewardStarCount":7, "extra":1})";
    settings().SetString(StoredKeys::SAVED_GAME_STATE, kept);
    tw->CreateObject("Another")->AddComponent<SavedGameState>();
    EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE), kept);
}

// Sums are limited to 0 through 20 after being worked out without overflow: INT32_MAX plus
// INT32_MAX gives 20, and INT32_MIN less INT32_MAX gives 0. A stored count already out of range is
// brought back in by the next change.
TEST_F(SavedGameStateTest, ChangesKeepStarsBetweenZeroAndTwentyAndWriteTheWholeRecord) {
    auto* state = tw->CreateObject("World")->AddComponent<SavedGameState>();
    struct Case {
        int stars;
        void (SavedGameState::*op)(int);
        int count;
        int expected;
    } cases[] = {{20, &SavedGameState::AddStars, 1, 20},
                 {18, &SavedGameState::AddStars, 3, 20},
                 {4, &SavedGameState::AddStars, 1, 5},
                 {0, &SavedGameState::DeductStars, 1, 0},
                 {5, &SavedGameState::DeductStars, 2, 3},
                 {1, &SavedGameState::DeductStars, 4, 0},
                 {INT32_MAX, &SavedGameState::AddStars, INT32_MAX, 20},
                 {INT32_MIN, &SavedGameState::DeductStars, INT32_MAX, 0}};
    for (auto& c : cases) {
        // Seeded out of order, with an unknown member and one missing, through the settings and
        // behind the component's back. Each change must therefore read the stored text anew, then
        // write the three members in order and drop the unknown one.
        settings().SetString(StoredKeys::SAVED_GAME_STATE, R"({"playedGamesCount":6,"rewardStarCount":)" +
                                                               std::to_string(c.stars) + R"(,"x":1})");
        (state->*c.op)(c.count);
        EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE),
                  R"({"rewardStarCount":)" + std::to_string(c.expected) +
                      R"(,"playedGamesCount":6,"watchedVideosCount":0})")
            << c.stars << " " << c.count;
    }
    // Continues from the last case, which left 0 stars and 6 games.
    state->IncrementGameCount();
    EXPECT_EQ(state->savedGame(), (SavedGame{0, 7, 0}));
    state->SaveGame({1, 2, 3});
    EXPECT_EQ(Stored(), (SavedGame{1, 2, 3}));
}

// A record that cannot be read counts as a new one with 3 stars, but its text is first copied to a
// file of its own. The texts include a number too large for a double and 100000 open brackets,
// which a parser must refuse without exhausting the stack.
TEST_F(SavedGameStateTest, ABrokenRecordReadsAsANewOneAndTheNextChangeWritesAWholeRecord) {
    auto* state = tw->CreateObject("World")->AddComponent<SavedGameState>();
    const std::string texts[] = {"not json",
                                 "[1,2,3]",
                                 "17",
                                 "",
                                 "{\"rewardStarCount\":",
                                 "{\"rewardStarCount\": 1e400}",
                                 std::string(100000, '[')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 30));
        settings().SetString(StoredKeys::SAVED_GAME_STATE, text);
        tw.ClearLines();
        EXPECT_EQ(state->savedGame(), SavedGame::NewRecord());
        EXPECT_EQ(state->savedGame(), SavedGame::NewRecord());  // read again: kept once
        // One error for each of the two reads. Both name the same file, so the second read makes
        // no further copy.
        ASSERT_EQ(tw.ErrorLines().size(), 2u);
        const std::string line = tw.ErrorLines()[0];
        EXPECT_NE(line.find("SAVED_GAME_STATE"), std::string::npos);
        // The message must stay short even when the damaged text is 100000 characters long.
        EXPECT_LT(line.size(), 600u);
        // The damaged text is kept beside the settings before a new record can be written over it.
        const size_t at = line.find("kept its text as "), end = line.find(" and reading it as a new record");
        ASSERT_TRUE(at != std::string::npos && end != std::string::npos) << line;
        // The path is cut out of the message: 17 is the length of "kept its text as ", and the
        // path runs up to the words that follow it. Rewording the message breaks this test.
        const std::filesystem::path kept = line.substr(at + 17, end - at - 17);
        EXPECT_EQ(kept.parent_path(), settings().file().parent_path());
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        EXPECT_EQ(tw.ErrorLines()[1], line);
        // Counts from the new record, so 3 stars become 4.
        state->AddStars(1);
        EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE),
                  R"({"rewardStarCount":4,"playedGamesCount":0,"watchedVideosCount":0})");
    }
    // A value of another type under the key counts as broken too.
    settings().SetInt(StoredKeys::SAVED_GAME_STATE, 5);
    tw.ClearLines();
    EXPECT_EQ(state->savedGame(), SavedGame::NewRecord());
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
}

// With no reward time stored, the replacement record's 3 stars are topped up to 5 in the same
// launch.
TEST_F(SavedGameStateTest, ALaunchOverABrokenRecordTopsUpAFreshOne) {
    settings().SetString(StoredKeys::SAVED_GAME_STATE, "{{{");
    Launch(kNow);
    EXPECT_FALSE(tw.ErrorLines().empty());
    EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE),
              R"({"rewardStarCount":5,"playedGamesCount":0,"watchedVideosCount":0})");
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_REWARD_TIME), kNow);
}

// The kept copies of the record beside the settings file, oldest name first.
std::vector<std::filesystem::path> KeptRecords(const std::filesystem::path& settingsFile) {
    std::vector<std::filesystem::path> kept;
    // A copy is named after the settings file with this suffix, so the prefix leaves out the
    // settings file itself and anything else in the folder.
    const std::string prefix = settingsFile.filename().string() + ".SAVED_GAME_STATE.broken-";
    for (const auto& entry : std::filesystem::directory_iterator(settingsFile.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) kept.push_back(entry.path());
    // Directory iteration has no set order.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Read as binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SavedGameStateTest, AMemberOfTheWrongTypeOrRangeIsDamageKeptAsideAndReadAsTheNearestValue) {
    struct Case {
        const char* text;
        SavedGame expected;  // after the launch's top-up
    } cases[] = {
        {R"({"rewardStarCount":"7","playedGamesCount":2,"watchedVideosCount":1})", {7, 2, 1}},
        {R"({"rewardStarCount":99999999999,"playedGamesCount":2})", {INT32_MAX, 2, 0}},
        {R"({"rewardStarCount":2.6,"playedGamesCount":"x"})", {5, 0, 0}},  // 3 stars: topped up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tw.Relaunch();
        settings().DeleteAll();
        settings().SetString(StoredKeys::SAVED_GAME_STATE, c.text);
        // Copies left by an earlier case would upset the count of one below.
        for (const auto& old : KeptRecords(settings().file())) std::filesystem::remove(old);
        Launch(kNow);
        EXPECT_EQ(Stored(), c.expected);
        ASSERT_FALSE(tw.ErrorLines().empty());
        EXPECT_NE(tw.ErrorLines()[0].find("not a 32-bit integer"), std::string::npos) << tw.ErrorLines()[0];
        const auto kept = KeptRecords(settings().file());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadAll(kept[0]), c.text);
        // Written back whole and sound, so the next launch reads it without a word.
        Launch(kNow + 60);
        EXPECT_EQ(Stored(), c.expected);
        EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    }
}

// No room for a file larger than `bytes` while it lives (a full disk, as the writes see it).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails with EFBIG instead
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without special rights. The limit holds for the whole process, so
        // keep its scope short.
        rlimit limit{bytes, before_.rlim_max};
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The limit is lifted before the old handler returns; the other way round, a write in between
    // could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// If the damaged text cannot be copied, it is the only one there is, so changes stay in memory
// until a copy succeeds. The test goes through a run without room, a relaunch, a change once there
// is room, and a damaged value of another type.
TEST_F(SavedGameStateTest, ADamagedRecordThatCannotBeKeptIsNotWrittenOverThatRun) {
    // Too big to be copied under the limit; the settings rewritten with a small record would fit.
    const std::string damaged = "{\"rewardStarCount\":9," + std::string(6000, '#');
    settings().SetString(StoredKeys::SAVED_GAME_STATE, damaged);
    // Puts the damaged text on disk while there is still room, so that the relaunch below has it
    // to read.
    settings().Flush();
    auto* state = tw->CreateObject("World")->AddComponent<SavedGameState>();
    {
        FileSizeLimit full(2000);
        ASSERT_TRUE(full.ok());
        tw.ClearLines();
        EXPECT_EQ(state->savedGame(), SavedGame::NewRecord());
        ASSERT_FALSE(tw.ErrorLines().empty());
        EXPECT_NE(tw.ErrorLines()[0].find("not written over this run"), std::string::npos) << tw.ErrorLines()[0];
        // The run goes on with the record in memory; the damaged text stays where it is.
        state->AddStars(2);
        state->IncrementGameCount();
        // New record plus this run's changes: 3 + 2 stars and one game, though none of it is
        // stored.
        EXPECT_EQ(state->savedGame(), (SavedGame{5, 1, 0}));
        // Even an explicit flush must not carry the run's record into the settings.
        settings().Flush();
        EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE), damaged);
        EXPECT_TRUE(KeptRecords(settings().file()).empty());
    }
    // Reads the settings again from disk, showing that the file too still holds the damaged text.
    tw.Relaunch();
    EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE), damaged);

    // With room again, the first change keeps the text and then saves the run's record.
    {
        FileSizeLimit full(2000);
        // A new run starts from 3 stars again and reaches 4 in memory only. The game counted in
        // the earlier run was never stored and is gone.
        state = tw->CreateObject("World")->AddComponent<SavedGameState>();
        state->AddStars(1);
    }
    // The limit has ended, so this change can make the copy and then store 4 + 1 = 5 stars,
    // including the star added while nothing could be saved.
    state->AddStars(1);
    EXPECT_EQ(Stored(), (SavedGame{5, 0, 0}));
    const auto kept = KeptRecords(settings().file());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadAll(kept[0]), damaged);

    // A number under the key is damage too, however small its text.
    settings().SetInt(StoredKeys::SAVED_GAME_STATE, 5);
    settings().Flush();
    // At zero bytes not even a one-character copy fits. The limit lasts to the end of the test.
    FileSizeLimit nothing(0);
    state->AddStars(1);
    // The number 5 is not taken for a star count: the record starts anew at 3 and the change makes
    // it 4.
    EXPECT_EQ(state->savedGame(), (SavedGame{4, 0, 0}));
    // The type is checked as well as the value, since a record written here would have turned the
    // entry into a string.
    EXPECT_EQ(settings().TypeOf(StoredKeys::SAVED_GAME_STATE), Settings::Type::INT);
    EXPECT_EQ(settings().GetInt(StoredKeys::SAVED_GAME_STATE), 5);
}

}  // namespace
