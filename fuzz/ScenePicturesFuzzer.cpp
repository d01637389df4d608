// The picture list of a scene file, found before the scene is built (templates and skeletons it
// names are read from the shipped resources).
#include <string>

#include "FuzzSupport.h"
#include "engine/data/DataNode.h"
#include "engine/render/ScenePictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path resources = std::filesystem::path(GROVE_CONTENT_DIR) / "resources";
    std::string error;
    auto doc = engine::JsonDocument::Parse(std::string(fuzz_support::Text(data, size)), "fuzz.json", &error);
    if (!doc) return 0;
    (void)engine::ScenePictures::Find(*doc, resources);
    return 0;
}
