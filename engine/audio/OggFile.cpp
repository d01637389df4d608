/*
 * Decodes a whole Ogg Vorbis file with libvorbisfile into interleaved float samples and hands them
 * to AudioClip::FromRate with the stream's own rate. Read opens the file, checks that it is mono
 * or stereo, then pulls blocks until the decoder reports the end. Each failure fills error and
 * returns nothing, and once the file is open each way out must pass through ov_clear, which also
 * closes it.
 */
#include "engine/audio/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

std::string VorbisError(int code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis stream";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_HOLE:
            return "gap in the data";
        case OV_EBADLINK:
            return "bad stream link";
        default:
            return "decoder error " + std::to_string(code);
    }
}

}  // namespace

std::optional<AudioClip> OggFile::Read(const std::filesystem::path& file, std::string name,
                                       std::string& error) {
    OggVorbis_File vf;
    const std::string path = file.string();
    // A failed ov_fopen leaves nothing to clear, so this return skips ov_clear.
    if (int rc = ov_fopen(path.c_str(), &vf); rc != 0) {
        error = rc == OV_FALSE ? "cannot open file" : VorbisError(rc) + " while opening";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        error = "unsupported channel count " + std::to_string(info ? info->channels : 0) +
                " (mono or stereo only)";
        ov_clear(&vf);
        return std::nullopt;
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::vector<float> samples;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // n counts frames, not single values. pcm points at the decoder's own buffers, one array
        // per channel, which hold only until the next call, so the loop below copies them out at
        // once.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a recoverable gap; keep what follows
        if (n < 0) {
            error = VorbisError(static_cast<int>(n)) + " after " + std::to_string(samples.size() / channels) +
                    " frames";
            ov_clear(&vf);
            return std::nullopt;
        }
        const vorbis_info* now = ov_info(&vf, section);
        // A chained file can switch format between links, but the samples already gathered have a
        // fixed channel layout.
        if (now && now->channels != channels) {
            error = "channel count changes inside the stream";
            ov_clear(&vf);
            return std::nullopt;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) {
                float v = pcm[c][i];
                samples.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
            }
    }
    ov_clear(&vf);
    if (samples.empty()) {
        error = "no audio in the stream";
        return std::nullopt;
    }
    return AudioClip::FromRate(std::move(name), channels, rate, samples);
}

}  // namespace engine
