// The grown-up's sound switch on the hub: only two fingers held still together for three seconds
// in the top-left corner turn sound and music off (stored, and applied to the mixer), and the same
// press turns them on again; what a child's hands do by chance changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Settings.h"
#include "game/app/StoredKeys.h"
#include "game/app/SoundChoice.h"
#include "game/home/ParentSoundSwitch.h"
#include "tests/game/activities/ActivityWorld.h"

namespace home_test {
namespace {

using engine::Vec2;

struct Press {
    const char* what;
    std::vector<Vec2> fingers;  // screen points, origin bottom-left
    float seconds;
    Vec2 slideFirstTo{-1, -1};  // when set, the first finger slides there half way through
    bool switches;
};

class ParentSoundSwitchTest : public activities_test::ActivityWorld {
protected:
    void SetUp() override {
        Open("HomeScene");
        Seconds(1);
    }
    void Hold(const Press& p) {
        for (size_t i = 0; i < p.fingers.size(); ++i) tw->input().TouchDown(static_cast<int>(i) + 1, p.fingers[i]);
        const int frames = static_cast<int>(p.seconds * 60);
        for (int f = 0; f < frames; ++f) {
            if (p.slideFirstTo.x >= 0 && f == frames / 2) tw->input().TouchMove(1, p.slideFirstTo);
            Frames(1);
        }
        for (size_t i = 0; i < p.fingers.size(); ++i) tw->input().TouchUp(static_cast<int>(i) + 1, p.fingers[i]);
        Frames(2);
    }
    bool SoundOff() { return tw->settings().GetInt(game::StoredKeys::SOUND_OFF, 0) != 0; }
    float Master() { return tw->audio().mixer().masterVolume(); }
};

TEST_F(ParentSoundSwitchTest, OnlyTwoFingersHeldThreeSecondsInTheCornerSwitchTheSound) {
    const float h = static_cast<float>(tw->screenHeight()), w = static_cast<float>(tw->screenWidth());
    const Vec2 a{40, h - 40}, b{90, h - 70};
    const std::vector<Press> presses = {
        {"one finger, long", {a}, 5, {-1, -1}, false},
        {"two fingers, too short", {a, b}, 2.5f, {-1, -1}, false},
        {"one of two outside the corner", {a, {w * 0.5f, h * 0.5f}}, 4, {-1, -1}, false},
        {"two fingers, one slides out", {a, b}, 4, {w * 0.5f, h - 40}, false},
        {"two fingers in the other corner", {{w - 40, 40}, {w - 90, 70}}, 4, {-1, -1}, false},
        {"a grown-up's press", {a, b}, 3.3f, {-1, -1}, true},
        {"held on, it switches once", {a, b}, 7, {-1, -1}, true},
    };
    bool off = false;
    ASSERT_FALSE(SoundOff());
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        Hold(p);
        if (p.switches) off = !off;
        EXPECT_EQ(SoundOff(), off);
        EXPECT_FLOAT_EQ(Master(), off ? 0.0f : 1.0f);
    }
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(ParentSoundSwitchTest, TheStoredChoiceIsAppliedAtStartUp) {
    game::SoundChoice::SetSoundOff(tw.world(), true);
    tw->audio().mixer().SetMasterVolume(1);  // as a fresh launch finds it
    game::SoundChoice::ApplyStored(tw.world());
    EXPECT_FLOAT_EQ(Master(), 0.0f);
    game::SoundChoice::SetSoundOff(tw.world(), false);
    EXPECT_FLOAT_EQ(Master(), 1.0f);
}

}  // namespace
}  // namespace home_test
