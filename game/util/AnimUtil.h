// Small frame-by-frame animations run as routines: a panel's alpha fade and an eased scale.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Object;
}

namespace game {

class AnimUtil {
public:
    AnimUtil() = delete;

    // Fades the alpha of the panel's image (its first CanvasImage, else its first alpha target,
    // such as a sprite) from its current value to targetAlpha over duration seconds. The routine
    // belongs to the image: the first change happens inside this call and completion runs one
    // frame after the target is reached. A panel without an image logs "ERROR: " and is skipped.
    static void BasicPanelFade(engine::Object& panel, float targetAlpha, float duration,
                               std::function<void()> completion = {});
    // The same fade unstarted (an empty routine when the panel has no image).
    static engine::Routine BasicPanelFadeRoutine(engine::Object& panel, float targetAlpha, float duration,
                                                 std::function<void()> completion = {});
    // After afterDelay, scales target uniformly (z stays 1) from `from` to `to` over duration
    // with flat ends (smoothstep). Ends when the target goes.
    static engine::Routine BasicScaleRoutine(engine::Object& target, float from, float to, float duration,
                                             float afterDelay);
};

}  // namespace game
