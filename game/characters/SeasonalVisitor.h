// An animal that is away in winter or at night (the butterflies): it fades out when winter or the
// night comes, cannot be tapped while away, and fades back in with spring or the morning.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SeasonalVisitor : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1;

    bool awayInWinter = true;
    bool awayAtNight = false;
    bool isAway = false;

    void OnStart() override;
    void Update() override;

private:
    bool ShouldBeAway() const;
    void Apply(bool away, float fadeSeconds);
};

}  // namespace game
