// The cached remote settings file, read at every launch.
#include "FuzzSupport.h"
#include "engine/storage/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz_support::FreshScratchDir() / "remote-settings.json";
    fuzz_support::WriteBytes(file, fuzz_support::Text(data, size));
    engine::RemoteSettings remote(file, fuzz_support::QuietLog());
    (void)remote.GetFloat("REWARD_ON_SCENE_COMPLETE_SHARE", 0.25f);
    return 0;
}
