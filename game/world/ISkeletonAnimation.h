// The few calls the world's animated objects make on a skeletal animation: named animations
// set or queued on numbered tracks. Kept small so the engine's skeleton player can stand behind it.
#pragma once

#include <string>

namespace game {

class ISkeletonAnimation {
public:
    virtual ~ISkeletonAnimation() = default;
    // Replaces what the track plays now.
    virtual void SetAnimation(int track, const std::string& name, bool loop) = 0;
    // Plays after the track's current animation ends, plus delay seconds.
    virtual void AddAnimation(int track, const std::string& name, bool loop, float delay) = 0;
};

}  // namespace game
