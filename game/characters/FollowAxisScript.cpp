/*
 * Copies the followed object's x and y, as chosen, once a frame, either in Update or in LateUpdate
 * according to followAfterFrame. It keeps its own z.
 */
#include "game/characters/FollowAxisScript.h"

#include "engine/core/Object.h"

namespace game {

void FollowAxisScript::OnStart() {
    originalPositions_.clear();
    for (auto* child : object().children()) originalPositions_.emplace_back(child, child->localPosition());
}

void FollowAxisScript::Update() {
    if (!followAfterFrame) Follow();
}

void FollowAxisScript::LateUpdate() {
    if (!followAfterFrame) return;
    isAfterFramePass = true;
    Follow();
    isAfterFramePass = false;
}

void FollowAxisScript::Follow() {
    engine::Object* followed = followedTransform.get();
    if (!followed) return;
    engine::Vec3 own = object().position(), target = followed->position();
    object().SetPosition({followX ? target.x : own.x, followY ? target.y : own.y, own.z});
    if (!followWithScale) return;
    engine::Vec3 s = followed->localScale();
    // Scaling the offsets from the start keeps them from growing each frame: an offset of 3 at
    // scale 2 stays 6.
    for (auto& [child, original] : originalPositions_)
        if (auto* c = child.get())
            c->SetLocalPosition({original.x * s.x, original.y * s.y, c->localPosition().z});
}

}  // namespace game
