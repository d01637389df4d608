// The rooster's evening in the shipped scene: the clock at 19:00, the first fireflies where the
// round puts them, eight rounds of 26 creatures tapped by touch with the clock jumping between
// them, the crow heard only by creatures still there, and the sky body's one advance at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/activities/RoosterFireflyGame.h"
#include "game/activities/RoosterGame.h"
#include "game/activities/RoosterGameFirefly.h"
#include "game/activities/RoosterGameOrbitingBody.h"
#include "game/activities/RoosterGameStar.h"
#include "game/activities/RoosterStarGame.h"
#include "game/characters/LinearMovement.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

class RoosterSceneTest : public ActivityWorld {
protected:
    void SetUp() override {
        game::RoosterGameOrbitingBody::alternations = 0;
        game::RoosterGameOrbitingBody::allowFastForward = true;
        worldTime->NormalizeClockSpeed();
        Open("RoosterActivityScene");
        rooster = tw->FindObjectOfType<game::RoosterGame>();
        ASSERT_NE(rooster, nullptr);
    }
    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (T* c : tw->FindObjectsOfType<T>())
            if (!c->object().isDestroying() && !c->IsTapped) out.push_back(c);
        return out;
    }
    // Taps every creature of the round where it is now; returns how many were tapped.
    int TapRound() {
        int tapped = 0;
        for (int tries = 0; tries < 400; ++tries) {
            std::vector<engine::Object*> live;
            for (auto* f : Live<game::RoosterGameFirefly>()) live.push_back(&f->object());
            for (auto* s : Live<game::RoosterGameStar>()) live.push_back(&s->object());
            if (live.empty()) break;
            engine::Object* target = live.front();
            // Wait until it shows (the stars appear one after another) and is inside the view.
            const engine::Vec3 v = camera()->WorldToViewportPoint(target->position());
            if (target->localScale().x < 0.3f || v.x < 0.05f || v.x > 0.95f) {
                Frames(3);
                continue;
            }
            TapWorld(target->position().xy());
            ++tapped;
        }
        return tapped;
    }
    game::RoosterGame* rooster = nullptr;
};

TEST_F(RoosterSceneTest, EightRoundsOfTwentySixCreaturesAtNineteenAndFourThenComplete) {
    EXPECT_EQ(worldTime->GetTime().hour(), 19);
    EXPECT_EQ(worldTime->GetTime().minute(), 0);

    // The first round's two fireflies, 3.5 apart from 90 % of the view's width, at height 8.
    std::vector<game::RoosterGameFirefly*> first = Live<game::RoosterGameFirefly>();
    ASSERT_EQ(first.size(), 2u);
    const float x0 = camera()->ViewportToWorldPoint({0.9f, 0.5f, 0}).x;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(first[i]->object().position().x, x0 + 3.5f * static_cast<float>(i), 0.01f) << i;
        EXPECT_NEAR(first[i]->object().position().y, 8, 0.01f) << i;
    }

    // Fireflies and stars in turn, as the scene counts them: 2+3+4+5 and 2+3+3+4.
    const std::vector<int> expected{2, 2, 3, 3, 4, 3, 5, 4};
    int total = 0;
    for (int round = 0; round < 8; ++round) {
        EXPECT_EQ(worldTime->GetTime().hour(), round % 2 == 0 ? 19 : 4) << "round " << round;
        EXPECT_FALSE(completion()->completionOverlay) << "round " << round;
        const int n = TapRound();
        EXPECT_EQ(n, expected[static_cast<size_t>(round)]) << "round " << round;
        total += n;
        Seconds(2.2f);  // the clock runs forward, then the next round
    }
    EXPECT_EQ(total, 26);
    EXPECT_NE(completion()->completionOverlay, nullptr);
    Seconds(2);
    EXPECT_EQ(CountRoots("CompletionOverlay"), 1);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(RoosterSceneTest, TheCrowReachesOnlyCreaturesStillThereAndAgainOnlyAfterThreeSeconds) {
    Seconds(3);  // the rooster keeps quiet for the first 3 s of the program
    std::vector<game::RoosterGameFirefly*> flies = Live<game::RoosterGameFirefly>();
    ASSERT_EQ(flies.size(), 2u);
    engine::Object* bird = tw->FindWithTag("Rooster");
    ASSERT_NE(bird, nullptr);
    TapWorld(bird->position().xy() + engine::Vec2{0, 2.5f});
    // One hearer goes before the crow reaches it.
    tw->Destroy(&flies[1]->object());
    Seconds(0.6f);
    EXPECT_EQ(flies[0]->GetComponent<game::LinearMovement>()->speedX, 0) << "it stops to notice";
    Seconds(2);
    EXPECT_EQ(flies[0]->GetComponent<game::LinearMovement>()->speedX, flies[0]->normalSpeedX);

    // A second crow within 3 s of the first is ignored.
    TapWorld(bird->position().xy() + engine::Vec2{0, 2.5f});
    Seconds(0.6f);
    EXPECT_EQ(flies[0]->GetComponent<game::LinearMovement>()->speedX, flies[0]->normalSpeedX);
    Seconds(0.5f);
    TapWorld(bird->position().xy() + engine::Vec2{0, 2.5f});
    Seconds(0.6f);
    EXPECT_EQ(flies[0]->GetComponent<game::LinearMovement>()->speedX, 0);
}

