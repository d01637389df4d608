// Plays an animation once on an upper skeleton track and empties the track when it has played,
// so the keys it ends on do not hold the parts still over the animations below it.
#pragma once

#include <string_view>

#include "engine/core/Routine.h"

namespace engine {
class Component;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class OneShotTrack {
public:
    OneShotTrack() = delete;
    static constexpr float kMixOutSeconds = 0.15f;

    // The routine that empties the track runs on owner and ends with it.
    static void Play(engine::Component& owner, engine::SkeletonAnimation& skeleton, int track,
                     std::string_view animation);
};

}  // namespace game
