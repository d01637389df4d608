// Video clips (timed pictures described in JSON).
#include <string>

#include "FuzzSupport.h"
#include "engine/data/DataNode.h"
#include "engine/media/VideoClip.h"

// Feeds arbitrary bytes through the JSON parser and the clip parser, then samples each element's
// alpha and scale at 0, 0.5, 1 and the clip's duration; rejected input simply returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto doc = engine::JsonDocument::Parse(std::string(fuzz_support::Text(data, size)), "fuzz.json", &error);
    if (!doc) return 0;
    auto clip = engine::VideoClip::Parse(engine::DataNode::Root(*doc), "fuzz.json", error);
    if (clip)
        for (const auto& element : clip->elements)
            for (float t : {0.0f, 0.5f, 1.0f, clip->duration})
                (void)element.AlphaAt(t), (void)element.ScaleAt(t);
    return 0;
}
