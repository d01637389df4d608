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
#include "game/util/FindService.h"

namespace game {

namespace {
int32_t ClampToInt32(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}
}  // namespace

SavedGame SavedGameState::savedGame() const {
    engine::Settings& settings = world().settings();
    if (!settings.HasKey(StoredKeys::SAVED_GAME_STATE)) return SavedGame::NewRecord();
    SavedGame record;
    std::string why;
    std::string text;
    switch (settings.TypeOf(StoredKeys::SAVED_GAME_STATE)) {
        case engine::Settings::Type::STRING:
            text = settings.GetString(StoredKeys::SAVED_GAME_STATE);
            if (SavedGame::FromJson(text, record, &why)) return record;
            break;
        case engine::Settings::Type::INT:
            text = std::to_string(settings.GetInt(StoredKeys::SAVED_GAME_STATE));
            why = "not a text value";
            break;
        default:
            text = engine::Format(settings.GetFloat(StoredKeys::SAVED_GAME_STATE));
            why = "not a text value";
            break;
    }
    // The next change writes a new record over the damaged one: keep its text first.
    if (keptWhere_.empty() || keptDamaged_ != text) {
        keptDamaged_ = text;
        std::string error;
        std::filesystem::path kept;
        if (!settings.file().empty())
            kept = engine::KeepBrokenText(settings.file(), StoredKeys::SAVED_GAME_STATE, text, &error);
        else
            error = "the settings are kept in memory only";
        keptWhere_ =
            kept.empty() ? "its text could not be kept (" + error + ")" : "kept its text as " + kept.string();
    }
    world().log().Error(engine::Format("stored \"", StoredKeys::SAVED_GAME_STATE, "\" is ", why, "; ", keptWhere_,
                                       " and reading it as a new record"));
    return SavedGame::NewRecord();
}

void SavedGameState::SaveGame(const SavedGame& savedGame) {
    world().settings().SetString(StoredKeys::SAVED_GAME_STATE, savedGame.ToJson());
}

void SavedGameState::AddStars(int count) {
    AddStars64(count);
}

void SavedGameState::AddStars64(int64_t count) {
    SavedGame record = savedGame();
    // 64 bits: a tampered count near the limits must not wrap round.
    record.rewardStarCount = ClampToInt32(static_cast<int64_t>(record.rewardStarCount) + count,
                                          std::numeric_limits<int32_t>::min(), kMaxStars);
    SaveGame(record);
}

void SavedGameState::DeductStars(int count) {
    SavedGame record = savedGame();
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
        settings.SetInt(StoredKeys::LAST_REWARD_TIME, now);
    }
    settings.SetInt(StoredKeys::LAST_OPEN_TIME, now);
}

void SavedGameState::OnCreate() {
    if (!world().settings().HasKey(StoredKeys::SAVED_GAME_STATE)) SaveGame(SavedGame::NewRecord());
}

void SavedGameState::OnStart() {
    CheckAndHandleLastOpenedTime();
}

SavedGameState* FindSavedGameState(engine::World& world) {
    return FindService<SavedGameState>(world);
}

}  // namespace game
