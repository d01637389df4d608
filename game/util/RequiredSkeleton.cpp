/*
 * Searches the owner's components anew on each Get, so a skeleton added later is found. The one
 * thing remembered, per instance, is that a miss was logged, so callers must check for null each
 * time.
 */
#include "game/util/RequiredSkeleton.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/world/World.h"

namespace game {

engine::SkeletonAnimation* RequiredSkeleton::Get(const engine::Component& owner) {
    auto* skeleton = owner.GetComponent<engine::SkeletonAnimation>();
    if (!skeleton && !reported_) {
        reported_ = true;
        std::string type = owner.typeName().empty() ? "a behaviour" : owner.typeName();
        owner.world().log().Error(type + " on \"" + owner.object().path() +
                                  "\" has no skeleton to animate; its animations are skipped");
    }
    return skeleton;
}

}  // namespace game
