// WAV files.
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Required by Decode but not looked at, since a refused file is fine.
    std::string error;
    (void)engine::WavFile::Decode(fuzz_support::Text(data, size), "Fuzz/Sound", error);
    return 0;
}