TEST_F(RoosterSceneTest, TheSkyBodyAdvancesOnceAtATimeAndHandsBackItsSwitchWhenItGoes) {
    engine::Object* sun = tw->Find("Sky/Orbits/Sun");
    ASSERT_NE(sun, nullptr);
    auto* body = sun->GetComponent<game::RoosterGameOrbitingBody>();
    ASSERT_NE(body, nullptr);
    body->OnTouchUp(true);
    body->OnTouchUp(true);  // ignored: one advance runs
    Seconds(2.1f);
    EXPECT_EQ(worldTime->GetTime().hour(), 4);
    EXPECT_TRUE(game::RoosterGameOrbitingBody::allowFastForward);

    // A body destroyed mid-advance must not leave every other one blocked.
    body->OnTouchUp(true);
    EXPECT_FALSE(game::RoosterGameOrbitingBody::allowFastForward);
    tw->Destroy(sun);
    Frames(2);
    EXPECT_TRUE(game::RoosterGameOrbitingBody::allowFastForward);
}


TEST_F(RoosterSceneTest, ASkyBodyTappedWhileTheClockRacesToTheNextRoundWaitsItsTurn) {
    game::RoosterGameOrbitingBody* moon = tw->Find("Sky/Orbits/Moon")->GetComponent<game::RoosterGameOrbitingBody>();
    ASSERT_NE(moon, nullptr);
    ASSERT_EQ(TapRound(), 2);
    Seconds(0.4f);  // the clock races towards the star round
    moon->OnTouchUp(true);
    Seconds(2.2f);
    EXPECT_EQ(worldTime->GetTime().hour(), 4) << "the star round is played at night";
    EXPECT_EQ(Live<game::RoosterGameStar>().size(), 2u);

    // The other way round: a round that ends while the sky body's advance runs waits for it,
    // then runs its own; the clock never jumps.
    Seconds(3);
    moon->OnTouchUp(true);  // 9 h more
    ASSERT_FALSE(game::RoosterGameOrbitingBody::allowFastForward);
    ASSERT_EQ(TapRound(), 2);
    double last = worldTime->GetTime().GetNumberOfDays();
    double largestStep = 0;
    for (int f = 0; f < 300; ++f) {
        Frames(1);
        const double now = worldTime->GetTime().GetNumberOfDays();
        const double step = now - last;
        largestStep = std::max(largestStep, std::fabs(step - std::floor(step + 0.5)));  // whole days aside
        last = now;
    }
    EXPECT_LT(largestStep, 0.01) << "a day's hundredth a frame at most: one advance at a time";
    EXPECT_EQ(worldTime->GetTime().hour(), (4 + 9 + 15) % 24);
}

}  // namespace
}  // namespace activities_test
