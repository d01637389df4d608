#include "game/props/LargeRedAppleScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/util/TimeUtil.h"

namespace game {

void LargeRedAppleScript::AddCrunch(engine::Vec2 point) {
    if (crunchCoolDown) return;
    crunchCoolDown = true;
    if (auto* sound = crunchSound.get()) sound->Play();
    if (crunchMaskTemplate.valid()) {
        const float z = object().position().z;
        world().Instantiate(crunchMaskTemplate, engine::Vec3{point.x, point.y, z}, &object());
    }
    crunches += 1;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity(kHopVelocity);
    if (crunches < maxCrunches) {
        const engine::Vec3 s = object().localScale();
        engine::Tween::Scale(object(), engine::Vec2{s.x * kBiteScale, s.y * kBiteScale}, kShrinkSeconds);
        TimeUtil::AfterSeconds(*this, kCoolDownSeconds, [this] { crunchCoolDown = false; });
        return;
    }
    // The last bite: only the shrink to nothing, so no smaller-but-whole tween can end after it
    // and leave the apple standing. The cooldown stays on: no more bites. Once shrunk the apple
    // goes, so its collider cannot stay behind as an unseen wall in the worm's way.
    if (auto* sound = disappearSound.get()) sound->Play();
    engine::Tween::Scale(object(), engine::Vec2{0, 0}, kShrinkSeconds).DestroyOnComplete();
}

}  // namespace game
