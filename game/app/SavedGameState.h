// The saved record and the launch's star top-up. Holds nothing itself: every read goes to the
// stored settings and every change is written back at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/app/SavedGame.h"

namespace game {

class SavedGameState : public engine::Component {
public:
    static constexpr int kMaxStars = 20;
    static constexpr int kTopUpStars = 5;
    static constexpr int64_t kTopUpPeriodSeconds = 6 * 60 * 60;

    // The stored record. A damaged one logs "ERROR: " and its text is first kept beside the
    // settings file (named in the line), since the next change writes a whole record over it: one
    // that is not a JSON object reads as a new record {3, 0, 0}, one with members that are not
    // 32-bit integers as the nearest record (see SavedGame::FromJson).
    // When the text cannot be kept (a full disk), it is not written over in this run: the run
    // goes on with the record in memory, and each change tries again to keep the text first.
    SavedGame savedGame() const;
    void SaveGame(const SavedGame& savedGame);
    // Stars stay between 0 and 20.
    void AddStars(int count);
    void DeductStars(int count);
    void IncrementGameCount();
    // Tops the stars up to 5 when six hours have passed since the last top-up; records the launch.
    void CheckAndHandleLastOpenedTime();

    // Creates the record on the first launch.
    void OnCreate() override;
    void OnStart() override;

private:
    void AddStars64(int64_t count);
    // Keeps the damaged text beside the settings once (repeated reads keep one copy); false when
    // it could not be kept and the stored text must stay as it is.
    bool KeepDamaged(const std::string& text) const;
    mutable std::string keptDamaged_;
    mutable std::string keptWhere_;
    mutable bool keptOk_ = false;
    mutable std::string keepError_;
    // The run's record while the damaged text under the key could be neither kept nor written over.
    mutable std::optional<SavedGame> unsaved_;
    mutable std::string unsavedOver_;  // the damaged text it stands in for
};

}  // namespace game
