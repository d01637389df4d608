// A child's storm on every activity scene: a minute of seeded random touches (taps anywhere,
// presses, fast drags to and from beyond the screen's edges, two fingers at once), after which
// every piece a child can drag or throw is still in play and the scene's player still finishes it
// by touch. The ways home are left alone: leaving and coming back is another test's business.
// Three seeds a scene by default (the whole storm takes about a second); GROVE_STORM_SEEDS=n
// plays n seeds a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/app/SceneCompletionManager.h"
#include "game/characters/FlyingCharacterBehavior.h"
#include "game/characters/PonyBehavior.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/app/IconType.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/InputController.h"
#include "game/input/SceneBounds.h"
#include "game/props/WoodenSignBehavior.h"
#include "game/props/WoodenSignButtonScript.h"
#include "tests/game/activities/ActivityWorld.h"

namespace storm_test {
namespace {

using engine::Vec2;

struct StormCase {
    game::IconType type;
    unsigned seed;
};

std::vector<StormCase> Cases() {
    int seeds = 3;
    if (const char* s = std::getenv("GROVE_STORM_SEEDS")) seeds = std::max(1, std::atoi(s));
    std::vector<StormCase> cases;
    for (const auto& e : game::IconTypes::Table()) {
        if (e.type == game::IconType::FOREST_SCENE) continue;  // free play: nothing to finish
        if (!game::ScenePlayerFor(e.type).play) continue;
        for (int i = 0; i < seeds; ++i) cases.push_back({e.type, 1000u + 7u * static_cast<unsigned>(i)});
    }
    return cases;
}

struct Gesture {
    int finger = 0;
    int startFrame = 0, endFrame = 0;  // down at start, up at end
    Vec2 from, to;
};

class StormTest : public activities_test::ActivityWorld, public ::testing::WithParamInterface<StormCase> {
protected:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    float Width() { return static_cast<float>(tw->screenWidth()); }
    float Height() { return static_cast<float>(tw->screenHeight()); }

    // A point on the screen, or (far) beyond one of its edges.
    Vec2 Point(bool offScreen) {
        std::uniform_real_distribution<float> x(0, Width()), y(0, Height());
        Vec2 p{x(rng), y(rng)};
        if (offScreen) {
            const float beyond = static_cast<float>(Uniform(50, 600));
            switch (Uniform(0, 3)) {
                case 0: p.x = -beyond; break;
                case 1: p.x = Width() + beyond; break;
                case 2: p.y = -beyond; break;
                default: p.y = Height() + beyond; break;
            }
        }
        return p;
    }

    // The ways home are kept out of the storm: they would end the visit.
    bool OnAWayHome(Vec2 screen) {
        std::vector<engine::Object*> ways;
        for (auto* icon : tw->FindObjectsOfType<game::HomeSceneAnimatedIcon>()) ways.push_back(&icon->object());
        for (auto* sign : tw->FindObjectsOfType<game::WoodenSignBehavior>()) ways.push_back(&sign->object());
        for (auto* board : tw->FindObjectsOfType<game::WoodenSignButtonScript>()) ways.push_back(&board->object());
        for (engine::Object* way : ways) {
            const Vec2 at = ScreenOf(way->position().xy());
            if (std::fabs(at.x - screen.x) < 200 && std::fabs(at.y - screen.y) < 200) return true;
        }
        return false;
    }

    Gesture RandomGesture(int finger, int frame) {
        Gesture g;
        g.finger = finger;
        g.startFrame = frame;
        const int kind = Uniform(0, 99);
        if (kind < 35) {  // tap anywhere
            g.from = g.to = Point(false);
            g.endFrame = frame + 1;
        } else if (kind < 45) {  // press
            g.from = Point(false);
            g.to = g.from + Vec2{static_cast<float>(Uniform(-4, 4)), static_cast<float>(Uniform(-4, 4))};
            g.endFrame = frame + Uniform(20, 120);
        } else if (kind < 70) {  // fast drag out, beyond an edge
            g.from = Point(false);
            g.to = Point(true);
            g.endFrame = frame + Uniform(2, 20);
        } else if (kind < 80) {  // from beyond an edge in
            g.from = Point(true);
            g.to = Point(false);
            g.endFrame = frame + Uniform(2, 20);
        } else {  // a drag across the screen, slow or fast
            g.from = Point(false);
            g.to = Point(false);
            g.endFrame = frame + Uniform(1, 60);
        }
        return g;
    }

