// Tweens: timing, eases, completion, cancel and the object's lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestWorld.h"
#include "engine/anim/TweenManager.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Sixty frames make one second in these tests: 30 of them bring a one-second tween to its half.
// The object starts at x = 0 and scale 1, and the expected values rest on that. tw must stay
// declared before o, whose initializer uses it.
struct TweenTest : ::testing::Test {
    TestWorld tw{{.registerGame = false}};
    Object* o = tw->CreateObject("O");
};

TEST_F(TweenTest, MoveReachesTheTargetAtItsDurationAndCompletesOnce) {
    int completions = 0;
    Tween::MoveX(*o, 10, 1.0f).OnComplete([&] { ++completions; });
    tw.Frames(30);
    EXPECT_NEAR(o->position().x, 5, 0.01);
    // Frame 59 of 60, the last one on which the tween may still be unfinished.
    tw.Frames(29);
    EXPECT_EQ(completions, 0);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(o->position().x, 10);
    EXPECT_EQ(completions, 1);
    tw.Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
    Tween::MoveX(*o, 10, 0.5f).SetDelay(0.5f);
    tw.Frames(15);
    o->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // The delay ends on frame 30 with the object still at 4. Fifteen frames later half of the
    // tween is done: 4 + (10 - 4) * 0.5 = 7. A start value taken when the tween was made would
    // give 5 instead.
    tw.Frames(15);
    EXPECT_NEAR(o->position().x, 4, 1e-4);
    tw.Frames(15);
    EXPECT_NEAR(o->position().x, 7, 0.05);
    tw.Frames(15);
    EXPECT_FLOAT_EQ(o->position().x, 10);
}

TEST_F(TweenTest, EasesStartAndEndWhereTheyShould) {
    for (Ease e : {Ease::LINEAR, Ease::IN_SINE, Ease::OUT_SINE, Ease::IN_OUT_SINE, Ease::IN_CUBIC, Ease::OUT_CUBIC,
                   Ease::IN_OUT_CUBIC, Ease::IN_BACK, Ease::OUT_BACK, Ease::IN_OUT_BACK, Ease::SPRING}) {
        EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-5) << static_cast<int>(e);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-5) << static_cast<int>(e);
    }
    // PUNCH is left out of the loop because it comes back to 0 at the end instead of reaching 1.
    EXPECT_LT(EvaluateEase(Ease::IN_BACK, 0.2f), 0);   // dips below the start
    EXPECT_GT(EvaluateEase(Ease::SPRING, 0.4f), 1.2f);  // overshoots
    EXPECT_NEAR(EvaluateEase(Ease::PUNCH, 0), 0, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::PUNCH, 1), 0, 1e-6);
    EXPECT_GT(EvaluateEase(Ease::PUNCH, 0.125f), 0.9f);
}

TEST_F(TweenTest, PunchEndsOnTheStartAndSpringOnTheTarget) {
    Object* p = tw->CreateObject("P");
    Tween::Scale(*p, Vec2{2, 2}, 0.5f).SetEase(Ease::PUNCH);
    Tween::Scale(*o, Vec2{2, 2}, 0.5f).SetEase(Ease::SPRING);
    // Both scales run from 1 to 2, so a peak of 1.8 means the punch ease passed 0.8, and 2.2 means
    // the spring ease passed 1.2. The loop's 30 frames are exactly the half second of the tweens.
    float maxPunch = 1, maxSpring = 1;
    for (int i = 0; i < 30; ++i) {
        tw.Frames(1);
        maxPunch = std::max(maxPunch, p->localScale().x);
        maxSpring = std::max(maxSpring, o->localScale().x);
    }
    EXPECT_GT(maxPunch, 1.8f);
    EXPECT_FLOAT_EQ(p->localScale().x, 1);
    EXPECT_GT(maxSpring, 2.2f);
    EXPECT_FLOAT_EQ(o->localScale().x, 2);
}

