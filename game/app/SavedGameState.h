// The saved record and the launch's star top-up. Holds nothing itself: every read goes to the
// stored settings and every change is written back at once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/app/SavedGame.h"

namespace game {

class SavedGameState : public engine::Component {
public:
    static constexpr int kMaxStars = 20;
    static constexpr int kTopUpStars = 5;
    static constexpr int64_t kTopUpPeriodSeconds = 6 * 60 * 60;

    // The stored record. One that is not a JSON object logs "ERROR: " and reads as a new record
    // {3, 0, 0}; its text is first kept beside the settings file (named in the line), since the
    // next change writes a whole record over it.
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
    // The damaged text already kept aside, so repeated reads keep one copy.
    mutable std::string keptDamaged_;
    mutable std::string keptWhere_;
};

// The first active one in the World (the persistent object's), or null.
SavedGameState* FindSavedGameState(engine::World& world);

}  // namespace game
