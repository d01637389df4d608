// Skeletons: parts, draw order, animations and skins, sampled once parsed.
#include <string>

#include "FuzzSupport.h"
#include "engine/anim/SkeletonData.h"

// Each input goes through the parser as text, and the result is only used if it parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto skeleton = engine::SkeletonData::ParseText(std::string(fuzz_support::Text(data, size)), "fuzz.json",
                                                    fuzz_support::QuietLog());
    if (!skeleton) return 0;
    // A duration of 2 samples times 0, 1 and 2; a duration of 0 samples time 0 three times.
    for (const auto& animation : skeleton->animations())
        for (const auto& timeline : animation.timelines)
            for (float t : {0.0f, animation.duration * 0.5f, animation.duration}) (void)timeline.Sample(t);
    return 0;
}
