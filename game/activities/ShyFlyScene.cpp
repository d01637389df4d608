/*
 * Collects the hiding places' colliders once at start, then turns off collisions between them and
 * every collider of each fly. Flies or hiding places that join the scene later aren't covered.
 */
#include "game/activities/ShyFlyScene.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"

namespace game {

void ShyFlyScene::OnStart() {
    ActivitySceneWorld::SetFastClock(*this);
    IgnoreHideColliders();
}

void ShyFlyScene::IgnoreHideColliders() {
    std::vector<engine::Collider*> hideColliders;
    for (engine::Object* hide : world().FindAllWithTag(HIDE_COLLIDER_TAG)) {
        // A hiding place without a collider is logged and passed over, so the rest still take
        // effect.
        if (auto* c = hide->GetComponent<engine::Collider>())
            hideColliders.push_back(c);
        else
            world().log().Error("ShyFlyScene: hiding place \"" + hide->path() + "\" has no collider");
    }
    if (hideColliders.empty()) return;
    std::vector<engine::Collider*> flyColliders;
    for (engine::Object* fly : world().FindAllWithTag(SHY_FLY_TAG)) {
        flyColliders.clear();
        fly->GetComponents(flyColliders);
        // Each pair needs its own call: two flies with two colliders each and three hiding places
        // make 12.
        for (engine::Collider* own : flyColliders)
            for (engine::Collider* hide : hideColliders) world().physics().IgnoreCollision(*own, *hide);
    }
}

}  // namespace game
