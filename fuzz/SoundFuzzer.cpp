// Sound descriptions rendered into clips.
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Receives the failure text, which is dropped: a refused description is an ordinary result
    // here.
    std::string error;
    (void)engine::Synth::Render(fuzz_support::Text(data, size), "Fuzz/Sound", error);
    return 0;
}
