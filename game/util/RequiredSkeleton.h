// The skeleton a behaviour animates, looked up on its own object; when there is none the first
// lookup logs "ERROR: " naming the object, and the animation steps are skipped.
#pragma once

namespace engine {
class Component;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class RequiredSkeleton {
public:
    // Null (reported once) when the owner's object has no SkeletonAnimation.
    engine::SkeletonAnimation* Get(const engine::Component& owner);

private:
    bool reported_ = false;
};

}  // namespace game
