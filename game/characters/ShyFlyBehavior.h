// The shy fly: it sits behind a prop until the child finds it, then flees along a long winding
// path; a tap while it flees catches it, and after a heart it flies out of the scene, to come back
// unseen and hide again under a free prop (the scene needs its flies). A tap on the caught fly
// opens its heart menu: pressed, the heart befriends it, and then it wanders.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/input/ITouchable.h"

namespace game {

class ShyFlyBehavior : public engine::Component, public ITouchable, public CharacterMenuScript::Listener {
public:
    enum class State : int32_t { HIDING = 0, RUNNING_AWAY = 1, CATCHED = 2, IDLE = 3 };
    enum class Skin : int32_t { BLACK = 0, BLUE = 1, RED = 2, GREEN = 3 };
    static constexpr int ESCAPE_POINTS = 15;
    static constexpr float ESCAPE_SECONDS = 30;
    static constexpr float IDLE_LOVE_SECONDS = 3;
    static constexpr float CAUGHT_LOVE_SECONDS = 5;
    static constexpr float LEAVE_SPEED = 6;
    // How far beyond the scene's upper right corner a caught fly goes.
    static constexpr float LEAVE_MARGIN = 10;
    // Props a fly that left can hide under again.
    static constexpr const char* HIDE_SPOT_TAG = "ShyFlyHideCollider";

    engine::Ref<engine::Object> flyAwayBounds;
    engine::Template menuTemplate;
    engine::Ref<engine::Object> moodIndicator;
    State state = State::IDLE;
    engine::RoutineHandle flyRoutine;

    void RunAway();
    void OnCatched();
    // Hides the fly under a free prop of the scene; false when every one is taken.
    bool HideAgain();
    void OnButtonPressed(CharacterMenuScript::Button button) override;

    // The escape path from a point: five joined quadratic curves through random points of the
    // bounds (every third point repeats the one before, so the curves join).
    static std::vector<engine::Vec2> EscapePath(engine::Vec2 from, engine::Vec2 min, engine::Vec2 max,
                                                engine::World& world);

    void OnStart() override;
    // A fleeing fly that the child picks up, or that lands in the cage, is caught: its escape
    // flight would fight the finger and the cage. A befriended fly stops wandering for the same
    // reason while held or caged.
    void Update() override;
    void OnTouchDown() override;
    void OnTouchUp(bool countsAsTap) override;

private:
    void ShowMood(int sprite, float seconds);
    bool IsCaged() const;
    bool IsHeldOrCaged() const;
    void StopEscape();
    engine::Routine Flee(std::vector<engine::Vec2> path, float seconds);

    engine::Ref<CharacterMenuScript> menu_;
    int64_t lastTapFrame_ = -1;
    bool befriended_ = false;
    bool caughtAtTouchDown_ = false;  // its heart was pressed: it wanders while free
};

}  // namespace game
