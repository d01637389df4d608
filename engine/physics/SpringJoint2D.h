// A spring between the anchors, pulling them towards `distance` apart. Frequency 0 makes it stiff.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class SpringJoint2D : public Joint2D {
public:
    // The ends are the two anchors as given: connectedAnchor is not worked out by default.
    SpringJoint2D() { autoConfigureConnectedAnchor = false; }

    float distance = 1;
    bool autoConfigureDistance = true;
    float frequency = 1;  // Hz
    float dampingRatio = 0;

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void Apply(b2Joint& joint) override;
    bool BuildSettingsChanged() const override { return autoConfigureDistance != builtAutoDistance_; }
    void KeepBuilt() override { builtAutoDistance_ = autoConfigureDistance; }

private:
    bool builtAutoDistance_ = true;
};

}  // namespace engine
