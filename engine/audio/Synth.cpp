/*
 * Turns a JSON description of a sound into a mono AudioClip. Synth::Render parses the text and
 * calls RenderAny, which picks a renderer by "type", gets back a float buffer at kRate and applies
 * "peak" and "volume" to it. A mix calls RenderAny again for each layer, within a depth limit. For
 * a melody, ParseNotes turns text into timed notes and RenderNote adds each one into a shared
 * buffer. Bad input throws SynthError carrying the path to the key, and Render turns that into
 * error text. Noise is seeded, so repeated renders match.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/data/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSeconds = 120;
// The outermost sound is at depth 0, so a sound at depth 8 still renders and one at depth 9 fails.
constexpr int kMaxDepth = 8;

// Errors inside rendering unwind to Render(), which turns them into the error text.
struct SynthError {
    std::string message;
};

// where is the path of the object being read and is empty at the top level. [[noreturn]] lets
// callers such as ParseWave end without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SynthError{where.empty() ? what : where + ": " + what};
}

// Builds paths such as layers[1].envelope.attack, so an error points at the exact key.
std::string Key(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// xorshift32: small, fast and the same everywhere (std distributions differ between libraries).
class Noise {
public:
    // xorshift never leaves a zero state, which would give a constant -1, so seed 0 is replaced.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, and dividing by half of that maps it onto -1 to 1,
        // with the top value landing on 1.
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }

private:
    uint32_t state_;
};

// Rejects misspelt keys instead of silently ignoring them. j has to be an object, since key()
// throws on other types; the callers check that first.
void CheckKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    static constexpr const char* kCommon[] = {"type", "volume", "peak", "seed"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        bool ok =
            std::any_of(std::begin(kCommon), std::end(kCommon), [&](const char* a) { return k == a; }) ||
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; });
        if (!ok) Fail(Key(where, k), "unknown key");
    }
}

// Returns def untested when the key is absent, so the range binds only values that were written.
// lo and hi themselves are allowed.
double Number(const json& j, const char* key, double def, double lo, double hi, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) Fail(Key(where, key), "expected a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(Key(where, key),
             "value " + it->dump() + " is outside " + json(lo).dump() + " to " + json(hi).dump());
    return v;
}

double Required(const json& j, const char* key, double lo, double hi, const std::string& where) {
    if (!j.contains(key)) Fail(Key(where, key), "missing");
    return Number(j, key, 0, lo, hi, where);
}

// Takes a number in Hz or a note name: 440 and "A4" give the same result. The 20 to 20000 limit is
// for numbers only; names follow NoteFrequency's own range, which goes down to about 8 Hz. Either
// way the result is above zero, which the exponential sweeps need for their ratio and power.
double Frequency(const json& j, const char* key, double def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (it->is_string()) {
        auto f = Synth::NoteFrequency(it->get<std::string>());
        if (!f) Fail(Key(where, key), "unknown note " + it->dump());
        return *f;
    }
    return Number(j, key, def, 20, 20000, where);
}

std::string Text(const json& j, const char* key, const std::string& def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_string()) Fail(Key(where, key), "expected a string");
    return it->get<std::string>();
}

size_t Samples(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kRate));
}

// --- oscillators ----------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Square, Saw, Noise };

Wave ParseWave(const std::string& s, const std::string& where) {
    if (s == "sine") return Wave::Sine;
    if (s == "triangle") return Wave::Triangle;
    if (s == "square") return Wave::Square;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    Fail(where, "unknown wave \"" + s + "\"");
}

// Smooths the jumps of square and saw waves so high notes do not alias into harsh tones.
double PolyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt its step per sample. Only samples within one step of the wrap
    // are corrected: the result climbs from 0 to 1 before the jump and from -1 to 0 after it, so
    // the corrected wave passes through the middle instead of leaping.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Keeps a phase in 0..1 and returns the sample before advancing, so the pitch may change on every
// call without a jump in the wave. The noise generator is borrowed and must outlive the
// oscillator.
class Oscillator {
public:
    Oscillator(Wave wave, Noise& noise) : wave_(wave), noise_(noise) {}
    double Next(double frequency) {
        // The cap of half a cycle per sample also means phase_ stays below 1.5, so subtracting 1
        // once is enough to wrap it.
        const double dt = std::min(frequency / kRate, 0.5);
        double v = 0;
        switch (wave_) {
            case Wave::Sine:
                v = std::sin(2 * kPi * phase_);
                break;
            case Wave::Triangle:
                v = 1 - 4 * std::fabs(phase_ - 0.5);
                break;
            case Wave::Square: {
                // The square has two jumps: up at phase 0 and down at 0.5. Shifting the phase by
                // half a cycle lets the same correction serve the second, with its sign turned.
                double p2 = phase_ + 0.5;
                if (p2 >= 1) p2 -= 1;
                v = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(p2, dt);
                v *= 0.7;  // as loud to the ear as the sine at the same volume, roughly
                break;
            }
            case Wave::Saw:
                v = (2 * phase_ - 1 - PolyBlep(phase_, dt)) * 0.7;
                break;
            case Wave::Noise:
                v = noise_.Next();
                break;
        }
        phase_ += dt;
        if (phase_ >= 1) phase_ -= 1;
        return v;
    }

private:
    Wave wave_;
    Noise& noise_;
    double phase_ = 0;
};

// Two one-pole stages: a gentle 12 dB per octave roll-off.
class Lowpass {
public:
    double Next(double x, double cutoff) {
        // Worked out per sample because the cutoff may sweep. At 1000 Hz a is about 0.133, so each
        // stage covers 13 percent of the gap to its input every sample.
        const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
        y1_ += a * (x - y1_);
        y2_ += a * (y1_ - y2_);
        return y2_;
    }

private:
    double y1_ = 0, y2_ = 0;
};

// Times are in seconds and sustain is a level from 0 to 1. The defaults give a plain sound a short
// fade at each end so it does not click.
struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02;

    // Level at time t of a sound that lasts duration seconds (the release ends at duration).
    double At(double t, double duration) const {
        double a = attack, d = decay, r = release;
        const double total = a + d + r;
        // Stages that do not fit shrink together. The defaults add up to 0.025 s, so for a sound
        // of 0.01 s k is 0.4, the attack takes 0.002 s and the release 0.008 s.
        if (total > duration && total > 0) {
            const double k = duration / total;
            a *= k;
            d *= k;
            r *= k;
        }
        double level;
        // Strict comparisons keep out division by zero: a branch that divides by a or d is reached
        // only when that stage has some length.
        if (t < a)
            level = t / a;
        else if (t < a + d)
            level = 1 - (1 - sustain) * (t - a) / d;
        else
            level = sustain;
        const double releaseStart = duration - r;
        if (t > releaseStart && r > 0) level *= std::max(0.0, (duration - t) / r);
        return level;
    }
};

Envelope ParseEnvelope(const json& j, const char* key, Envelope def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    const std::string w = Key(where, key);
    if (!it->is_object()) Fail(w, "expected an object");
    CheckKeys(*it, w, {"attack", "decay", "sustain", "release"});
    def.attack = Number(*it, "attack", def.attack, 0, kMaxSeconds, w);
    def.decay = Number(*it, "decay", def.decay, 0, kMaxSeconds, w);
    def.sustain = Number(*it, "sustain", def.sustain, 0, 1, w);
    def.release = Number(*it, "release", def.release, 0, kMaxSeconds, w);
    return def;
}

// --- the sound types ------------------------------------------------------------------------

std::vector<float> RenderAny(const json& j, const std::string& where, int depth);

std::vector<float> RenderToneOrChirp(const json& j, const std::string& where, bool chirp) {
    if (chirp)
        CheckKeys(j, where, {"wave", "from", "to", "curve", "duration", "envelope", "lowpass", "vibrato"});
    else
        CheckKeys(j, where, {"wave", "frequency", "note", "duration", "envelope", "lowpass", "vibrato"});
    Noise noise(static_cast<uint32_t>(Number(j, "seed", 1, 0, 4294967295.0, where)));
    Oscillator osc(ParseWave(Text(j, "wave", "sine", where), Key(where, "wave")), noise);
    const double duration = Required(j, "duration", 0.001, kMaxSeconds, where);
    double from, to;
    bool exponential = true;
    if (chirp) {
        from = Frequency(j, "from", 440, where);
        to = Frequency(j, "to", 880, where);
        const std::string curve = Text(j, "curve", "exponential", where);
        if (curve == "linear")
            exponential = false;
        else if (curve != "exponential")
            Fail(Key(where, "curve"), "expected \"exponential\" or \"linear\"");
    } else {
        if (j.contains("frequency") && j.contains("note"))
            Fail(where, "give \"frequency\" or \"note\", not both");
        from = to =
            j.contains("note") ? Frequency(j, "note", 440, where) : Frequency(j, "frequency", 440, where);
    }
    const Envelope env = ParseEnvelope(j, "envelope", {}, where);

    bool filtered = false;
    double cutFrom = 0, cutTo = 0;
    if (auto it = j.find("lowpass"); it != j.end()) {
        filtered = true;
        const std::string w = Key(where, "lowpass");
        if (it->is_object()) {
            CheckKeys(*it, w, {"from", "to"});
            cutFrom = Frequency(*it, "from", 1000, w);
            cutTo = Frequency(*it, "to", cutFrom, w);
        } else {
            cutFrom = cutTo = Frequency(j, "lowpass", 1000, where);
        }
    }
    double vibRate = 0, vibDepth = 0;
    if (auto it = j.find("vibrato"); it != j.end()) {
        const std::string w = Key(where, "vibrato");
        if (!it->is_object()) Fail(w, "expected an object");
        CheckKeys(*it, w, {"rate", "depth"});
        vibRate = Number(*it, "rate", 5, 0, 50, w);
        vibDepth = Number(*it, "depth", 0.01, 0, 0.5, w);
    }

    const size_t n = Samples(duration);
    std::vector<float> out(n);
    Lowpass lp;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / duration;
        // u goes from 0 to just under 1. Halfway from 440 to 880 the exponential curve is at 622
        // Hz, an even step in pitch, while the linear one is at 660.
        double f = exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
        // Depth is a fraction of the pitch: 0.01 swings 440 Hz by 4.4 Hz either way.
        if (vibDepth > 0) f *= 1 + vibDepth * std::sin(2 * kPi * vibRate * t);
        double x = osc.Next(f);
        // The cutoff sweeps exponentially whatever "curve" says. The envelope comes after the
        // filter, so the filter's lag cannot leave sound past the release.
        if (filtered) x = lp.Next(x, cutFrom * std::pow(cutTo / cutFrom, u));
        out[i] = static_cast<float>(x * env.At(t, duration));
    }
    return out;
}

std::vector<float> RenderPop(const json& j, const std::string& where) {
    CheckKeys(j, where, {"from", "to", "duration", "click"});
    Noise noise(static_cast<uint32_t>(Number(j, "seed", 1, 0, 4294967295.0, where)));
    const double from = Frequency(j, "from", 400, where);
    const double to = Frequency(j, "to", 1200, where);
    const double duration = Number(j, "duration", 0.09, 0.005, 2, where);
    const double click = Number(j, "click", 0.3, 0, 1, where);
    const size_t n = Samples(duration);
    std::vector<float> out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / duration;
        const double f = from * std::pow(to / from, std::sqrt(u));  // quick rise, like a bursting bubble
        // Adding up the phase keeps the wave continuous while f changes; sin(2 * pi * f * t) with
        // a moving f would bend the pitch wrongly.
        phase += f / kRate;
        const double attack = std::min(1.0, t / 0.002);
        // The 2 ms attack starts the body from silence and (1 - u) brings it to zero at the end,
        // where exp(-5) alone would leave 0.7 percent.
        const double body = attack * std::exp(-5 * u) * (1 - u);
        const double tick = click * std::exp(-t / 0.0015) * noise.Next();
        out[i] = static_cast<float>(body * std::sin(2 * kPi * phase) + tick);
    }
    return out;
}

std::vector<float> RenderBounce(const json& j, const std::string& where) {
    CheckKeys(j, where, {"frequency", "note", "count", "gap", "damping", "wave"});
    Noise noise(static_cast<uint32_t>(Number(j, "seed", 1, 0, 4294967295.0, where)));
    const double freq =
        j.contains("note") ? Frequency(j, "note", 300, where) : Frequency(j, "frequency", 300, where);
    const int count = static_cast<int>(Number(j, "count", 4, 1, 32, where));
    const double gap = Number(j, "gap", 0.2, 0.01, 5, where);
    const double damping = Number(j, "damping", 0.65, 0.05, 1, where);
    const Wave wave = ParseWave(Text(j, "wave", "sine", where), Key(where, "wave"));
    constexpr double kHit = 0.12;  // each thump: a quick drop in pitch that fades out

    std::vector<double> starts;
    std::vector<double> levels;
    double t0 = 0, g = gap, level = 1;
    // Both the gap and the level shrink by damping each time. With the defaults the hits start at
    // 0, 0.2, 0.33 and about 0.41 s, at levels 1, 0.65, 0.42 and 0.27.
    for (int k = 0; k < count; ++k) {
        starts.push_back(t0);
        levels.push_back(level);
        t0 += g;
        g *= damping;
        level *= damping;
    }
    const size_t n = Samples(starts.back() + kHit);
    std::vector<float> out(n);
    for (size_t k = 0; k < starts.size(); ++k) {
        Oscillator osc(wave, noise);
        const size_t s0 = Samples(starts[k]);
        const size_t len = Samples(kHit);
        // Later, smaller bounces sound a little higher.
        const double base = freq * (1 + 0.08 * static_cast<double>(k));
        // Start, length and total are rounded separately, so the last hit could reach a sample
        // past the end without the second test. Hits overlap when the gap falls under 0.12 s,
        // hence the adding.
        for (size_t i = 0; i < len && s0 + i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double u = t / kHit;
            const double f = base * (1.6 - 0.6 * std::sqrt(u));
            const double amp = levels[k] * std::min(1.0, t / 0.003) * std::exp(-4 * u) * (1 - u);
            out[s0 + i] += static_cast<float>(amp * osc.Next(f));
        }
    }
    return out;
}

std::vector<float> RenderMix(const json& j, const std::string& where, int depth) {
    CheckKeys(j, where, {"layers"});
    auto it = j.find("layers");
    if (it == j.end() || !it->is_array() || it->empty())
        Fail(Key(where, "layers"), "expected a list of sounds");
    std::vector<float> out;
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string w = Key(where, "layers") + "[" + std::to_string(i) + "]";
        const json& layer = (*it)[i];
        if (!layer.is_object()) Fail(w, "expected an object");
        const double at = Number(layer, "at", 0, 0, kMaxSeconds, w);
        // Each renderer's key check would refuse "at", since the start time belongs to the mix, so
        // the layer is copied and passed on without it.
        json inner = layer;
        inner.erase("at");
        std::vector<float> part = RenderAny(inner, w, depth + 1);
        const size_t s0 = Samples(at);
        if (out.size() < s0 + part.size()) out.resize(s0 + part.size());
        for (size_t k = 0; k < part.size(); ++k) out[s0 + k] += part[k];
    }
    return out;
}

// --- melodies -------------------------------------------------------------------------------

struct Partial {
    // ratio multiplies the note's frequency and amp is the level at the start. A decay of 1.2
    // leaves exp(-1.2), about 30 percent, after one second.
    double ratio, amp, decay;  // decay: per second, exponential
};

// Describes how RenderNote builds a note: a sum of sine partials or a single wave, with times in
// seconds. The second voice of detune sounds only with partials and no vibrato, since the other
// two paths in RenderNote do not add it.
struct Instrument {
    std::vector<Partial> partials;  // empty: use the wave below
    Wave wave = Wave::Sine;
    double attack = 0.01, release = 0.1;
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
    double detune = 0;  // a second voice this fraction sharp, for a soft chorus
    double gain = 1;
};

Instrument FindInstrument(const std::string& name, const std::string& where) {
    Instrument in;
    if (name == "sine") {
        in.partials = {{1, 1, 0}};
    } else if (name == "triangle") {
        in.partials = {};
        in.wave = Wave::Triangle;
    } else if (name == "square") {
        in.partials = {};
        in.wave = Wave::Square;
        in.gain = 0.6;
    } else if (name == "flute") {
        in.partials = {{1, 1, 0}, {2, 0.18, 0}, {3, 0.06, 0}};
        in.attack = 0.06;
        in.release = 0.15;
        in.vibratoRate = 5;
        in.vibratoDepth = 0.004;
        in.vibratoDelay = 0.2;
        in.gain = 0.85;
    } else if (name == "pad") {
        in.partials = {{1, 1, 0}, {2, 0.3, 0.2}, {3, 0.12, 0.4}};
        in.attack = 0.3;
        in.release = 0.6;
        in.detune = 0.003;
        in.gain = 0.6;
    } else if (name == "bell") {
        in.partials = {{1, 1, 1.2}, {2, 0.5, 2}, {2.76, 0.25, 3}, {5.4, 0.1, 6}};
        in.attack = 0.002;
        in.release = 0.4;
        in.gain = 0.6;
    } else if (name == "musicbox") {
        in.partials = {{1, 1, 2.2}, {2, 0.25, 4}, {3, 0.08, 7}, {4.2, 0.05, 10}};
        in.attack = 0.002;
        in.release = 0.3;
        in.gain = 0.75;
    } else if (name == "marimba") {
        in.partials = {{1, 1, 3.5}, {4, 0.22, 12}, {9.9, 0.05, 30}};
        in.attack = 0.002;
        in.release = 0.12;
        in.gain = 0.85;
    } else if (name == "pluck") {
        in.partials = {{1, 1, 2}, {2, 0.5, 3.5}, {3, 0.3, 5}, {4, 0.16, 7}, {5, 0.08, 9}};
        in.attack = 0.002;
        in.release = 0.12;
        in.gain = 0.55;
    } else if (name == "bass") {
        in.partials = {{1, 1, 0.8}, {2, 0.3, 1.5}, {3, 0.08, 3}};
        in.attack = 0.01;
        in.release = 0.12;
        in.gain = 0.9;
    } else {
        Fail(where, "unknown instrument \"" + name + "\"");
    }
    return in;
}

// The notes of a chord share startBeat and beats; frequency already includes the transposition.
struct Note {
    double frequency;
    double startBeat, beats;
};

// Accepts a decimal or a fraction: "1.5" and "3/2" both give 1.5. The whole text must be used up,
// so "2x" fails, and zero, negative and infinite lengths are refused.
std::optional<double> ParseBeats(std::string_view s) {
    auto number = [](std::string_view t) -> std::optional<double> {
        double v = 0;
        if (t.empty()) return std::nullopt;
        std::string copy(t);  // from_chars does not take a leading "."
        if (copy[0] == '.') copy.insert(copy.begin(), '0');
        auto [p, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), v);
        if (ec != std::errc() || p != copy.data() + copy.size()) return std::nullopt;
        return v;
    };
    std::optional<double> v;
    if (auto slash = s.find('/'); slash != std::string_view::npos) {
        auto a = number(s.substr(0, slash)), b = number(s.substr(slash + 1));
        if (!a || !b || *b <= 0) return std::nullopt;
        v = *a / *b;
    } else {
        v = number(s);
    }
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > 10000) return std::nullopt;
    return v;
}

// Returns the notes and the length of the part in beats.
double ParseNotes(const std::string& text, double transpose, const std::string& where,
                  std::vector<Note>& out) {
    // "C4 E4+G4:1/2 R:2" puts C4 at beat 0 and both E4 and G4 at beat 1, then rests, and returns
    // 3.5. A length defaults to one beat, and a chord moves beat on once, however many pitches it
    // has.
    double beat = 0;
    size_t i = 0, index = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        const std::string_view token(text.data() + i, j - i);
        i = j;
        ++index;
        if (token == "|") continue;
        std::string_view pitches = token;
        double beats = 1;
        if (auto colon = token.find(':'); colon != std::string_view::npos) {
            pitches = token.substr(0, colon);
            auto b = ParseBeats(token.substr(colon + 1));
            if (!b)
                Fail(where,
                     "bad length in \"" + std::string(token) + "\" (note " + std::to_string(index) + ")");
            beats = *b;
        }
        if (pitches != "R") {
            size_t p = 0;
            // The test is <= so that an empty name after a trailing + is still looked at and
            // refused, as in "C4+".
            while (p <= pitches.size()) {
                size_t plus = pitches.find('+', p);
                if (plus == std::string_view::npos) plus = pitches.size();
                auto f = Synth::NoteFrequency(pitches.substr(p, plus - p));
                if (!f)
                    Fail(where, "unknown note \"" + std::string(pitches.substr(p, plus - p)) + "\" (note " +
                                    std::to_string(index) + ")");
                out.push_back({*f * std::pow(2.0, transpose / 12), beat, beats});
                p = plus + 1;
            }
        }
        beat += beats;
    }
    return beat;
}

// Adds one note into out from sample s0: held for hold seconds, then released.
void RenderNote(const Instrument& in, double frequency, double volume, size_t s0, double hold,
                std::vector<float>& out, Noise& noise) {
    const double release = in.release;
    const size_t n = Samples(hold + release);
    // A little below half the sample rate: partials from 19845 Hz up are left out, since those
    // past 22050 Hz would fold back as false low tones.
    const double nyquist = kRate * 0.45;
    std::vector<Partial> parts;
    for (const auto& p : in.partials)
        if (frequency * p.ratio * (1 + in.detune) < nyquist) parts.push_back(p);
    std::vector<double> decayStep(parts.size()), level(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        decayStep[k] = std::exp(-parts[k].decay / kRate);
        level[k] = parts[k].amp;
    }
    Oscillator osc(in.wave, noise);
    const bool steady = in.vibratoDepth <= 0;
    // A steady partial is a rotating phasor: two multiplies a sample instead of a sine.
    const size_t voices = in.detune > 0 ? 2 : 1;
    // Voice d of partial k is at k * voices + d. Each pair starts at angle 0, so im, the sine,
    // starts from silence.
    std::vector<double> rotCos(parts.size() * voices), rotSin(parts.size() * voices);
    std::vector<double> re(parts.size() * voices, 1.0), im(parts.size() * voices, 0.0);
    for (size_t k = 0; k < parts.size(); ++k)
        for (size_t d = 0; d < voices; ++d) {
            const double w = 2 * kPi * parts[k].ratio * frequency * (d ? 1 + in.detune : 1) / kRate;
            rotCos[k * voices + d] = std::cos(w);
            rotSin[k * voices + d] = std::sin(w);
        }
    const double voiceScale = 1.0 / static_cast<double>(voices);
    double phase = 0;
    const double attack = std::max(in.attack, 0.001);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack);
        // A half cosine from 1 to 0, at 0.5 midway through the release. It multiplies the attack,
        // so a note let go before its attack is done does not jump.
        if (t > hold) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - hold) / release));
        double x = 0;
        if (parts.empty()) {
            x = osc.Next(frequency);
        } else if (steady) {
            for (size_t k = 0; k < parts.size(); ++k) {
                double v = 0;
                for (size_t d = 0; d < voices; ++d) {
                    const size_t q = k * voices + d;
                    v += im[q];
                    // r holds the new cosine until the sine has been worked out, because both need
                    // the old pair.
                    const double r = re[q] * rotCos[q] - im[q] * rotSin[q];
                    im[q] = re[q] * rotSin[q] + im[q] * rotCos[q];
                    re[q] = r;
                }
                x += level[k] * v * voiceScale;
                level[k] *= decayStep[k];
            }
        } else {
            double f = frequency;
            // Vibrato sets in after the delay and grows to full depth over 0.3 s, so a note starts
            // in tune.
            if (t > in.vibratoDelay)
                f *= 1 + in.vibratoDepth * std::min(1.0, (t - in.vibratoDelay) / 0.3) *
                             std::sin(2 * kPi * in.vibratoRate * (t - in.vibratoDelay));
            phase += f / kRate;
            // Only whole cycles may go: a ratio has to give a whole number when multiplied by 1000
            // (2.76 gives 2760), or that partial would jump here.
            if (phase > 1000) phase -= 1000;  // keeps long notes precise
            for (size_t k = 0; k < parts.size(); ++k) {
                x += level[k] * std::sin(2 * kPi * parts[k].ratio * phase);
                level[k] *= decayStep[k];
            }
        }
        out[s0 + i] += static_cast<float>(x * env * volume * in.gain);
    }
}

std::vector<float> RenderMelody(const json& j, const std::string& where) {
    CheckKeys(j, where, {"tempo", "loop", "beats", "parts"});
    Noise noise(static_cast<uint32_t>(Number(j, "seed", 1, 0, 4294967295.0, where)));
    const double tempo = Number(j, "tempo", 100, 20, 400, where);
    const double secondsPerBeat = 60 / tempo;
    bool loop = false;
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Fail(Key(where, "loop"), "expected true or false");
        loop = it->get<bool>();
    }
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty())
        Fail(Key(where, "parts"), "expected a list of parts");

    struct PartNotes {
        Instrument instrument;
        double volume, gate;
        std::vector<Note> notes;
    };
    std::vector<PartNotes> all;
    double longest = 0;
    for (size_t p = 0; p < parts->size(); ++p) {
        const std::string w = Key(where, "parts") + "[" + std::to_string(p) + "]";
        const json& part = (*parts)[p];
        if (!part.is_object()) Fail(w, "expected an object");
        CheckKeys(part, w, {"instrument", "volume", "transpose", "gate", "notes"});
        PartNotes pn;
        pn.instrument = FindInstrument(Text(part, "instrument", "sine", w), Key(w, "instrument"));
        pn.volume = Number(part, "volume", 0.5, 0, 1, w);
        pn.gate = Number(part, "gate", 0.9, 0.05, 1, w);
        const double transpose = Number(part, "transpose", 0, -48, 48, w);
        if (!part.contains("notes") || !part["notes"].is_string())
            Fail(Key(w, "notes"), "expected a string of notes");
        longest = std::max(
            longest, ParseNotes(part["notes"].get<std::string>(), transpose, Key(w, "notes"), pn.notes));
        all.push_back(std::move(pn));
    }
    // "beats" overrides the length of the longest part: a smaller value drops the notes that start
    // at or after it, a larger one adds silence at the end.
    const double beats = Number(j, "beats", longest, 0.01, 100000, where);
    if (beats * secondsPerBeat > kMaxSeconds)
        Fail(where, "longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");

    const size_t length = Samples(beats * secondsPerBeat);
    double tail = 0;
    for (const auto& pn : all) tail = std::max(tail, pn.instrument.release);
    // Room for the slowest release after the last beat; RenderNote stops at the end of the buffer,
    // so a note held beyond that is cut.
    std::vector<float> out(length + Samples(tail) + 1);
    for (const auto& pn : all)
        for (const auto& note : pn.notes) {
            if (note.startBeat >= beats) continue;
            // At tempo 100 a beat is 0.6 s, so a one-beat note with gate 0.9 is held for 0.54 s
            // and its release then rings into what follows.
            const double hold = note.beats * secondsPerBeat * pn.gate;
            RenderNote(pn.instrument, note.frequency, pn.volume, Samples(note.startBeat * secondsPerBeat),
                       hold, out, noise);
        }
    // The modulo covers a release longer than the piece: with length 1000, sample 2300 is added to
    // sample 300.
    if (loop) {
        // The ringing past the end belongs at the start of the next time round.
        for (size_t i = length; i < out.size(); ++i) out[(i - length) % length] += out[i];
        out.resize(length);
    } else {
        // The written music, or until the last note has died away, whichever is longer.
        while (out.size() > length && out.back() == 0.0f) out.pop_back();
    }
    return out;
}

std::vector<float> RenderAny(const json& j, const std::string& where, int depth) {
    if (depth > kMaxDepth) Fail(where, "sounds nested too deeply");
    if (!j.is_object()) Fail(where, "expected an object");
    const std::string type = Text(j, "type", "", where);
    std::vector<float> out;
    if (type == "tone")
        out = RenderToneOrChirp(j, where, false);
    else if (type == "chirp")
        out = RenderToneOrChirp(j, where, true);
    else if (type == "pop")
        out = RenderPop(j, where);
    else if (type == "bounce")
        out = RenderBounce(j, where);
    else if (type == "mix")
        out = RenderMix(j, where, depth);
    else if (type == "melody")
        out = RenderMelody(j, where);
    else if (type.empty())
        Fail(Key(where, "type"), "missing");
    else
        Fail(Key(where, "type"), "unknown type \"" + type + "\"");

    const double volume = Number(j, "volume", 1, 0, 1, where);
    // With "peak" the buffer is scaled so that its loudest sample becomes peak * volume: loudest
    // 0.5, peak 0.9 and volume 0.5 give k = 0.9 and a new top of 0.45.
    if (j.contains("peak")) {
        const double peak = Number(j, "peak", 1, 0, 1, where);
        float loudest = 0;
        for (float s : out) loudest = std::max(loudest, std::fabs(s));
        if (loudest > 0) {
            const float k = static_cast<float>(peak * volume / loudest);
            for (float& s : out) s *= k;
        }
    } else if (volume != 1) {
        for (float& s : out) s = static_cast<float>(s * volume);
    }
    return out;
}

}  // namespace

// Reads a capital letter, an optional # or b, and an octave from -1 to 9, with nothing after it.
// Octaves change at C, which is why A and B have the highest offsets. C4 is 60 and A4 is 69,
// giving 440 Hz; Cb4 goes below its octave to 59, the same as B3.
std::optional<double> Synth::NoteFrequency(std::string_view note) {
    if (note.size() < 2) return std::nullopt;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        semitone += 1, ++i;
    else if (note[i] == 'b')
        semitone -= 1, ++i;
    int octave = 0;
    auto [p, ec] = std::from_chars(note.data() + i, note.data() + note.size(), octave);
    if (ec != std::errc() || p != note.data() + note.size() || i == note.size()) return std::nullopt;
    if (octave < -1 || octave > 9) return std::nullopt;
    const int midi = 12 * (octave + 1) + semitone;
    const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    // Cb-1, at about 7.7 Hz, falls out here, while C-1 at 8.2 Hz is still accepted.
    if (f < 8 || f > 20000) return std::nullopt;
    return f;
}

std::optional<AudioClip> Synth::Render(std::string_view text, std::string name, std::string& error) {
    json j;
    if (JsonError reason; !ParseJsonText(text, j, reason)) {
        error = "invalid JSON at " + reason.ToString();
        return std::nullopt;
    }
    try {
        // Clamped and rounded to 16 bits; the float render goes once the clip is made.
        AudioClip clip(std::move(name), 1, RenderAny(j, "", 0));
        const auto& s = clip.samples();
        // Tested on the 16-bit samples, so a sound too quiet to leave a single nonzero step also
        // counts as silent.
        if (std::none_of(s.begin(), s.end(), [](int16_t x) { return x != 0; })) {
            error = "the description makes no sound";
            return std::nullopt;
        }
        return clip;
    } catch (const SynthError& e) {
        error = e.message;
        return std::nullopt;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
