/*
 * Rate-limits the horn by world time. A tap refused within the second leaves the stamp alone, so
 * it doesn't prolong the wait.
 */
#include "game/activities/TruckHorn.h"

#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"

namespace game {

void TruckHorn::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    const double now = world().time().time();
    if (now - lastToot_ < kCooldownSeconds) return;
    lastToot_ = now;
    if (auto* source = horn.get()) source->Play();
}

}  // namespace game
