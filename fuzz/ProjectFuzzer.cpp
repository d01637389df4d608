// project.json: sorting layers, the scene list and the screen defaults.
#include "FuzzSupport.h"
#include "engine/data/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz_support::FreshScratchDir();
    fuzz_support::WriteBytes(dir / "project.json", fuzz_support::Text(data, size));
    engine::Resources resources(dir, fuzz_support::QuietLog());
    (void)resources.SortingLayerIndex("Default");
    (void)resources.SceneInBuild("HomeScene");
    return 0;
}