    Vec2 At(const Gesture& g, int frame) const {
        const float t = static_cast<float>(frame - g.startFrame) / static_cast<float>(g.endFrame - g.startFrame);
        return g.from + (g.to - g.from) * std::min(1.0f, t);
    }

    void Feed(std::vector<Gesture>& gestures, int frame) {
        for (size_t i = 0; i < gestures.size();) {
            Gesture& g = gestures[i];
            if (frame == g.startFrame) {
                tw->input().TouchDown(g.finger, g.from);
            } else if (frame < g.endFrame) {
                tw->input().TouchMove(g.finger, At(g, frame));
            } else {
                tw->input().TouchUp(g.finger, g.to);
                gestures.erase(gestures.begin() + static_cast<long>(i));
                continue;
            }
            ++i;
        }
    }

    // Every piece a finger can pick up or lead, outside the scene's bounds (fliers aside).
    std::vector<std::string> PiecesOutOfPlay() {
        std::vector<std::string> out;
        const auto* config = game::CameraContainingSceneSetup::FindConfig(tw.world());
        const game::SceneBounds* bounds = config ? config->sceneBounds.get() : nullptr;
        if (!bounds) return out;
        engine::Bounds b = bounds->GetBounds();
        b.size = b.size + engine::Vec3{2, 2, 0};  // a throw still landing is not lost
        auto check = [&](engine::Object& o) {
            const Vec2 p = o.position().xy();
            if (!b.Contains(p))
                out.push_back("\"" + o.path() + "\" at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        };
        for (auto* d : tw->FindObjectsOfType<game::DraggableRigidBody>())
            // A flier's own flights arc out of the view and back.
            if (!d->GetComponent<game::FlyingCharacterBehavior>()) check(d->object());
        for (auto* pony : tw->FindObjectsOfType<game::PonyBehavior>()) check(pony->object());
        return out;
    }

    std::mt19937 rng;
};

TEST_P(StormTest, AMinuteOfRandomTouchesThenThePlayerStillFinishesTheScene) {
    const StormCase c = GetParam();
    const std::string scene = game::IconTypes::SceneName(c.type);
    rng.seed(c.seed * 31u + static_cast<unsigned>(c.type));
    SCOPED_TRACE(scene + " seed " + std::to_string(c.seed));
    Open(scene);

    const int total = 60 * 60;
    std::vector<Gesture> gestures;
    int nextStart = 0;
    bool completedInStorm = false;
    for (int frame = 0; frame < total; ++frame) {
        if (frame >= nextStart && gestures.size() < 2) {
            // A second finger joins one that is down.
            const int finger = gestures.empty() ? 1 : 3 - gestures.front().finger;
            Gesture g = RandomGesture(finger, frame);
            if (!OnAWayHome(g.from) && !OnAWayHome(g.to)) gestures.push_back(g);
            nextStart = frame + (Uniform(0, 5) == 0 ? 1 : Uniform(2, 30));
        }
        Feed(gestures, frame);
        Frames(1);
        ASSERT_EQ(tw->scenes().activeSceneName(), scene) << "the storm left the scene at frame " << frame;
        if (game::SceneCompletionManager* m = completion(); m && m->completionOverlay) {
            completedInStorm = true;  // a lucky child: the storm itself finished it
            break;
        }
    }
    for (auto& g : gestures) tw->input().TouchUp(g.finger, g.to);
    gestures.clear();
    Seconds(4);  // what was thrown lands

    EXPECT_EQ(PiecesOutOfPlay(), std::vector<std::string>{});
    if (!completedInStorm) {
        EXPECT_TRUE(PlayByTouch(c.type)) << "after the storm its player could not finish " << scene;
    }
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
    RecordProperty("completedInStorm", completedInStorm ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, StormTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StormCase>& info) {
                             return game::IconTypes::SceneName(info.param.type) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace storm_test
