// A light ISkeletonAnimation for objects (and tests) without a skeleton file: remembers what each
// track plays and gives "reaction_" animations a short scale punch so a tap is seen.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "game/world/ISkeletonAnimation.h"

namespace game {

class PlaceholderSkeletonAnimation : public engine::Component, public ISkeletonAnimation {
public:
    float reactionPunch = 0.15f;  // scale gain of a reaction
    float reactionSeconds = 0.4f;

    struct TrackEntry {
        std::string name;
        bool loop = false;
        std::string queued;  // what AddAnimation put after it
        int plays = 0;       // SetAnimation calls on this track
    };

    void SetAnimation(int track, const std::string& name, bool loop) override;
    void AddAnimation(int track, const std::string& name, bool loop, float delay) override;
    void OnCreate() override;

    const std::map<int, TrackEntry>& tracks() const { return tracks_; }
    // "" when the track plays nothing.
    std::string Current(int track) const;

private:
    std::map<int, TrackEntry> tracks_;
    engine::Vec3 baseScale_{1, 1, 1};
};

}  // namespace game
