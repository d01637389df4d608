// Scene files: parsed, every object and component built and bound, the creation steps run, and
// the scene destroyed again, as a scene load does.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::BuildFromJson(data, size, [](engine::SceneBuilder& builder, const engine::JsonDocument& doc) {
        builder.BuildScene(engine::DataNode::Root(doc));
    });
    return 0;
}
