#include "game/app/SavedGameState.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "game/app/Epoch.h"
#include "game/app/StoredKeys.h"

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
    if (settings.TypeOf(StoredKeys::SAVED_GAME_STATE) != engine::Settings::Type::STRING) {
        why = "not a text value";
    } else if (SavedGame::FromJson(settings.GetString(StoredKeys::SAVED_GAME_STATE), record, &why)) {
        return record;
    }
    world().log().Error(std::string("stored \"") + StoredKeys::SAVED_GAME_STATE + "\" is " + why +
                        "; reading it as a new record");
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
    log.Info(engine::Format("Time since last reward: ", elapsed));
    if (elapsed >= kTopUpPeriodSeconds) {
        const int32_t stars = savedGame().rewardStarCount;
        log.Info(engine::Format("Stars now: ", stars));
        if (stars <= kTopUpStars - 1) {
            const int64_t give = kTopUpStars - static_cast<int64_t>(stars);
            log.Info(engine::Format("Gave stars: ", give));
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

}  // namespace game
