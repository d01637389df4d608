#include "engine/audio/SynthCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
// Bump when the synthesiser's output or the entry's layout changes, so old entries are not used.
constexpr uint32_t kFormatVersion = 2;
constexpr char kMagic[4] = {'G', 'R', 'V', 'S'};
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 8 + 8 + 8;
constexpr uint64_t kMaxSamples = 1ull << 28;

uint64_t Fnv(const unsigned char* p, size_t n, uint64_t h) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Key(const std::string& description) {
    return Fnv(reinterpret_cast<const unsigned char*>(description.data()), description.size(),
               1469598103934665603ull ^ kFormatVersion);
}

// Over the channels and the samples, eight bytes at a time (a few megabytes cost a millisecond,
// not five). Each step is one-to-one in the state, so any one changed byte changes the result.
uint64_t Checksum(uint64_t channels, const unsigned char* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ channels;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    return Fnv(p + i, n - i, h);
}

void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t Get(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}
}  // namespace

std::filesystem::path SynthCache::Folder() {
    if (const char* dir = std::getenv("GROVE_CACHE_DIR"); dir && *dir) return std::filesystem::path(dir) / "synth";
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "grove" / "synth";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "grove" / "synth";
    return {};
}

std::filesystem::path SynthCache::EntryFor(const std::string& description) {
    auto folder = Folder();
    if (folder.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.s16", static_cast<unsigned long long>(Key(description)));
    return folder / name;
}

std::string SynthCache::Encode(const std::string& description, const AudioClip& clip) {
    const auto& samples = clip.samples();
    std::string body;
    body.reserve(samples.size() * 2);
    for (int16_t s : samples) Put(body, static_cast<uint16_t>(s), 2);
    std::string out(kMagic, 4);
    Put(out, kFormatVersion, 4);
    Put(out, static_cast<uint32_t>(clip.channels()), 4);
    Put(out, samples.size(), 8);
    Put(out, Key(description), 8);
    const auto* bodyBytes = reinterpret_cast<const unsigned char*>(body.data());
    Put(out, Checksum(static_cast<uint64_t>(clip.channels()), bodyBytes, body.size()), 8);
    return out + body;
}

std::optional<AudioClip> SynthCache::Decode(std::string_view bytes, const std::string& description,
                                            const std::string& name) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint64_t version = Get(p + 4, 4), channels = Get(p + 8, 4), count = Get(p + 12, 8);
    const uint64_t key = Get(p + 20, 8), checksum = Get(p + 28, 8);
    if (version != kFormatVersion || (channels != 1 && channels != 2) || count == 0 || count > kMaxSamples ||
        count % channels != 0 || key != Key(description))
        return std::nullopt;
    const unsigned char* body = p + kHeaderBytes;
    if (bytes.size() - kHeaderBytes != count * 2 || Checksum(channels, body, count * 2) != checksum)
        return std::nullopt;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(Get(body + 2 * i, 2));
    return AudioClip(name, static_cast<int>(channels), std::move(samples));
}

std::optional<AudioClip> SynthCache::Read(const std::string& description, const std::string& name) {
    auto file = EntryFor(description);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, description, name);
}

void SynthCache::Write(const std::string& description, const AudioClip& clip) {
    auto file = EntryFor(description);
    if (file.empty()) return;
    std::string error;
    WriteFileAtomically(file, Encode(description, clip), &error);
}

}  // namespace engine
