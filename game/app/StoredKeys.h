// Every key the game keeps in the stored settings, and the one remote setting it reads.
#pragma once

namespace game {

struct StoredKeys {
    // The SavedGame record as JSON text.
    static constexpr const char* SAVED_GAME_STATE = "SAVED_GAME_STATE";
    // Seconds since 1970 UTC of the last star top-up; absent counts as 0.
    static constexpr const char* LAST_REWARD_TIME = "LAST_REWARD_TIME";
    // Seconds since 1970 UTC of the last launch.
    static constexpr const char* LAST_OPEN_TIME = "LAST_OPEN_TIME";
    // This launch's reward-star draw, 1 or 0.
    static constexpr const char* REWARD_AFTER_SCENE = "REWARD_AFTER_SCENE";
    // The share the draw was made with (float).
    static constexpr const char* REWARD_PERCENTAGE = "REWARD_PERCENTAGE";
    static constexpr const char* MAIN_MENU_SEEN_COUNT = "MAIN_MENU_SEEN_COUNT";
    static constexpr const char* INTRO_VIDEO_WATCH_COUNT = "INTRO_VIDEO_WATCH_COUNT";
    // 1 while a grown-up has turned sound and music off (the hub's corner press), else absent or 0.
    static constexpr const char* SOUND_OFF = "SOUND_OFF";

    // Remote: the share of launches whose completions award a star.
    static constexpr const char* REWARD_ON_SCENE_COMPLETE_SHARE = "REWARD_ON_SCENE_COMPLETE_SHARE";
    static constexpr float kDefaultRewardShare = 0.25f;
};

}  // namespace game
