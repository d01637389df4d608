#include "engine/audio/SynthCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
// Bump when the synthesiser's output changes, so old renders are not reused.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[4] = {'G', 'R', 'V', 'S'};

uint64_t Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull ^ kFormatVersion;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::filesystem::path EntryFor(const std::string& description) {
    auto folder = SynthCache::Folder();
    if (folder.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.f32", static_cast<unsigned long long>(Hash(description)));
    return folder / name;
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

std::optional<AudioClip> SynthCache::Read(const std::string& description, const std::string& name) {
    auto file = EntryFor(description);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    char magic[4];
    uint32_t channels = 0;
    uint64_t count = 0;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&channels), sizeof channels);
    in.read(reinterpret_cast<char*>(&count), sizeof count);
    if (!in || std::memcmp(magic, kMagic, 4) != 0 || (channels != 1 && channels != 2) || count > (1ull << 28))
        return std::nullopt;
    std::vector<float> samples(count);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * sizeof(float)));
    if (!in || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return AudioClip(name, static_cast<int>(channels), std::move(samples));
}

void SynthCache::Write(const std::string& description, const AudioClip& clip) {
    auto file = EntryFor(description);
    if (file.empty()) return;
    std::string data(kMagic, 4);
    uint32_t channels = static_cast<uint32_t>(clip.channels());
    uint64_t count = clip.samples().size();
    data.append(reinterpret_cast<const char*>(&channels), sizeof channels);
    data.append(reinterpret_cast<const char*>(&count), sizeof count);
    data.append(reinterpret_cast<const char*>(clip.samples().data()), count * sizeof(float));
    std::string error;
    WriteFileAtomically(file, data, &error);
}

}  // namespace engine
