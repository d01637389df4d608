/*
 * Records for each track the animation last set and the one queued behind it, without playing
 * either; the visible effect is the scale punch given to reactions.
 */
#include "game/world/PlaceholderSkeletonAnimation.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/World.h"

namespace game {

void PlaceholderSkeletonAnimation::OnCreate() {
    baseScale_ = object().localScale();
}

void PlaceholderSkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto& t = tracks_[track];
    t.name = name;
    t.loop = loop;
    t.queued.clear();
    ++t.plays;
    if (name.rfind("reaction_", 0) == 0 && reactionSeconds > 0) {
        // Going back to the scale recorded at creation keeps a tap in mid-punch from building on
        // an enlarged one; from scale 1 the default punch aims at 1.15.
        engine::Vec3 s = baseScale_;
        object().SetLocalScale(s);
        engine::Tween::Scale(object(), s * (1 + reactionPunch), reactionSeconds).SetEase(engine::Ease::PUNCH);
    }
}

void PlaceholderSkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    (void)loop;
    (void)delay;
    tracks_[track].queued = name;
}

std::string PlaceholderSkeletonAnimation::Current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? std::string() : it->second.name;
}

}  // namespace game
