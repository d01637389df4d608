// Ease curves: map progress t in [0, 1] to an eased progress. Spring overshoots and settles on
// 1; punch swings around 0 and ends on 0 (a tween with punch ends where it started).
#pragma once

namespace engine {

enum class Ease {
    LINEAR,
    IN_SINE, OUT_SINE, IN_OUT_SINE,
    IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
    IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
    IN_BACK, OUT_BACK, IN_OUT_BACK,
    SPRING,
    PUNCH,
};

float EvaluateEase(Ease ease, float t);
// "easeInSine", "IN_SINE", "linear"...; false when the name is unknown.
bool EaseFromName(const char* name, Ease& out);

}  // namespace engine
