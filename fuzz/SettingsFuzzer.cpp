// The stored settings file: any bytes load without a crash, and a broken file is set aside.
#include "FuzzSupport.h"
#include "engine/storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz_support::FreshScratchDir() / "settings.json";
    fuzz_support::WriteBytes(file, fuzz_support::Text(data, size));
    engine::Settings settings(file, fuzz_support::QuietLog());
    // A write after a load must give a file that loads again.
    settings.SetInt("FUZZ", 1);
    engine::Settings again(file, fuzz_support::QuietLog());
    if (again.GetInt("FUZZ") != 1) __builtin_trap();
    return 0;
}
