// The worm's head: a tap makes it jump; resting against the big apple it bites it, a mark at the
// touching point each time, no more often than the apple's cooldown, until the apple has gone.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/WormHeadBehavior.h"
#include "game/props/LargeRedAppleScript.h"

namespace {

// Presses a ball-shaped head into a ball-shaped apple in a small physics world and checks
// velocity, bite count and the apple's end. Ball builds both bodies alike, the tests add the game
// scripts on top, and Bites counts the marks hanging on the apple. Time passes only while a test
// runs frames.
class WormHeadTest : public ::testing::Test {
protected:
    engine::Object* Ball(const std::string& name, const std::string& tag, engine::Vec2 at, float radius) {
        engine::Object* o = tw->CreateObject(name);
        o->SetTag(tag);
        o->SetPosition({at.x, at.y, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        o->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return o;
    }
    // A mark that is being destroyed may still sit among the children, so it is left out of the
    // count.
    int Bites(engine::Object* apple) {
        int n = 0;
        for (engine::Object* child : apple->children())
            if (child->name() == "AppleBite" && !child->isDestroying()) ++n;
        return n;
    }
    testing_support::TestWorld tw;
};

TEST_F(WormHeadTest, ATapJumpsTheHeadUpAndToTheRight) {
    engine::Object* head = Ball("WormHead", "WormHead", {0, 0}, 0.6f);
    head->AddComponent<game::WormHeadBehavior>();
    tw.Frames(1);
    head->GetComponent<game::WormHeadBehavior>()->OnTouchUp(false);
    EXPECT_EQ(head->GetComponent<engine::Rigidbody2D>()->velocity().x, 0) << "no tap, no jump";
    head->GetComponent<game::WormHeadBehavior>()->OnTouchUp(true);
    const engine::Vec2 v = head->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(v.x, 200);
    EXPECT_FLOAT_EQ(v.y, 100);
}

TEST_F(WormHeadTest, PushedAgainstTheBigAppleItBitesUntilTheAppleHasGone) {
    // The radii add up to 1.6 while the centres are 1.5 apart, so the two overlap by 0.1 from the
    // start and the first push already finds a contact.
    engine::Object* apple = Ball("LargeApple", "RedAppleLarge", {1.5f, 0}, 1);
    apple->GetComponent<engine::Rigidbody2D>()->linearDrag = 30;  // its hops stay short
    auto* script = apple->AddComponent<game::LargeRedAppleScript>();
    script->crunchMaskTemplate = tw->resources().LoadTemplate("Scenes/WormActivityScene/AppleBite");
    engine::Object* head = Ball("WormHead", "WormHead", {0, 0}, 0.6f);
    head->AddComponent<game::WormHeadBehavior>();
    auto* headBody = head->GetComponent<engine::Rigidbody2D>();
    // The apple is freed once it has shrunk away: look at it through a reference that knows.
    const engine::Ref<engine::Object> alive(apple);
    int crunches = 0;
    auto keepPushing = [&](float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.2 s gives 12 frames, 0.05 s gives 3 and
        // 1.5 s gives 90.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5f); ++f) {
            // The reference must be asked first: once the apple is freed, the raw pointer may no
            // longer be followed.
            if (!alive.get() || apple->isDestroying()) break;
            const engine::Vec2 d = apple->position().xy() - head->position().xy();
            // Set anew before each frame, since contacts change the velocity; a distance of 1.5
            // gives a speed of 15.
            headBody->SetVelocity(d * 10.0f);  // the worm presses on into the apple
            tw.Frames(1);
            // The script goes with its apple, so the count is copied out while the apple lives;
            // the check for five bites reads this copy.
            if (alive.get()) crunches = script->crunches;
        }
    };
    keepPushing(0.2f);
    EXPECT_EQ(crunches, 1) << "the first touch bites";
    EXPECT_TRUE(tw.HasLine("Contacts: "));
    EXPECT_EQ(Bites(apple), 1);
    keepPushing(0.05f);
    EXPECT_EQ(crunches, 1) << "the apple's cooldown holds the next bite";
    keepPushing(0.2f);
    EXPECT_EQ(crunches, 2);
    EXPECT_LT(apple->localScale().x, 0.8f) << "each bite shrinks the apple";
    keepPushing(1.5f);
    EXPECT_EQ(crunches, 5);
    EXPECT_TRUE(!alive.get() || apple->isDestroying()) << "the last bite shrinks the apple away";
    tw.Frames(2);
    EXPECT_EQ(tw->Find("LargeApple"), nullptr);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
