// An animal that is away in winter (the butterflies): it fades out when winter comes, cannot be
// tapped while away, and fades back in with spring.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SeasonalVisitor : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1;

    bool awayInWinter = true;
    bool isAway = false;

    void OnStart() override;
    void Update() override;

private:
    bool ShouldBeAway() const;
    void Apply(bool away, float fadeSeconds);
};

}  // namespace game
