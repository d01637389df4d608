// Entries of the synthesiser's disk cache: read as they lie, and a whole entry made from the
// input with one byte changed (which must never be taken for the entry).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/audio/SynthCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string description = "{\"type\": \"tone\", \"duration\": 1}";
    (void)engine::SynthCache::Decode(fuzz_support::Text(data, size), description, "Fuzz/Music");
    if (size < 4) return 0;
    std::vector<int16_t> samples;
    for (size_t i = 2; i + 1 < size; i += 2)
        samples.push_back(static_cast<int16_t>(data[i] | data[i + 1] << 8));
    const engine::AudioClip clip("Fuzz/Music", 1 + data[0] % 2, std::move(samples));
    if (clip.frames() == 0) return 0;
    std::string entry = engine::SynthCache::Encode(description, clip);
    auto back = engine::SynthCache::Decode(entry, description, "Fuzz/Music");
    if (!back || back->samples() != clip.samples() || back->channels() != clip.channels()) std::abort();
    const size_t at = (static_cast<size_t>(data[1]) * 7919u + size) % entry.size();
    entry[at] = static_cast<char>(entry[at] ^ (1 + data[1] % 255));
    if (engine::SynthCache::Decode(entry, description, "Fuzz/Music")) std::abort();
    return 0;
}