TEST_F(TweenTest, CancelAllAndDestructionStopWithoutCompleting) {
    int completions = 0;
    Tween::MoveX(*o, 10, 0.5f).OnComplete([&] { ++completions; });
    Object* q = tw->CreateObject("Q");
    Tween::MoveX(*q, 10, 0.5f).OnComplete([&] { ++completions; });
    tw.Frames(5);
    // Five of 30 frames have passed, so x is about 10 * 5 / 30 = 1.67, under the limit of 2 below.
    // The 60 frames that follow run well past the tweens' end, where a completion still pending
    // would be counted.
    Tween::CancelAll(*o);
    tw->Destroy(q);
    tw.Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(o->position().x, 2);
}

TEST_F(TweenTest, ValueTweensReportEveryFrameAndDestroyOnComplete) {
    std::vector<float> seen;
    // The object is gone once the tween completes, so its end is read through the Ref and not
    // through o.
    Ref<Object> ref(o);
    Tween::Value(*o, 0, 1, 0.1f).OnUpdate([&](float v) { seen.push_back(v); }).DestroyOnComplete();
    tw.Frames(10);
    // A tenth of a second is six frames, each with a report. Stopping here on fewer also keeps
    // back() off an empty vector.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_FLOAT_EQ(seen.back(), 1);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_FALSE(ref);
}

TEST_F(TweenTest, ZeroDurationAppliesInTheSameFrame) {
    Tween::MoveX(*o, 3, 0);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(o->position().x, 3);
}

}  // namespace

namespace {

TEST_F(TweenTest, WorldRotationTakesTheShorterWayAndKeepsWholeTurns) {
    struct Case {
        float parent, start, target, end;  // world degrees; end is where the tween leaves it
    } cases[] = {
        {0, 730, 0, 720},      // two turns and 10 degrees: back 10, the turns stay
        {0, 350, 10, 370},     // forward through 360 rather than back 340
        {0, -170, 170, -190},  // 20 degrees the short way
        {90, 100, 0, 0},       // the world angle, not the local one, is tweened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Object* parent = tw->CreateObject("Parent");
        parent->SetLocalRotation(c.parent);
        Object* body = tw->CreateObject("Body", parent);
        // This is the world angle, so the parent has to be turned first: under a parent at 90, a
        // start of 100 leaves the body 10 degrees of its own.
        body->SetRotation(c.start);
        float furthest = 0;
        Tween::RotateWorldShortest(*body, c.target, 0.5f);
        // One frame more than the half second needs, so the end value is surely in place.
        for (int i = 0; i < 31; ++i) {
            tw.Frames(1);
            furthest = std::max(furthest, std::abs(body->rotation() - c.start));
        }
        EXPECT_NEAR(body->rotation(), c.end, 1e-3);
        // The shorter way is at most half a turn; the rest is room for rounding. Watching each
        // frame also catches a body that swings the long way and still lands on the right angle.
        EXPECT_LE(furthest, 180.01f);
        tw->Destroy(parent);
        tw.Frames(1);
    }
}

TEST_F(TweenTest, AlphaTreeFadesEveryRendererBelowTheObjectAsOne) {
    Object* bubble = tw->CreateObject("Bubble");
    auto* back = bubble->AddComponent<SpriteRenderer>();
    Object* icon = tw->CreateObject("IconSprite", bubble);
    auto* iconSprite = icon->AddComponent<SpriteRenderer>();
    Object* hidden = tw->CreateObject("Deeper", icon);
    // An inactive object two levels down must fade with the others, so that it doesn't show at
    // full strength if it is switched on later.
    hidden->SetActive(false);
    auto* deeper = hidden->AddComponent<SpriteRenderer>();
    int done = 0;
    Tween::AlphaTree(*bubble, 0, 0.5f).OnComplete([&] { ++done; });
    tw.Frames(15);
    EXPECT_NEAR(back->GetAlpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(iconSprite->GetAlpha(), back->GetAlpha());
    EXPECT_FLOAT_EQ(deeper->GetAlpha(), back->GetAlpha());
    tw.Frames(15);
    EXPECT_EQ(done, 1);
    for (auto* s : {back, iconSprite, deeper}) EXPECT_FLOAT_EQ(s->GetAlpha(), 0);
}

}  // namespace
