/*
 * Starts a non-looping animation on a track, works out how long it takes at the current speed, and
 * leaves a routine on the owner to empty the track afterwards.
 */
#include "game/characters/OneShotTrack.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

namespace {

// The routine outlives the call to Play, so it holds its own copy of the name and a Ref that it
// checks again after the wait.
engine::Routine EmptyAfter(engine::Ref<engine::SkeletonAnimation> skeleton, int track, std::string animation,
                           float seconds) {
    co_await engine::Seconds(seconds);
    engine::SkeletonAnimation* s = skeleton.get();
    // A newer animation on the track is left alone.
    if (s && s->CurrentAnimationName(track) == animation) s->SetEmptyAnimation(track, OneShotTrack::kMixOutSeconds);
}

}  // namespace

void OneShotTrack::Play(engine::Component& owner, engine::SkeletonAnimation& skeleton, int track,
                        std::string_view animation) {
    engine::TrackEntry* entry = skeleton.SetAnimation(track, animation, false);
    if (!entry) return;
    // Both scales stretch the playing time: 1.5 seconds at a combined 0.75 take 2. A speed of 0 or
    // less falls back to the plain duration, avoiding a division by zero.
    const float speed = skeleton.timeScale * entry->timeScale;
    const float seconds = speed > 0 ? entry->duration() / speed : entry->duration();
    owner.StartRoutine(EmptyAfter(engine::Ref<engine::SkeletonAnimation>(&skeleton), track, std::string(animation),
                                  seconds));
}

}  // namespace game
