// A child let loose on every activity scene: seeded random taps, presses, drags, swipes and
// two-finger drags for a minute of game time each, with a completion reported part way so the
// overlay's icons get hit too. Nothing may crash, no object may end up at a position that is not
// a number, and once the scene is left alone input must be on again. GROVE_FUZZ_SEED=n shifts
// every scene's seed, to explore further.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/app/IconType.h"
#include "game/app/SceneCompletionManager.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/input/InputController.h"
#include "tests/game/activities/ActivityWorld.h"

namespace fuzz_test {
namespace {

using engine::Vec2;

struct Gesture {
    int finger = 0;
    int startFrame = 0, endFrame = 0;  // down at start, up at end
    Vec2 from, to;
};

class RandomInputTest : public activities_test::ActivityWorld,
                        public ::testing::WithParamInterface<std::string> {
protected:
    static constexpr int kFramesPerSecond = 60;

    // A screen point, now and then a little off the screen's edge.
    Vec2 RandomPoint() {
        const float w = static_cast<float>(tw->screenWidth()), h = static_cast<float>(tw->screenHeight());
        std::uniform_real_distribution<float> x(-20, w + 20), y(-20, h + 20);
        return {x(rng), y(rng)};
    }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // The screen point of a scene icon that changes scene by itself (the corner's way home, or
    // the overlay's replay and home icons), or a random point when there is none.
    Vec2 WayOut() {
        std::vector<Vec2> points;
        for (auto* icon : tw->FindObjectsOfType<game::HomeSceneAnimatedIcon>())
            if (icon->changeSceneBySelf) points.push_back(ScreenOf(icon->object().position().xy()));
        if (points.empty()) return RandomPoint();
        return points[static_cast<size_t>(Uniform(0, static_cast<int>(points.size()) - 1))];
    }

    Gesture RandomGesture(int finger, int frame) {
        Gesture g;
        g.finger = finger;
        g.startFrame = frame;
        g.from = RandomPoint();
        const int kind = Uniform(0, 99);
        if (kind < 2) {  // now and then right on a way out, so leaving and coming back is covered
            g.from = g.to = WayOut();
            g.endFrame = frame + 1;
        } else if (kind < 40) {  // tap
            g.to = g.from;
            g.endFrame = frame + 1;
        } else if (kind < 50) {  // press
            g.to = g.from + Vec2{static_cast<float>(Uniform(-3, 3)), static_cast<float>(Uniform(-3, 3))};
            g.endFrame = frame + Uniform(20, 90);
        } else if (kind < 80) {  // drag
            g.to = RandomPoint();
            g.endFrame = frame + Uniform(3, 60);
        } else {  // swipe, some in a single frame
            g.to = RandomPoint();
            g.endFrame = frame + Uniform(1, 15);
        }
        return g;
    }

    // Sends this frame's touch changes of every gesture; drops the finished ones.
    void Feed(std::vector<Gesture>& gestures, int frame) {
        for (size_t i = 0; i < gestures.size();) {
            Gesture& g = gestures[i];
            if (frame == g.startFrame) {
                tw->input().TouchDown(g.finger, g.from);
            } else if (frame < g.endFrame) {
                float t =
                    static_cast<float>(frame - g.startFrame) / static_cast<float>(g.endFrame - g.startFrame);
                tw->input().TouchMove(g.finger, g.from + (g.to - g.from) * t);
            } else {
                tw->input().TouchUp(g.finger, g.to);
                gestures.erase(gestures.begin() + static_cast<long>(i));
                continue;
            }
            ++i;
        }
    }

    bool ChangesDone() {
        for (const auto& op : sceneChange->loadOperations())
            if (op && !op->isDone()) return false;
        return true;
    }

    // Every object stands at a number.
    void ExpectFinitePositions(const std::string& when) {
        for (const auto& o : tw->allObjects()) {
            if (!o || o->isDestroying()) continue;
            engine::Vec3 p = o->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << "\"" << o->path() << "\" at (" << p.x << ", " << p.y << ", " << p.z << ") " << when;
        }
    }

    std::mt19937 rng;
};

TEST_P(RandomInputTest, AMinuteOfRandomTouchesLeavesTheSceneSound) {
    const std::string scene = GetParam();
    unsigned seed = 7919u * static_cast<unsigned>(scene.size()) + static_cast<unsigned>(scene[0]);
    if (const char* s = getenv("GROVE_FUZZ_SEED")) seed += static_cast<unsigned>(atoi(s));
    rng.seed(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    season->SetInitialSeason(static_cast<game::Season>(Uniform(0, 3)));
    worldTime->SetClockSpeed(static_cast<float>(Uniform(0, 600)));

    int activations = 0;
    tw->scenes().AddActivatedListener([&activations](const std::string&) { ++activations; });
    Open(scene);
    const int total = 60 * kFramesPerSecond;
    const int completionAt = Uniform(20, 40) * kFramesPerSecond;
    std::vector<Gesture> gestures;
    int nextStart = 0, reopened = 0;
    for (int frame = 0; frame < total; ++frame) {
        if (frame == completionAt)
            if (auto* manager = completion())
                if (tw->scenes().activeSceneName() == scene) {
                    for (const auto& e : game::IconTypes::Table())
                        if (scene == e.sceneName) manager->OnSceneCompletion(e.type);
                }
        if (frame >= nextStart && gestures.size() < 2) {
            // Fingers 1 and 2; a second finger only joins one that is down.
            int finger = gestures.empty() ? 1 : 3 - gestures.front().finger;
            gestures.push_back(RandomGesture(finger, frame));
            nextStart = frame + (Uniform(0, 9) == 0 ? 1 : Uniform(2, 40));
        }
        Feed(gestures, frame);
        Frames(1);
        if (frame % 30 == 0) ExpectFinitePositions("at frame " + std::to_string(frame));
        if (HasFatalFailure()) return;

        // A tap on a way out took the child elsewhere: back into the scene once the change is over.
        if (tw->scenes().activeSceneName() != scene && ChangesDone() &&
            game::InputController::IsInputEnabled()) {
            for (auto& g : gestures) tw->input().TouchUp(g.finger, g.to);
            gestures.clear();
            Frames(2);
            Open(scene);
            ++reopened;
        }
    }
    for (auto& g : gestures) tw->input().TouchUp(g.finger, g.to);
    gestures.clear();

    // Left alone long enough for whatever the last touches began to end: a star flying on the
    // home scene (3 s), the scene change (2 s) and a season transition (6.5 s).
    Seconds(20);
    ExpectFinitePositions("at rest");
    EXPECT_TRUE(game::InputController::IsInputEnabled())
        << "input is still off with " << game::InputController::InputDisabledCount() << " requests";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
    RecordProperty("reopened", reopened);
    RecordProperty("activations", activations);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInputTest, ::testing::ValuesIn(activities_test::ActivityScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace fuzz_test
