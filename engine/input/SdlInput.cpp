/*
 * Feeds SDL finger and mouse events into the InputSystem queue. HandleEvent finds a finger in
 * fingers_ by its device and SDL finger id, gives it a small id of its own, and converts the
 * position to bottom-left pixels. Both conversions depend on the sizes from SetSizes, so it has to
 * be called again whenever the window or drawable changes.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine {

void SdlInput::ConfigureSdl() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Sizes of 0 are raised to 1, because FromWindowPoints divides by the window size.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

// SDL gives fingers as 0 to 1 with y down. On a 1920x1080 drawable (0.25, 0.25) becomes (480,
// 810).
Vec2 SdlInput::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

Vec2 SdlInput::FromWindowPoints(int x, int y) const {
    // Mouse points differ from pixels on a high-density screen.
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    // With an 800x600 window and a 1600x1200 drawable, the point (100, 50) becomes (200, 1100).
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {static_cast<float>(x) * sx, static_cast<float>(windowHeight_ - y) * sy};
}

// With ids 0 and 2 in use the next finger gets 1.
int SdlInput::LowestFreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
            return id;
}

// Each cancel is sent at the finger's last known place. Once fingers_ is empty, a late motion or
// up for one of them finds no entry and is ignored.
void SdlInput::CancelAll() {
    for (auto& f : fingers_) input_.TouchCancel(f.id, f.last);
    fingers_.clear();
    // The button's release may go to another window.
    if (input_.GetMouseButton()) input_.MouseButton(false, input_.mousePosition());
}

bool SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = event.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse dressed as a finger
            Vec2 pos = FromNormalised(t.x, t.y);
            auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                return f.touchId == t.touchId && f.sdlFingerId == t.fingerId;
            });
            if (event.type == SDL_FINGERDOWN) {
                // A repeated down for a finger still tracked keeps its id, and InputSystem then
                // begins that touch anew.
                if (it == fingers_.end()) {
                    fingers_.push_back({t.touchId, t.fingerId, LowestFreeId(), pos});
                    // push_back may move the vector's storage, so the iterator is taken afresh.
                    it = fingers_.end() - 1;
                }
                it->last = pos;
                input_.TouchDown(it->id, pos);
            } else if (it != fingers_.end()) {
                it->last = pos;
                if (event.type == SDL_FINGERMOTION) {
                    input_.TouchMove(it->id, pos);
                } else {
                    input_.TouchUp(it->id, pos);
                    // Erased only after its id has been sent. The id is free at once; if a new
                    // finger takes it within the same frame, InputSystem holds that down back
                    // until a later one.
                    fingers_.erase(it);
                }
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger dressed as the mouse
            input_.SetMousePresent(true);
            input_.MouseMove(FromWindowPoints(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            input_.SetMousePresent(true);
            // Other buttons count as handled but send nothing.
            if (event.button.button == SDL_BUTTON_LEFT)
                input_.MouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                                   FromWindowPoints(event.button.x, event.button.y));
            return true;
        case SDL_WINDOWEVENT:
            // Returns false even after cancelling, since this is a window event that the caller
            // may want as well.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            return false;
        default:
            return false;
    }
}

}  // namespace engine
