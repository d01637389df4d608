// The mood bubble: a speech bubble above a character or prop that shows one icon at a time,
// pops in and out, bobs its icon, and passes touches on to its owner.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/Mood.h"
#include "game/input/ITouchable.h"

namespace game {

class MoodIndicatorScript : public engine::Component, public ITouchable {
public:
    enum class State : int32_t { GONE = 0, VISIBLE = 1, APPEARING = 2, DISAPPEARING = 3 };

    static constexpr const char* kIconChildName = "IconSprite";
    static constexpr float kSwapSeconds = 0.6f;  // a shown icon pops out before the next shows

    std::string sprite;  // the icon last requested ("" for none)
    engine::Ref<engine::Object> iconObject;
    float iconObjectY = 0;
    // Receives the touches on the bubble; when empty they go to the owner (the parent's ITouchable).
    engine::Ref<ITouchable> delegateTouchable;
    State state = State::GONE;
    float initialScale = 1;

    void SetSprite(Mood::SpriteType moodSprite, float duration);
    void SetNumberSprite(int number, float duration);
    // Shows the icon (after the shown one popped out); a duration above 0 hides the bubble that
    // many seconds after this call. An empty icon only hides.
    void SetSprite(const std::string& icon, float duration);
    void AppearAnimated();
    void DisappearAnimated();

    void OnTouchDown() override;
    void OnTouchStationary() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override;

    void OnCreate() override;
    void Update() override;

private:
    ITouchable* TouchTarget() const;
    engine::Routine ShowAfter(float seconds, std::string icon);
    engine::Routine HideAfter(float seconds);
};

}  // namespace game
