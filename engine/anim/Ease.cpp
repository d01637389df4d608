/*
 * Computes easing curves from a progress value and finds a curve by its name in data. Both
 * functions are free of shared state apart from a constant table, so they can be called in any
 * order. A new curve needs an enumerator, a case in the switch and a row in the name table.
 */
#include "engine/anim/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot of the back curves (about 10%)
}

// t is not clamped here, so the caller keeps it in [0, 1]. The result may leave that range for the
// back, spring and punch curves, and must not be clamped if their overshoot is to show.
float EvaluateEase(Ease ease, float t) {
    using math::Pi;
    switch (ease) {
        case Ease::LINEAR: return t;
        case Ease::IN_SINE: return 1 - std::cos(t * Pi / 2);
        case Ease::OUT_SINE: return std::sin(t * Pi / 2);
        case Ease::IN_OUT_SINE: return -(std::cos(Pi * t) - 1) / 2;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return 1 - (1 - t) * (1 - t);
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::IN_CUBIC: return t * t * t;
        case Ease::OUT_CUBIC: return 1 - std::pow(1 - t, 3.0f);
        case Ease::IN_OUT_CUBIC: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        // Dips below 0 before it rises: at t = 0.5 it gives 0.338 - 0.425, about -0.09.
        case Ease::IN_BACK: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OUT_BACK: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::IN_OUT_BACK: {
            // Each half of this curve is drawn at half height, which would halve the overshoot
            // too. The larger constant, about 2.59, brings it back to about 10%.
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::SPRING: {
            // A damped swing: 0 at the start, about 36% past the target at 0.4, settled at 1.
            float d = 1 - t;
            return 1 - d * d * std::cos(2.5f * Pi * t);
        }
        case Ease::PUNCH: {
            // Out and back a few times with shrinking swings; peaks near 1 early, ends at 0.
            float d = 1 - t;
            // The sine makes two full waves while d * d shrinks them: at t = 0.375 the swing is
            // about -0.51.
            return 1.3f * d * d * std::sin(4 * Pi * t);
        }
    }
    // Reached only for a value that is no enumerator, which is then treated as linear.
    return t;
}

// Compares names without case, underscores, spaces or a leading "ease", so "EASE_IN_SINE" and
// "easeInSine" both become "insine". name must not be null; out keeps its value when nothing
// matches.
bool EaseFromName(const char* name, Ease& out) {
    std::string n;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (const char* p = name; *p; ++p)
        if (*p != '_' && *p != ' ') n += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (n.rfind("ease", 0) == 0) n = n.substr(4);
    static const struct {
        const char* name;
        Ease ease;
    } table[] = {{"linear", Ease::LINEAR},       {"insine", Ease::IN_SINE},       {"outsine", Ease::OUT_SINE},
                 {"inoutsine", Ease::IN_OUT_SINE}, {"inquad", Ease::IN_QUAD},       {"outquad", Ease::OUT_QUAD},
                 {"inoutquad", Ease::IN_OUT_QUAD}, {"incubic", Ease::IN_CUBIC},     {"outcubic", Ease::OUT_CUBIC},
                 {"inoutcubic", Ease::IN_OUT_CUBIC}, {"inback", Ease::IN_BACK},     {"outback", Ease::OUT_BACK},
                 {"inoutback", Ease::IN_OUT_BACK}, {"spring", Ease::SPRING},        {"punch", Ease::PUNCH}};
    for (auto& e : table)
        if (n == e.name) {
            out = e.ease;
            return true;
        }
    return false;
}

}  // namespace engine
