/*
 * Builds SDL events by hand, passes them to SdlInput and reads from InputSystem what a game would
 * see in the frames that follow. Events are handed over between frames, and their effect is read
 * after the test world has stepped, so a test chooses which events share a frame by where it
 * steps. The tests cover the change of coordinates, mirrored events, finger numbering, taps
 * shorter than a frame and loss of focus.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/InputSystem.h"

using engine::TouchPhase;
using engine::Vec2;
using testing_support::TestWorld;

namespace {

// Positions are fractions of the window, 0 to 1 from the top left. The device is a parameter
// because SDL marks touches it makes from the mouse with SDL_MOUSE_TOUCHID, and because fingers
// may come from several screens.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are in window points, not pixels. A which of SDL_TOUCH_MOUSEID marks an event SDL made
// from a touch.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Members are built in this order: the world, then the reference to its input system, then the
// adapter that feeds it. Destruction runs the other way, so the adapter goes before the world it
// refers to.
class SdlInputTest : public ::testing::Test {
protected:
    TestWorld tw{{.registerGame = false}};
    engine::InputSystem& input = tw->input();
    engine::SdlInput sdl{input};

    // A high-density window: 640x400 points, 1280x800 pixels.
    void SetUp() override { sdl.SetSizes(640, 400, 1280, 800); }

    // Every (frame, finger, phase) the game sees over a number of frames.
    struct Seen {
        int64_t frame;
        int finger;
        TouchPhase phase;
        Vec2 position;
    };
    // Steps one frame at a time because touches() shows just the current frame. Stationary touches
    // are left out, so a finger held still gives one BEGAN however many frames are watched.
    std::vector<Seen> Watch(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            tw.Frames(1);
            for (auto& t : input.touches())
                if (t.phase != TouchPhase::STATIONARY)
                    seen.push_back({tw->time().frameCount(), t.fingerId, t.phase, t.position});
        }
        return seen;
    }
};

}  // namespace

TEST_F(SdlInputTest, PositionsBecomePixelsFromTheBottomLeft) {
    // Touches arrive as fractions of the window from its top-left corner.
    EXPECT_TRUE(sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f)));
    auto seen = Watch(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, TouchPhase::BEGAN);
    // x is 0.25 * 1280 = 320; y is flipped, (1 - 0.25) * 800 = 600.
    EXPECT_EQ(seen[0].position, Vec2(320, 600));

    // The mouse arrives in window points from the top-left.
    EXPECT_TRUE(sdl.HandleEvent(MouseMotion(10, 20)));
    tw.Frames(1);
    EXPECT_TRUE(input.mousePresent());
    // Two pixels to a point: x is 10 * 2 = 20 and y is (400 - 20) * 2 = 760.
    EXPECT_EQ(input.mousePosition(), Vec2(20, 760));
    sdl.HandleEvent(MouseMotion(110, 20));
    sdl.HandleEvent(MouseButton(true, 110, 20));
    tw.Frames(1);
    // The delta runs from the position of the frame before, 100 points to the left, so it is 200
    // pixels.
    EXPECT_EQ(input.mouseDelta(), Vec2(200, 0));
    EXPECT_TRUE(input.GetMouseButtonDown());
    // Only the primary button counts.
    sdl.HandleEvent(MouseButton(false, 110, 20, 0, SDL_BUTTON_RIGHT));
    tw.Frames(1);
    // The left button is still held, since the release above was of the right one.
    EXPECT_TRUE(input.GetMouseButton());
}

TEST_F(SdlInputTest, MirroredEventsAreIgnoredSoAFingerIsSeenOnce) {
    // SDL's mouse events made from a touch, and touches made from the mouse.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // Mirrored events are still reported as handled, though they change nothing.
    EXPECT_TRUE(sdl.HandleEvent(MouseMotion(320, 200, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(sdl.HandleEvent(MouseButton(true, 320, 200, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(sdl.HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)));
    auto seen = Watch(2);
    EXPECT_FALSE(input.mousePresent());
    EXPECT_FALSE(input.GetMouseButton());
    ASSERT_EQ(seen.size(), 1u);
    // After the second frame the finger is stationary, so it still counts as a touch but adds
    // nothing to seen.
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(SdlInputTest, FingerIdsAreSmallAndReused) {
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 90001, 0.1f, 0.1f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 90002, 0.2f, 0.2f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f, /*device=*/8));  // another screen
    auto seen = Watch(1);
    ASSERT_EQ(seen.size(), 3u);
    // SDL's own ids can be any size; the game gets the lowest free number, shared out across
    // devices.
    EXPECT_EQ(seen[0].finger, 0);
    EXPECT_EQ(seen[1].finger, 1);
    EXPECT_EQ(seen[2].finger, 2);

    sdl.HandleEvent(Finger(SDL_FINGERUP, 90001, 0.1f, 0.1f));
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 90002, 0.25f, 0.2f));
    seen = Watch(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].finger, 0);
    EXPECT_EQ(seen[0].phase, TouchPhase::ENDED);
    EXPECT_EQ(seen[1].phase, TouchPhase::MOVED);
    // x is 0.25 * 1280 = 320 and y is (1 - 0.2) * 800 = 640.
    EXPECT_EQ(seen[1].position, Vec2(320, 640));

    // The freed id is the one a new finger gets.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 90003, 0.5f, 0.5f));
    seen = Watch(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].finger, 0);
    EXPECT_EQ(seen[0].phase, TouchPhase::BEGAN);
    // Moves and ups of fingers never seen going down are dropped.
    EXPECT_TRUE(sdl.HandleEvent(Finger(SDL_FINGERUP, 424242, 0.5f, 0.5f)));
    // Three fingers are still down here, but they are stationary and so not listed; an entry could
    // come just from the unknown finger.
    EXPECT_TRUE(Watch(1).empty());
}

