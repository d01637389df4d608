// Turns SDL's touch and mouse events into the engine's pointer events: small reused finger ids,
// positions in output pixels with the origin at the bottom-left and y up.
// SDL mirrors touches as mouse events and the mouse as touches; both mirrors are switched off and
// filtered, so one finger is never seen twice.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class InputSystem;

class SdlInput {
public:
    explicit SdlInput(InputSystem& input) : input_(input) {}

    // Asks SDL not to make mouse events from touches or touches from the mouse. Call before the
    // video subsystem starts (the hints are read when it does); events that slip through anyway
    // are filtered by their device id.
    static void ConfigureSdl();

    // The window in points (what SDL measures the mouse in) and its drawable in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // True when the event was a pointer event (used or deliberately ignored).
    bool HandleEvent(const SDL_Event& event);

    // Every finger down is cancelled and the mouse button let go (the window lost focus: their ups
    // will not come).
    void CancelAll();
    size_t fingersDown() const { return fingers_.size(); }

private:
    struct Finger {
        int64_t touchId;
        int64_t sdlFingerId;
        int id;
        Vec2 last;
    };
    Vec2 FromNormalised(float x, float y) const;
    Vec2 FromWindowPoints(int x, int y) const;
    int LowestFreeId() const;

    InputSystem& input_;
    std::vector<Finger> fingers_;
    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace engine
