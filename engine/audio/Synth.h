// Makes sound clips from short JSON descriptions, so the repository carries text, not recordings.
// Rendering is deterministic: the same description always gives the same samples.
//
// Sound description format (a file "<name>.json" under content/resources, loaded like a .wav):
//
//   Every description is an object with a "type". Keys every type accepts:
//     "volume"  0..1, scales the result (default 1)
//     "peak"    0..1, when given the result is scaled so its loudest sample is peak x volume
//     "seed"    integer for the noise generator (default 1)
//   Frequencies are Hz (440) or note names ("A4", "C#5", "Bb3"; octave 4 holds middle C).
//   Sounds are mono, at most 120 s long; samples beyond full scale are clamped.
//   Unknown keys, types, waves, instruments or notes, and a sound of pure silence, are errors
//   that name the key.
//
//   "tone"    a steady tone.
//       "wave": "sine" | "triangle" | "square" | "saw" | "noise"   (default "sine")
//       "frequency" or "note" (default 440), "duration" seconds (required)
//       "envelope": {"attack": s, "decay": s, "sustain": 0..1, "release": s}
//                   (defaults 0.005, 0, 1, 0.02; the release ends at "duration")
//       "lowpass": Hz, or {"from": Hz, "to": Hz} swept over the duration (softens; shapes noise)
//       "vibrato": {"rate": Hz, "depth": fraction of the frequency}
//   "chirp"   a frequency sweep: as "tone", with "from" and "to" in place of "frequency" and
//       "curve": "exponential" (default, even in pitch) | "linear".
//   "pop"     a short bubble pop: "from" (default 400), "to" (default 1200), "duration"
//       (default 0.09), "click" 0..1 (a touch of noise at the start, default 0.3).
//   "bounce"  a ball bouncing to rest: "frequency" (default 300), "count" hits (default 4),
//       "gap" seconds before the second hit (default 0.2), "damping" 0..1 applied to each
//       following gap and loudness (default 0.65), "wave" (default "sine").
//   "mix"     sounds layered in time: "layers": [{"at": seconds (default 0), ...any
//       description...}, ...]
//   "melody"  notes played by instruments:
//       "tempo": beats per minute (default 100)
//       "loop": true makes the clip exactly as long as the written music, with the ringing of
//               the last notes carried round to the start, so it repeats without a seam
//       "beats": length in beats (default: the longest part). Unlooped, the clip lasts these
//               beats or until the last note has died away, whichever is longer.
//       "parts": [{
//           "instrument": "sine" | "triangle" | "square" | "flute" | "pad" | "bell" |
//                         "musicbox" | "marimba" | "pluck" | "bass"   (default "sine")
//                         (flute and pad are held tones; bell, musicbox, marimba, pluck and
//                         bass are struck and fade while they ring)
//           "volume": 0..1 (default 0.5), "transpose": semitones (default 0),
//           "gate": fraction of each note's beats that it is held (default 0.9),
//           "notes": "C5 E5 G5:2 | R:1/2 C5+E5+G5:3/2"
//       }, ...]
//       Notes are read left to right: a pitch, or several joined by "+" for a chord, or "R" for
//       a rest, each with ":beats" (default 1; "0.5", "1/2" and "3/2" are all fine). "|" marks
//       a bar for the reader and is skipped.
//
//   Examples:
//     {"type": "chirp", "from": "C5", "to": "C6", "duration": 0.2, "peak": 0.6}
//     {"type": "tone", "wave": "noise", "duration": 0.5, "lowpass": {"from": 300, "to": 3000},
//      "envelope": {"attack": 0.2, "release": 0.3}, "volume": 0.5}
//     {"type": "melody", "tempo": 90, "loop": true, "parts": [
//        {"instrument": "musicbox", "notes": "C5 E5 G5 E5 | C5:4"},
//        {"instrument": "bass", "volume": 0.3, "notes": "C3:4 | G2:4"}]}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class Synth {
public:
    // Renders a description given as JSON text; on a bad description returns nothing and says
    // why, naming the key ("parts[1].notes: unknown note \"H4\"").
    static std::optional<AudioClip> Render(std::string_view json, std::string name, std::string& error);
    // Frequency in Hz of a note name ("A4" -> 440); nothing when the text is not a note.
    static std::optional<double> NoteFrequency(std::string_view note);
};

}  // namespace engine
