// Headless scripts of timed actions and probes.
#include <string>

#include "FuzzSupport.h"
#include "engine/app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)engine::ParseScript(std::string(fuzz_support::Text(data, size)), "fuzz.json", error);
    return 0;
}
