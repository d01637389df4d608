/*
 * Turns the hands to the world time each frame and changes the clock's speed on touch. Touching
 * down starts a hold, during which Update raises the speed; lifting or cancelling ends it through
 * OnTouchEnded, and a tap then adds a short burst that a timer ends. Without a WorldTime the hands
 * stay put.
 */
#include "game/world/ClockObjectScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/input/CameraPanController.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"
#include "game/world/WorldTime.h"

namespace game {

void ClockObjectScript::OnStart() {
    if (!worldTime) worldTime = FindService<WorldTime>(world());
}

void ClockObjectScript::Update() {
    // The hands draw over the face.
    if (auto* face = GetComponent<engine::SpriteRenderer>()) {
        // Copied every frame, so the hands follow any change in the face's order.
        for (engine::Object* hand : {hourHand.get(), minuteHand.get()})
            if (auto* sprite = hand ? hand->GetComponent<engine::SpriteRenderer>() : nullptr)
                sprite->sortingOrder = face->sortingOrder + 2;
    }
    WorldTime* time = worldTime.get();
    if (!time) return;
    if (clockSpeedUpEnabled) {
        // With the default values, 1 s of holding gives 1000 + 700 = 1700, and the cap of 3000 is
        // reached after about 2.9 s.
        const float held = static_cast<float>(world().time().time()) - clockSpeedUpStartTime;
        time->SetClockSpeed(
            std::clamp(minimumClockSpeedUp + held * clockSpeedUpAcceleration, 0.0f, maximumClockSpeedUp));
    }
    OnTimeUpdated(time->GetTime());
}

void ClockObjectScript::OnTimeUpdated(const Clock& clock) {
    // At 03:30 p is 3.5 / 24, so the hour hand has turned 105 degrees (from 90 to -15) and the
    // minute hand 1260, which is three and a half turns.
    const double p = clock.GetDayProgress();
    // Two turns a day for the hour hand, one an hour for the minute hand, both clockwise.
    if (engine::Object* hand = hourHand.get())
        hand->SetLocalRotation(hourStartRotationZ - static_cast<float>(720.0 * p));
    if (engine::Object* hand = minuteHand.get())
        hand->SetLocalRotation(minuteStartRotationZ - static_cast<float>(8640.0 * p));
    gameTime = clock;
}

void ClockObjectScript::OnTouchDown() {
    if (!manualSpeedUpAllowed) return;
    WorldTime* time = worldTime.get();
    if (!time) return;
    time->SetClockSpeed(minimumClockSpeedUp);
    clockSpeedUpEnabled = true;
    clockSpeedUpStartTime = static_cast<float>(world().time().time());
    if (auto* winding = GetComponent<engine::AudioSource>()) winding->Play();
}

void ClockObjectScript::OnTouchStationary() {
    // A finger held on the clock never pans the view, whether it winds or not.
    if (engine::Camera* camera = engine::Camera::main(world()))
        if (auto* pan = camera->GetComponent<CameraPanController>()) pan->SetCameraPanningEnabledAll(false);
}

void ClockObjectScript::OnTouchUp(bool countsAsTap) {
    if (!manualSpeedUpAllowed) return;
    // Must come before the tap speed is set: it clears the hold flag, or Update would overwrite
    // that speed on the next frame, and it resets the speed itself.
    OnTouchEnded();
    if (!countsAsTap) return;
    WorldTime* time = worldTime.get();
    if (!time) return;
    // A speed of 4000 held for 0.9 s moves the clock on by about 3600 s, one hour.
    time->SetClockSpeed(TAP_CLOCK_SPEED);
    engine::Ref<WorldTime> clock(time);
    TimeUtil::AfterSeconds(*this, TAP_SECONDS, [clock] {
        if (WorldTime* t = clock.get()) t->NormalizeClockSpeed();
    });
    if (auto* sound = tapSound.get()) sound->Play();
}

void ClockObjectScript::OnTouchEnded() {
    if (!manualSpeedUpAllowed) return;
    clockSpeedUpEnabled = false;
    if (WorldTime* time = worldTime.get()) time->NormalizeClockSpeed();
    if (auto* winding = GetComponent<engine::AudioSource>()) winding->Stop();
}

}  // namespace game
