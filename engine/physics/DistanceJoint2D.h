// Keeps the anchors a fixed distance apart, or at most that far with maxDistanceOnly (a rope).
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
public:
    // The ends are the two anchors as given: connectedAnchor is not worked out by default.
    DistanceJoint2D() { autoConfigureConnectedAnchor = false; }

    float distance = 1;
    bool autoConfigureDistance = true;  // take the distance the anchors have when joined
    bool maxDistanceOnly = false;

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void Apply(b2Joint& joint) override;
    bool BuildSettingsChanged() const override { return autoConfigureDistance != builtAutoDistance_; }
    void KeepBuilt() override { builtAutoDistance_ = autoConfigureDistance; }

private:
    bool builtAutoDistance_ = true;
};

}  // namespace engine
