/*
 * Writes the skeleton as JSON text and puts it through the real parser, whose messages go to the
 * log of the object's world.
 */
#include "TestSkeleton.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/world/World.h"

namespace testing_support {

engine::SkeletonAnimation* AddTestSkeleton(engine::Object& object, std::initializer_list<std::string> animations,
                                           float duration) {
    std::string json = R"({"parts": [{"name": "root"}], "animations": {)";
    bool first = true;
    for (const auto& name : animations) {
        if (!first) json += ",";
        first = false;
        // The name is not escaped, so it must hold no quotes or backslashes.
        json += "\"" + name + "\": {\"duration\": " + std::to_string(duration) + "}";
    }
    json += "}}";
    auto* anim = object.AddComponent<engine::SkeletonAnimation>();
    anim->SetSkeletonData(engine::SkeletonData::ParseText(json, "TestSkeleton.json", object.world().log()));
    return anim;
}

}  // namespace testing_support
