// Collects the positions several movers ask for in one frame and applies their summed change
// once, after all per-frame work.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CompositeMovement : public engine::Component {
public:
    bool movementsApplied = false;  // a mover contributed this frame
    int compositions = 0;           // contributions this frame
    engine::Vec3 latestPosition;    // the world position applied last

    // A local position is made world by the parent's world position (translation only).
    void ApplyPosition(engine::Vec3 position, bool isLocal);
    void LateUpdate() override;

    const std::vector<engine::Vec3>& compositedPosition() const { return offsets_; }

private:
    // Each mover's change relative to where the object stood when this frame's first mover asked,
    // so movers sum instead of fighting, and a placement made from outside is kept.
    engine::Vec3 base_;
    std::vector<engine::Vec3> offsets_ = std::vector<engine::Vec3>();
};

}  // namespace game
