// Templates (object trees under content/resources): parsed, built below no parent, created, destroyed.
#include <string>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& world = fuzz_support::SharedWorld();
    std::string error;
    auto doc = engine::JsonDocument::Parse(std::string(fuzz_support::Text(data, size)), "fuzz.json", &error);
    if (!doc) return 0;
    engine::SceneBuilder builder(world, doc->sourceName());
    world.BeginBatch();
    builder.BuildTemplate(*doc, "Fuzz/Template", nullptr);
    builder.Finish();
    world.EndBatch();
    fuzz_support::ClearWorld(world);
    return 0;
}
