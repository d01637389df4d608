/*
 * Keeps the saved record in the settings: a change to a counter reads the record, alters it in 64
 * bits, clamps it and writes the whole record back. Damaged stored text is copied to a side file
 * before anything replaces it. While that copy fails, changes go to a record in memory, which
 * reads return for as long as the same damaged text is stored. Creation writes a new record if
 * there is none, and the start step then does the star top-up on it.
 */
#include "game/app/SavedGameState.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/Epoch.h"
#include "game/app/StoredKeys.h"

namespace game {

namespace {
// Callers pass limits that fit in 32 bits, so the cast loses nothing.
int32_t ClampToInt32(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// The value under the key as text; false when it is not text (a number stored there).
bool StoredText(const engine::Settings& settings, std::string& text) {
    switch (settings.TypeOf(StoredKeys::SAVED_GAME_STATE)) {
        case engine::Settings::Type::STRING:
            text = settings.GetString(StoredKeys::SAVED_GAME_STATE);
            return true;
        case engine::Settings::Type::INT:
            text = std::to_string(settings.GetInt(StoredKeys::SAVED_GAME_STATE));
            return false;
        default:
            text = engine::Format(settings.GetFloat(StoredKeys::SAVED_GAME_STATE));
            return false;
    }
}
}  // namespace

// Remembers the last text and its outcome: a text already kept is not copied again, while one that
// failed is tried again on the next call. It also leaves keptWhere_ worded for the log lines of
// savedGame() and SaveGame().
bool SavedGameState::KeepDamaged(const std::string& text) const {
    if (!keptWhere_.empty() && keptDamaged_ == text && keptOk_) return true;
    engine::Settings& settings = world().settings();
    keptDamaged_ = text;
    std::string error;
    std::filesystem::path kept;
    if (settings.file().empty()) {
        // Nothing on disk to lose: the settings live in memory only.
        keptWhere_ = "its text could not be kept (the settings are kept in memory only)";
        keptOk_ = true;
        return true;
    }
    kept = engine::KeepBrokenText(settings.file(), StoredKeys::SAVED_GAME_STATE, text, &error);
    keptOk_ = !kept.empty();
    keepError_ = error;
    keptWhere_ = keptOk_ ? "kept its text as " + kept.string()
                         : "its text could not be kept (" + error + "), so it is not written over this run,";
    return keptOk_;
}

SavedGame SavedGameState::savedGame() const {
    engine::Settings& settings = world().settings();
    if (!settings.HasKey(StoredKeys::SAVED_GAME_STATE)) return SavedGame::NewRecord();
    std::string text;
    const bool isText = StoredText(settings, text);
    // The memory record stands in only for the exact text it was made from. If something else has
    // been stored under the key since, the record is out of date and is dropped below.
    if (unsaved_ && text == unsavedOver_) return *unsaved_;
    unsaved_.reset();
    SavedGame record = SavedGame::NewRecord();
    std::string why = "not a text value";
    std::string readAs = "a new record";
    if (isText) {
        SavedGame read;
        std::string damage;
        if (SavedGame::FromJson(text, read, &why, &damage)) {
            if (damage.empty()) return read;
            why = damage;
            record = read;
            readAs = record.ToJson();
        }
    }
    // The next change writes a whole record over the damaged one: keep its text first.
    if (!KeepDamaged(text)) {
        // Later reads return this record early, so the error below is not logged again on each
        // read, and SaveGame() updates it instead of the settings.
        unsaved_ = record;
        unsavedOver_ = text;
    }
    world().log().Error(engine::Format("stored \"", StoredKeys::SAVED_GAME_STATE, "\" is ", why, "; ", keptWhere_,
                                       " and reading it as ", readAs));
    return record;
}

// Expects savedGame() to have been called before a change: that read is what finds damaged text
// and sets unsaved_, on which the protection here depends.
void SavedGameState::SaveGame(const SavedGame& savedGame) {
    engine::Settings& settings = world().settings();
    if (unsaved_) {
        std::string text;
        if (settings.HasKey(StoredKeys::SAVED_GAME_STATE)) StoredText(settings, text);
        // If the key is gone or holds another text, there is nothing left to protect and the
        // record is written straight away.
        const bool stillThere = settings.HasKey(StoredKeys::SAVED_GAME_STATE) && text == unsavedOver_;
        // Room may have been made since: keep the damaged text now, then write as usual.
        if (stillThere && !KeepDamaged(unsavedOver_)) {
            unsaved_ = savedGame;
            world().log().Error(engine::Format("stored \"", StoredKeys::SAVED_GAME_STATE,
                                               "\" not saved: the damaged text there could still not be kept (",
                                               keepError_, ")"));
            return;
        }
        if (stillThere) world().log().Info("SavedGameState: " + keptWhere_ + "; saving the record again");
        unsaved_.reset();
    }
    settings.SetString(StoredKeys::SAVED_GAME_STATE, savedGame.ToJson());
}

void SavedGameState::AddStars(int count) {
    AddStars64(count);
}

// Takes 64 bits for the sake of the top-up: a stored count of -2147483648 needs 2147483653 stars
// to reach 5, more than an int holds. At the upper end, 18 + 5 is stored as 20.
void SavedGameState::AddStars64(int64_t count) {
    SavedGame record = savedGame();
    // 64 bits: a tampered count near the limits must not wrap round.
    record.rewardStarCount = ClampToInt32(static_cast<int64_t>(record.rewardStarCount) + count,
                                          std::numeric_limits<int32_t>::min(), kMaxStars);
    SaveGame(record);
}

void SavedGameState::DeductStars(int count) {
    SavedGame record = savedGame();
    // Taking 3 from 2 leaves 0, not -1. The upper limit is not kMaxStars here, so a stored count
    // above 20 is only lowered by the deduction.
    record.rewardStarCount = ClampToInt32(static_cast<int64_t>(record.rewardStarCount) - count, 0,
                                          std::numeric_limits<int32_t>::max());
    SaveGame(record);
}

void SavedGameState::IncrementGameCount() {
    SavedGame record = savedGame();
    record.playedGamesCount =
        ClampToInt32(static_cast<int64_t>(record.playedGamesCount) + 1, std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max());
    SaveGame(record);
}

void SavedGameState::CheckAndHandleLastOpenedTime() {
    engine::Settings& settings = world().settings();
    engine::Log& log = world().log();
    const int32_t now = Epoch::Current(world());
    // With no reward time stored, last is 0 and elapsed is the whole clock value, which passes the
    // six-hour test. A first launch therefore goes from 3 stars to 5. A clock set back makes
    // elapsed negative, and no top-up happens until it has passed the stored time by six hours.
    const int64_t last = settings.GetInt(StoredKeys::LAST_REWARD_TIME, 0);
    const int64_t elapsed = static_cast<int64_t>(now) - last;
    // No reward time yet: the elapsed figure would be the seconds since the epoch.
    if (settings.HasKey(StoredKeys::LAST_REWARD_TIME))
        log.Debug(engine::Format("Time since last reward: ", elapsed));
    else
        log.Debug("Time since last reward: first launch");
    if (elapsed >= kTopUpPeriodSeconds) {
        const int32_t stars = savedGame().rewardStarCount;
        log.Debug(engine::Format("Stars now: ", stars));
        if (stars <= kTopUpStars - 1) {
            const int64_t give = kTopUpStars - static_cast<int64_t>(stars);
            log.Debug(engine::Format("Gave stars: ", give));
            AddStars64(give);
        }
        // Restarts the period even when no stars were given: with 8 stars after seven hours, the
        // next chance is six hours from now.
        settings.SetInt(StoredKeys::LAST_REWARD_TIME, now);
    }
    settings.SetInt(StoredKeys::LAST_OPEN_TIME, now);
}

void SavedGameState::OnCreate() {
    // Tests only whether the key exists, so damaged text is left for savedGame() to deal with.
    if (!world().settings().HasKey(StoredKeys::SAVED_GAME_STATE)) SaveGame(SavedGame::NewRecord());
}

void SavedGameState::OnStart() {
    CheckAndHandleLastOpenedTime();
}

}  // namespace game