TEST_F(SdlInputTest, TwoQuickTapsInOneFrameEachReachTheGameOnce) {
    // Both taps go down and up between two frames.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 11, 0.25f, 0.5f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 12, 0.75f, 0.5f));
    // A touch has one phase per frame, so ups that arrive in the same frame as their downs must
    // wait for a later one. Eight frames give them time to come through.
    auto seen = Watch(8);

    int began = 0, ended = 0;
    std::vector<Vec2> tapsAt;
    for (auto& s : seen) {
        if (s.phase == TouchPhase::BEGAN) {
            ++began;
            tapsAt.push_back(s.position);
        }
        if (s.phase == TouchPhase::ENDED) ++ended;
    }
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 2);
    ASSERT_EQ(tapsAt.size(), 2u);
    EXPECT_EQ(tapsAt[0], Vec2(320, 400));
    EXPECT_EQ(tapsAt[1], Vec2(960, 400));
    // Each finger's up comes in a later frame than its down.
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].phase == TouchPhase::ENDED) {
            bool downBefore = false;
            for (size_t j = 0; j < i; ++j)
                downBefore =
                    downBefore || (seen[j].phase == TouchPhase::BEGAN && seen[j].finger == seen[i].finger &&
                                   seen[j].frame < seen[i].frame);
            EXPECT_TRUE(downBefore);
        }
}

TEST_F(SdlInputTest, LosingFocusCancelsFingersAndLetsGoOfTheMouse) {
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    sdl.HandleEvent(MouseButton(true, 10, 10));
    // Lets the game see the press first, so the watch below finds the cancel alone.
    tw.Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // False, unlike for touch and mouse events: the caller is told the event was not consumed.
    EXPECT_FALSE(sdl.HandleEvent(focus));
    auto seen = Watch(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, TouchPhase::CANCELED);
    EXPECT_FALSE(input.GetMouseButton());
    // The adapter forgets its fingers too, not just the input system.
    EXPECT_EQ(sdl.fingersDown(), 0u);
}
