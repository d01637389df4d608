/*
 * Keeps rendered clips on disk as checksummed files whose names are a hash of the description.
 * Write turns a clip into bytes with Encode and stores them where EntryFor points; Read opens that
 * same path, checks the header and file length before allocating, and then the checksum. Decode
 * applies the same tests to bytes already in memory, sharing ReadHeader and MakeClip with Read.
 * Whatever fails on the way back gives an empty result with no reason attached.
 */
#include "engine/audio/SynthCache.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
// Bump when the synthesiser's output or the entry's layout changes, so old entries are not used.
constexpr uint32_t kFormatVersion = 2;
constexpr char kMagic[4] = {'G', 'R', 'V', 'S'};
// Magic, version, channels, count, key and checksum, 36 bytes in all. ReadHeader uses the matching
// offsets 0, 4, 8, 12, 20 and 28, so a change here must be made there and in Encode too.
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 8 + 8 + 8;
// Bounds what a header can make the readers allocate: 2^28 samples of two bytes are 512 MiB. It
// also keeps count * 2 from overflowing.
constexpr uint64_t kMaxSamples = 1ull << 28;

// The state comes in as a parameter, so Key can start from a seed and Checksum can carry on from
// its own state.
uint64_t Fnv(const unsigned char* p, size_t n, uint64_t h) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The version is part of the seed, so raising it changes the file name as well as the key in the
// header.
uint64_t Key(const std::string& description) {
    return Fnv(reinterpret_cast<const unsigned char*>(description.data()), description.size(),
               1469598103934665603ull ^ kFormatVersion);
}

// Over the channels and the samples, eight bytes at a time (a few megabytes cost a millisecond,
// not five). Each step is one-to-one in the state, so any one changed byte changes the result.
uint64_t Checksum(uint64_t channels, const unsigned char* p, size_t n) {
    // Channels are mixed in because a header changed from 1 to 2 channels would still pass the
    // range tests when the count is even.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ channels;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // Copied because p need not be aligned for a 64-bit read.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        // Multiplication carries changes only towards higher bits; this folds them back into the
        // low half.
        h ^= h >> 32;
    }
    // The last 0 to 7 bytes go in singly: 20 bytes make two words and a tail of four.
    return Fnv(p + i, n - i, h);
}

// Lowest byte first whatever the host's order: 0x0102 in two bytes is written as 02 01. Get
// reverses it.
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
    // A variable that is set but empty counts as unset and falls through to the next choice.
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
    // The samples are encoded first because their checksum stands before them in the entry.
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

namespace {
struct Header {
    uint64_t channels = 0, count = 0, checksum = 0;
};

// The fixed header of an entry, checked against this version and description.
std::optional<Header> ReadHeader(const unsigned char* p, const std::string& description) {
    // Reads 36 bytes without a length test, so callers must have that many ready.
    if (std::memcmp(p, kMagic, 4) != 0) return std::nullopt;
    Header h;
    const uint64_t version = Get(p + 4, 4), key = Get(p + 20, 8);
    h.channels = Get(p + 8, 4);
    h.count = Get(p + 12, 8);
    h.checksum = Get(p + 28, 8);
    // An odd count for stereo would leave half a frame, and an empty clip is refused, so one that
    // was encoded never reads back.
    if (version != kFormatVersion || (h.channels != 1 && h.channels != 2) || h.count == 0 ||
        h.count > kMaxSamples || h.count % h.channels != 0 || key != Key(description))
        return std::nullopt;
    return h;
}

// Samples from their little-endian bytes, checked against the header's checksum.
std::optional<AudioClip> MakeClip(const Header& h, std::vector<int16_t> samples, const std::string& name) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    // Must run before any byte swap, since the checksum was taken over the bytes in file order.
    if (Checksum(h.channels, bytes, samples.size() * 2) != h.checksum) return std::nullopt;
    if constexpr (std::endian::native != std::endian::little)
        for (int16_t& s : samples)
            s = static_cast<int16_t>(Get(reinterpret_cast<const unsigned char*>(&s), 2));
    return AudioClip(name, static_cast<int>(h.channels), std::move(samples));
}
}  // namespace

std::optional<AudioClip> SynthCache::Decode(std::string_view bytes, const std::string& description,
                                            const std::string& name) {
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto header = ReadHeader(p, description);
    // The length must match exactly, so trailing bytes are refused too: four samples need 44
    // bytes. The size test above keeps the subtraction from wrapping.
    if (!header || bytes.size() - kHeaderBytes != header->count * 2) return std::nullopt;
    std::vector<int16_t> samples(header->count);
    std::memcpy(samples.data(), p + kHeaderBytes, header->count * 2);
    return MakeClip(*header, std::move(samples), name);
}

std::optional<AudioClip> SynthCache::Read(const std::string& description, const std::string& name) {
    auto file = EntryFor(description);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Straight into the clip's samples: no second copy of a few megabytes of music.
    unsigned char head[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(head), kHeaderBytes)) return std::nullopt;
    const auto header = ReadHeader(head, description);
    std::error_code ec;
    // Comparing the real size first means a cut-off file with a large count is refused before the
    // vector is allocated.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (!header || ec || size != kHeaderBytes + header->count * 2) return std::nullopt;
    std::vector<int16_t> samples(header->count);
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(header->count * 2)))
        return std::nullopt;
    return MakeClip(*header, std::move(samples), name);
}

void SynthCache::Write(const std::string& description, const AudioClip& clip) {
    auto file = EntryFor(description);
    if (file.empty()) return;
    std::string error;
    // The result and the message are dropped on purpose, as a failed write only means there is no
    // new entry to read.
    WriteFileAtomically(file, Encode(description, clip), &error);
}

}  // namespace engine
