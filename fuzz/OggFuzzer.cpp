// Ogg Vorbis files, read from a file as the app does.
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/OggFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz_support::FreshScratchDir() / "sound.ogg";
    fuzz_support::WriteBytes(file, fuzz_support::Text(data, size));
    std::string error;
    (void)engine::OggFile::Read(file, "Fuzz/Sound", error);
    return 0;
}
