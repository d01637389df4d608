// Launch set-up on the persistent world object: this launch's reward-star draw, frame pacing and
// the first season.
#pragma once

#include "engine/core/Component.h"
#include "game/world/WorldSeason.h"

namespace game {

class ApplicationSetupScript : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    // The launch's first season: summer unless the app was asked for another (--season). One
    // per process; Global::Reset puts it back.
    static inline Season firstSeason = Season::SUMMER;

    // Draws the reward from the remote share (read once, now) and stores it.
    void OnCreate() override;
    // Vertical sync, 60 frames a second, the first season.
    void OnStart() override;
    void OnDestroy() override;

private:
    int remoteListener_ = 0;
};

}  // namespace game
