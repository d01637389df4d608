// A real SkeletonAnimation for tests, made from an in-memory skeleton with one bare part and the
// named animations (each `duration` seconds, keying nothing), so behaviours can be watched
// through CurrentAnimationName without skeleton files.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {
class Object;
class SkeletonAnimation;
}  // namespace engine

namespace testing_support {

engine::SkeletonAnimation* AddTestSkeleton(engine::Object& object, std::initializer_list<std::string> animations,
                                           float duration = 1);

}  // namespace testing_support
