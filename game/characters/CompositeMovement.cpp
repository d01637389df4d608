/*
 * ApplyPosition stores each request as an offset from the position held at the frame's first
 * request, and LateUpdate adds the offsets to that base, moves the object and resets.
 */
#include "game/characters/CompositeMovement.h"

#include "engine/core/Object.h"

namespace game {

void CompositeMovement::ApplyPosition(engine::Vec3 position, bool isLocal) {
    if (isLocal)
        if (auto* parent = object().parent()) position = position + parent->position();
    if (!movementsApplied) {
        base_ = object().position();
        if (offsets_.capacity() < 10) offsets_.reserve(10);
    }
    // With the base at x 10, requests for 12 and 9 store +2 and -1, and the object ends at 11.
    offsets_.push_back(position - base_);
    movementsApplied = true;
    ++compositions;
}

void CompositeMovement::LateUpdate() {
    if (!movementsApplied) return;
    engine::Vec3 p = base_;
    for (const auto& o : offsets_) p = p + o;
    object().SetPosition(p);
    latestPosition = p;
    offsets_.clear();
    movementsApplied = false;
    compositions = 0;
}

}  // namespace game
