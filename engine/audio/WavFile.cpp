/*
 * Converts between WAV bytes and AudioClip. Decode walks the RIFF chunks, holds on to the fmt
 * fields until the data chunk arrives, turns each sample into a float from -1 to 1 and hands them
 * to AudioClip::FromRate with the file's own rate. Read loads a whole file and passes it to
 * Decode. Write goes the other way with a fixed 44-byte header and 16-bit samples at
 * AudioClip::kSampleRate. Decoding failures come with a message in error, while Write reports only
 * true or false.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Built from single bytes, so neither alignment nor host order matters. The casts come before the
// shifts because a top byte of 0x80 or more would not fit a signed int after << 24. Callers check
// that four bytes are there.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

constexpr uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<AudioClip> WavFile::Decode(std::string_view bytes, std::string name, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The length test comes first so both comparisons stay in bounds. The size field at byte 4 is
    // not consulted; the walk below is bounded by the real length.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file (no header at byte 0)";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t pos = 12;
    // A chunk header takes eight bytes, so a shorter tail ends the walk. This also keeps left from
    // wrapping below zero.
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const uint32_t chunkSize = Le32(chunk + 4);
        const size_t body = pos + 8;
        const size_t left = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || left < 16) {
                error = "fmt chunk at byte " + std::to_string(pos) + " is too short";
                return std::nullopt;
            }
            format = Le16(data + body);
            channels = Le16(data + body + 2);
            rate = Le32(data + body + 4);
            bits = Le16(data + body + 14);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, at offset 24. If the chunk is too short for that, the code stays
            // 0xFFFE and is refused at the data chunk.
            if (format == kFormatExtensible && chunkSize >= 26 && left >= 26) format = Le16(data + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without the fmt fields the sample bytes have no known width or channel count, so the
            // order of the two chunks matters.
            if (!haveFormat) {
                error = "data chunk at byte " + std::to_string(pos) + " comes before the fmt chunk";
                return std::nullopt;
            }
            if (channels < 1 || channels > 2) {
                error = "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
                return std::nullopt;
            }
            if (rate < 1000 || rate > 384000) {
                error = "unsupported sample rate " + std::to_string(rate);
                return std::nullopt;
            }
            // These tests wait for the data chunk, so a file with an unsupported format but no
            // data reports the missing chunk instead. They also leave bits and channels nonzero
            // for the divisions below.
            const bool isFloat = format == kFormatFloat && bits == 32;
            const bool isPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!isFloat && !isPcm) {
                error = "unsupported sample format " + std::to_string(format) + " with " +
                        std::to_string(bits) + " bits";
                return std::nullopt;
            }
            if (chunkSize > left) {
                error = "data chunk at byte " + std::to_string(pos) + " is truncated (declares " +
                        std::to_string(chunkSize) + " bytes, " + std::to_string(left) + " present)";
                return std::nullopt;
            }
            const size_t bytesPerSample = bits / 8;
            // Rounds down to whole frames: 11 bytes of 16-bit stereo give 5 samples, then 2
            // frames, so 4 samples are read.
            const size_t count = chunkSize / bytesPerSample / channels * channels;
            std::vector<float> samples(count);
            const unsigned char* s = data + body;
            for (size_t i = 0; i < count; ++i, s += bytesPerSample) {
                float v = 0;
                if (isFloat) {
                    uint32_t u = Le32(s);
                    std::memcpy(&v, &u, 4);
                    // NaN would pass through the clamp unchanged. Infinities become silence here
                    // too, not full scale.
                    if (!std::isfinite(v)) v = 0;
                } else if (bits == 8) {
                    // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives
                    // about 0.992.
                    v = (static_cast<float>(s[0]) - 128.0f) / 128.0f;
                } else if (bits == 16) {
                    v = static_cast<float>(static_cast<int16_t>(Le16(s))) / 32768.0f;
                } else if (bits == 24) {
                    // The three bytes go into the top of the word so that shifting back down
                    // copies the sign: FF FF FF becomes 0xFFFFFF00, then -1.
                    int32_t x = static_cast<int32_t>(static_cast<uint32_t>(s[0]) << 8 |
                                                     static_cast<uint32_t>(s[1]) << 16 |
                                                     static_cast<uint32_t>(s[2]) << 24) >>
                                8;
                    v = static_cast<float>(x) / 8388608.0f;
                } else {
                    v = static_cast<float>(static_cast<int32_t>(Le32(s))) / 2147483648.0f;
                }
                // Only float input can lie outside the range; the integer divisors already keep
                // theirs within it.
                samples[i] = std::clamp(v, -1.0f, 1.0f);
            }
            // The first data chunk ends the walk, so whatever follows it is ignored.
            return AudioClip::FromRate(std::move(name), channels, static_cast<int>(rate), samples);
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

std::optional<AudioClip> WavFile::Read(const std::filesystem::path& file, std::string name,
                                       std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return std::nullopt;
    }
    // Decode works on a view of this string, which lives until the call returns.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, std::move(name), error);
}

bool WavFile::Write(const std::filesystem::path& file, const AudioClip& clip) {
    const auto& samples = clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own eight bytes, hence 36 of the 44 header bytes plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, AudioClip::kSampleRate);
    // Bytes per second, then bytes per frame: stereo has 4 bytes in a frame.
    Put32(out, AudioClip::kSampleRate * channels * 2u);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    // Two bytes a sample keep the data length even, so no padding byte is needed.
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed open below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace engine
