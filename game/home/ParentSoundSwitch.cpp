/*
 * Switches the stored sound choice when two or more fingers stay in the top-left corner of the
 * screen for the full hold time. The raw touch callbacks keep the record of the fingers, and
 * Update does the timing and the switching. OnStart applies the stored choice first.
 */
#include "game/home/ParentSoundSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/SoundChoice.h"

namespace game {

void ParentSoundSwitch::OnStart() { SoundChoice::ApplyStored(world()); }

bool ParentSoundSwitch::IsInCorner(engine::Vec2 screen) const {
    const float h = static_cast<float>(world().screenHeight());
    const float side = h * kCornerShare;
    // Here y grows upwards: on a screen 1000 pixels high the square covers x 0 to 200 and y 800 to
    // 1000.
    return screen.x >= 0 && screen.x <= side && screen.y <= h && screen.y >= h - side;
}

void ParentSoundSwitch::OnRawTouchBegan(int touchId, engine::Vec2 position) {
    if (IsInCorner(position)) inCorner_[touchId] = true;
}

void ParentSoundSwitch::OnRawTouchMoved(int touchId, engine::Vec2 position) {
    // A finger that slides out of the corner spoils the press.
    auto it = inCorner_.find(touchId);
    if (it != inCorner_.end() && !IsInCorner(position)) it->second = false;
}

void ParentSoundSwitch::OnRawTouchEnded(int touchId, engine::Vec2) { Release(touchId); }
void ParentSoundSwitch::OnRawTouchCanceled(int touchId) { Release(touchId); }

void ParentSoundSwitch::Release(int touchId) {
    inCorner_.erase(touchId);
    if (inCorner_.empty()) switchedThisPress_ = false;
}

void ParentSoundSwitch::Update() {
    int holding = 0;
    for (const auto& [id, stillIn] : inCorner_) holding += stillIn ? 1 : 0;
    // A finger that slid out stays in the map as false until it lifts, so it blocks the hold even
    // while two others are still in place.
    const bool allIn = holding == static_cast<int>(inCorner_.size());
    const double now = world().time().unscaledTime();
    if (holding < 2 || !allIn || switchedThisPress_) {
        heldSince_ = -1;
        return;
    }
    if (heldSince_ < 0) heldSince_ = now;
    if (now - heldSince_ < kHoldSeconds) return;
    switchedThisPress_ = true;
    heldSince_ = -1;
    const bool off = !SoundChoice::IsSoundOff(world());
    SoundChoice::SetSoundOff(world(), off);
    world().log().Info(off ? "Sound and music off (a grown-up's press in the corner)"
                           : "Sound and music on (a grown-up's press in the corner)");
    if (!off)
        if (engine::AudioSource* s = soundOnSound.get()) s->Play();
}

}  // namespace game
