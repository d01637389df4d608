// The main menu: counts its showings, turns on the menu music and moves on to "HomeScene" ten
// seconds after it is shown.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MainMenuScene : public engine::Component {
public:
    static constexpr float kSecondsBeforeHome = 10;
    static constexpr const char* kNextScene = "HomeScene";

    // The animated change to "HomeScene" (also bound to the play button in data).
    void OnContinueToNextScene();
    // Adds one to the stored "MAIN_MENU_SEEN_COUNT" and returns the new count.
    int GetPlaysCount();

    void OnStart() override;
};

}  // namespace game
