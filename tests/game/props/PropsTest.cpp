// The props' rules as a child meets them: taps on the home button and the sign, impacts on the
// ground, a spinning snowball on ice, a ground prop's life.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/ActivityWorld.h"
#include "game/props/BasketScript.h"
#include "game/props/GroundPropBehavior.h"
#include "game/props/IceBlockScript.h"
#include "game/props/RedAppleScript.h"
#include "game/props/SoundOnImpactBehavior.h"
#include "game/props/WoodenSignButtonScript.h"

namespace {

using game::WoodenSignButtonScript;
using State = WoodenSignButtonScript::ButtonState;

// Puts props into the opened fall scene, acts on them with taps, set speeds or direct calls, and
// checks after a stretch of simulated time how they look, sound and behave. Make loads a finished
// prop from its template, while Box and Body build bare physics objects whose motion the test
// controls. Time passes through Frames and Seconds, so the waits in a test add up to one timeline
// and their order matters. RedAppleTest adds a hand-built apple on this fixture, and
// GroundPropScale checks the scale curves without any world.
struct PropsTest : activities_test::ActivityWorld {
    // In its own season, so no season change holds the input.
    void SetUp() override {
        season->SetInitialSeason(game::Season::FALL);
        Open("FallActivityScene");
    }

    engine::Object* Make(const char* templatePath, engine::Vec2 at) {
        engine::Object* o = tw->Instantiate(tw->resources().LoadTemplate(templatePath), {at, 0});
        // One frame runs before the prop is handed out, so its components have had a first update
        // when the test reads them.
        Frames(1);
        return o;
    }
    // A solid box, static unless it gets a body.
    engine::Object* Box(const char* name, engine::Vec2 at, engine::Vec2 size, const char* tag = "") {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition({at, 0});
        o->SetTag(tag);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    engine::Rigidbody2D* Body(engine::Object* o) {
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        // Without gravity the speed a test sets is the speed at which the body hits.
        body->gravityScale = 0;
        return body;
    }
    // Tests take this count beforehand and compare the difference, so transitions from before do
    // not matter.
    int changes() const { return sceneChange->transitionCount; }
};

TEST_F(PropsTest, HomeButtonNeedsTwoTapsWithinThreeSeconds) {
    engine::Object* button = Make("Props/WoodenHomeButton", {0, 0});
    auto* script = button->GetComponent<WoodenSignButtonScript>();
    // The resting scale comes from the prop itself; arming must double it, whatever it is.
    const float small = button->localScale().x;
    const int before = changes();

    TapWorld(button->position().xy());
    Seconds(0.5f);
    EXPECT_EQ(script->state, State::ACTIVATED);
    EXPECT_NEAR(button->localScale().x, 2 * small, 0.05f * small) << "armed: full size";
    EXPECT_EQ(changes(), before) << "one tap only arms it";

    // 0.5 + 2.7 = 3.2 s since the tap, just past the 3 s limit, so the button is disarmed. The
    // next half second leaves time for the shrinking to finish.
    Seconds(2.7f);  // 3 s after the tap it shrinks back
    EXPECT_EQ(script->state, State::NONE);
    Seconds(0.5f);
    EXPECT_NEAR(button->localScale().x, small, 0.05f * small);
    EXPECT_EQ(changes(), before);

    // The earlier tap has lapsed, so this one arms the button afresh, and the next comes 1 s
    // later, inside the limit.
    TapWorld(button->position().xy());
    Seconds(1);
    TapWorld(button->position().xy());
    EXPECT_EQ(script->state, State::ACTION);
    EXPECT_EQ(changes(), before + 1) << "the second tap within 3 s goes home";
    TapWorld(button->position().xy());
    EXPECT_EQ(changes(), before + 1) << "a tap while going does nothing";
}

TEST_F(PropsTest, HomeButtonKeepsToTheTopRightCorner) {
    engine::Object* button = Make("Props/WoodenHomeButton", {0, 0});
    Frames(2);
    engine::Camera* cam = camera();
    // The view's top right corner is the camera's position plus half the view's height, and that
    // half height times the aspect for the width. The button was made at the origin, so it must
    // have moved there by itself, to within 4 units on both axes.
    const engine::Vec2 corner = cam->object().position().xy() +
                                engine::Vec2{cam->orthographicSize * cam->aspect(), cam->orthographicSize};
    const engine::Vec2 p = button->position().xy();
    EXPECT_LT(p.x, corner.x);
    EXPECT_LT(p.y, corner.y);
    EXPECT_GT(p.x, corner.x - 4);
    EXPECT_GT(p.y, corner.y - 4);
}

TEST_F(PropsTest, WoodenSignGoesHomeOnTheFirstTap) {
    engine::Object* sign = Make("Props/WoodenSign", {-10, -6});
    const int before = changes();
    // The tap lands 2 units above the sign's position. Unlike the home button, the sign needs no
    // arming.
    TapWorld(sign->position().xy() + engine::Vec2{0, 2});
    EXPECT_EQ(changes(), before + 1);
}

// A box thrown at the ground at a speed; returns its impact sound.
struct Throw {
    float speed;
    const char* groundTag;
    float volume;  // < 0: silent
};

TEST_F(PropsTest, ImpactsOnTheGroundSoundByTheirSpeed) {
    const Throw cases[] = {{25, "GroundCollider", 0.5f}, {75, "GroundCollider", 1}, {25, "Untagged", -1}};
    float x = -30;
    for (const Throw& c : cases) {
        Box("Floor", {x, -20}, {6, 1}, c.groundTag);
        // The floor's top is at -19.5 and the box's underside at -17.5, a gap of 2 units. At speed
        // 25 that takes 0.08 s, about five frames, so the 30 frames watched below are plenty.
        engine::Object* box = Box("Thrown", {x, -17}, {1, 1});
        auto* body = Body(box);
        auto* impact = box->AddComponent<game::SoundOnImpactBehavior>();
        Frames(1);
        body->SetVelocity({0, -c.speed});
        engine::AudioSource* sound = impact->audioSource.get();
        ASSERT_NE(sound, nullptr);
        bool played = false;
        float volume = 0;
        for (int f = 0; f < 30 && !played; ++f) {
            Frames(1);
            // The volume is taken in the first frame in which the sound is heard, the one that
            // belongs to this impact.
            if (sound->IsPlaying()) played = true, volume = sound->volume;
        }
        if (c.volume < 0) {
            EXPECT_FALSE(played) << c.groundTag;
        } else {
            ASSERT_TRUE(played) << c.speed;
            EXPECT_NEAR(volume, c.volume, 0.05f) << c.speed;
            EXPECT_TRUE(tw.HasLine("Impact relative speed: "));
        }
        // Floors are 6 wide and 15 apart, so a box cannot touch the floor of another case.
        x += 15;
    }
}

TEST_F(PropsTest, ASecondImpactWhileTheSoundPlaysIsSilent) {
    Box("Floor", {0, -20}, {6, 1}, "GroundCollider");
    engine::Object* box = Box("Thrown", {0, -18.5f}, {1, 1});
    auto* body = Body(box);
    auto* impact = box->AddComponent<game::SoundOnImpactBehavior>();
    Frames(1);
    body->SetVelocity({0, -40});
    // The gap is 0.5 units, so at speed 40 the hit comes within a frame or two. The loop stops
    // there, while the sound is still young.
    for (int f = 0; f < 20 && !impact->audioSource->IsPlaying(); ++f) Frames(1);
    ASSERT_TRUE(impact->audioSource->IsPlaying());
    const float first = impact->audioSource->volume;
    // The first impact logged its speed too. With the log emptied, a line found later must come
    // from the second hit.
    tw.ClearLines();
    // Three frames at 10 units per second lift the box by 0.5, and six frames at 5 bring it down
    // by the same 0.5, back to the floor.
    body->SetVelocity({0, 10});  // bounce off, and come straight back softly
    Frames(3);
    body->SetVelocity({0, -5});
    Frames(6);
    EXPECT_FALSE(tw.HasLine("Impact relative speed: ")) << "no second hit while the first sounds";
    // The first sound is still playing, so IsPlaying cannot tell whether a second one started. An
    // unchanged volume and the missing log line show it instead.
    EXPECT_FLOAT_EQ(impact->audioSource->volume, first);
}

TEST_F(PropsTest, IceSqueaksOnlyUnderASpinningSnowballAtMostEveryOneAndAHalfSeconds) {
    engine::Object* ice = Make("Props/IceBlock", {0, -20});
    auto* squeak = ice->GetComponent<engine::AudioSource>();
    auto* script = ice->GetComponent<game::IceBlockScript>();
    engine::Object* ball = Box("Snowball", {0, -17.9f}, {1.2f, 1.2f}, "Snowball");
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    // The stronger gravity keeps the ball pressed on the ice, so the contact lasts through the
    // spinning.
    body->gravityScale = 3;
    Seconds(1);
    EXPECT_FALSE(script->audioCooldown) << "a snowball resting still makes no sound";
    EXPECT_FALSE(squeak->IsPlaying());

    int squeaks = 0;
    bool wasCooling = false;
    for (int f = 0; f < 240; ++f) {  // four seconds of spinning on the ice
        // The spin is set anew each frame because friction would wear it down. Sideways speed is
        // cleared so the ball does not roll off the block, and the vertical speed is kept so it
        // goes on resting on the ice.
        body->SetAngularVelocity(400);
        body->SetVelocity({0, body->velocity().y});
        Frames(1);
        // Counts the moments when the cooldown switches on, not the frames it lasts. This needs
        // the flag to be seen off for at least one frame between two squeaks.
        if (script->audioCooldown && !wasCooling) ++squeaks;
        wasCooling = script->audioCooldown;
    }
    // 240 frames are 4 s; a fourth squeak would be due at 4.5 s.
    EXPECT_EQ(squeaks, 3) << "at 0, 1.5 and 3 s";
}

TEST_F(PropsTest, AGroundPropGrowsStandsAndShrinksAwayAfterItsLifetime) {
    engine::Object* prop = Make("Props/GroundProp", {0, -6});
    auto* ground = prop->GetComponent<game::GroundPropBehavior>();
    EXPECT_FLOAT_EQ(prop->localScale().x, 0) << "hidden until spawned";
    // The reference turns false when the object is destroyed, which the raw pointer cannot show.
    engine::Ref<engine::Object> ref = prop;

    // Grows for 0.5 s and begins to shrink 2 s after this call.
    ground->SpawnAnimated(0.5f, 2);
    Seconds(0.25f);
    EXPECT_GT(prop->localScale().x, prop->localScale().y) << "it widens before it stands up";
    // 0.25 + 0.35 = 0.6 s, past the growing time, so both axes must have reached full size.
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(prop->localScale().x, 1);
    EXPECT_FLOAT_EQ(prop->localScale().y, 1);
    // 0.6 + 1.4 reaches the 2 s lifetime. The shrink lasts 0.3 s, so 0.3 * 0.8 = 0.24 s more is
    // the point where the width is gone but some height is left; 0.02 s is slack for frame
    // rounding.
    Seconds(1.4f + 0.3f * 0.8f + 0.02f);  // 2 s after spawning, and 80% into the shrink
    ASSERT_TRUE(ref);
    EXPECT_NEAR(prop->localScale().x, 0, 0.06f) << "narrow at 80% of the shrink";
    EXPECT_GT(prop->localScale().y, 0);
    // About 2.36 s after spawning, past the end of the shrink at 2.3 s.
    Seconds(0.1f);
    EXPECT_FALSE(ref) << "destroyed once shrunk";
}

// The two curves have their turning point at 0.8: growing has reached full width there, and
// shrinking has lost all its width while some height is left. The end values must be exact, or a
// prop would stand slightly off size or leave a sliver.
TEST(GroundPropScale, GrowsWideFirstAndShrinksNarrowFirst) {
    using G = game::GroundPropBehavior;
    EXPECT_EQ(G::GrowScale(0), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(G::GrowScale(0.8f).x, 1);
    EXPECT_EQ(G::GrowScale(1), (engine::Vec2{1, 1}));
    EXPECT_FLOAT_EQ(G::ShrinkScale(0).x, 1);
    EXPECT_FLOAT_EQ(G::ShrinkScale(0).y, 1);
    EXPECT_FLOAT_EQ(G::ShrinkScale(0.8f).x, 0);
    EXPECT_GT(G::ShrinkScale(0.8f).y, 0);
    EXPECT_EQ(G::ShrinkScale(1), (engine::Vec2{0, 0}));
}


TEST_F(PropsTest, APressedRockTiltsAndAlwaysSpringsBackWhenLetGo) {
    engine::Object* rock = Make("Props/Rock", {-5, -8});
    const engine::Vec2 top = rock->position().xy() + engine::Vec2{0, 1.5f};
    // The finger is put down and lifted by separate events, because the tilt builds up while the
    // rock is held.
    tw->input().TouchDown(1, ScreenOf(top));
    Seconds(1.1f);
    EXPECT_NEAR(rock->localRotation(), 15, 0.5f);
    tw->input().TouchUp(1, ScreenOf(top));
    Seconds(0.7f);
    EXPECT_NEAR(rock->localRotation(), 0, 1);
}

TEST_F(PropsTest, TheBasketShowsTheCountUpToTenThenHeartsAndFillsAtFifteenAndThirty) {
    auto* basket = tw->Find("Basket")->GetComponent<game::BasketScript>();
    engine::Object* fill1 = tw->Find("Basket/Fill1");
    engine::Object* fill2 = tw->Find("Basket/Fill2");
    EXPECT_FLOAT_EQ(fill1->localScale().x, 0);
    // Finds the icon now floating in the scene. Indicators already being destroyed are passed
    // over, since a replaced one can still be among the root objects. With none left the result is
    // empty and the check on the icon fails.
    auto shown = [&] {
        std::string icon;
        for (engine::Object* o : tw->RootObjects())
            if (o->name() == "FloatingMoodIndicator" && !o->isDestroying())
                icon = o->GetComponent<engine::SpriteRenderer>()->sprite;
        return icon;
    };
    for (int n = 1; n <= 31; ++n) {
        basket->OnItemAdded();
        Frames(1);
        const std::string icon = shown();
        const std::string expected = n <= 10 ? "Number_" + std::to_string(n) : "Heart";
        EXPECT_NE(icon.find(expected), std::string::npos) << n << ": " << icon;
        // The fill levels are checked on either side of their thresholds: 14 and 16 around the
        // first, 29 and the end of the loop around the second. The item after the threshold is
        // used because the 0.2 s between items lets the fill grow past half size.
        if (n == 14) {
            EXPECT_FLOAT_EQ(fill1->localScale().x, 0);
        }
        if (n == 16) {
            EXPECT_GT(fill1->localScale().x, 0.5f) << "the first fill level at 15";
        }
        if (n == 29) {
            EXPECT_FLOAT_EQ(fill2->localScale().x, 0);
        }
        Seconds(0.2f);
    }
    EXPECT_GT(fill2->localScale().x, 0.5f) << "the second at 30";
    // The first error line is read only when the check fails, and then there is at least one.
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(PropsTest, AQuickCountReplacesTheOneBeforeSoTheNumbersDoNotStack) {
    auto* basket = tw->Find("Basket")->GetComponent<game::BasketScript>();
    auto showing = [&] {
        int n = 0;
        for (engine::Object* o : tw->RootObjects())
            if (o->name() == "FloatingMoodIndicator" && !o->isDestroying()) ++n;
        return n;
    };
    for (int n = 1; n <= 4; ++n) {
        basket->OnItemAdded();
        Seconds(0.2f);  // quicker than a number floats out of the way
        // Exactly one: the new number is there and the one before it is gone or on its way out.
        EXPECT_EQ(showing(), 1) << n;
    }
    Seconds(3);
    EXPECT_EQ(showing(), 0);
}

// --- the red apple ----------------------------------------------------------------------------

struct RedAppleTest : PropsTest {
    // A branch (a still body) holding an apple by a hinge, or a loose apple lying about.
    game::RedAppleScript* Apple(engine::Vec2 at, bool hanging) {
        engine::Object* branch = tw->CreateObject("Branch");
        branch->SetPosition({at, 0});
        // A kinematic body is not moved by gravity, so the branch stays in place and can carry the
        // hinge.
        branch->AddComponent<engine::Rigidbody2D>()->bodyType = engine::Rigidbody2D::BodyType::KINEMATIC;
        engine::Object* apple = tw->CreateObject("Apple", branch);
        apple->SetLocalPosition({0, -1, 0});
        auto* body = apple->AddComponent<engine::Rigidbody2D>();
        // A loose apple has nothing to rest on, so without gravity it stays where it was put.
        body->gravityScale = hanging ? 1 : 0;
        apple->AddComponent<engine::CircleCollider2D>()->radius = 0.8f;
        apple->AddComponent<engine::SpriteRenderer>()->sprite = "Scenes/Common/WanderArea";
        if (hanging) {
            // The hinge sits on the branch and names the apple's body as the connected one.
            // Whether the apple still hangs is therefore read from the branch, as the tests below
            // do.
            auto* hinge = branch->AddComponent<engine::HingeJoint2D>();
            hinge->SetConnectedBody(body);
        }
        // Added after the body, sprite and hinge, so these are in place when the script starts.
        // The tests expect JOINTED with a hinge and LOOSE without one.
        auto* script = apple->AddComponent<game::RedAppleScript>();
        script->onTapForceDirection = {0, 0};
        script->spriteCrunch01 = "Crunch1";
        script->spriteCrunch02 = "Crunch2";
        Frames(1);
        return script;
    }
};

TEST_F(RedAppleTest, ThreeBitesAtLeastACooldownApartEatItAndItGoesTwoSecondsLater) {
    game::RedAppleScript* apple = Apple({0, 0}, false);
    ASSERT_EQ(apple->state, game::RedAppleScript::State::LOOSE) << "no joint holds it";
    EXPECT_TRUE(apple->IsEdible());
    engine::Ref<engine::Object> ref = &apple->object();
    int finished = 0;
    apple->SetEatingFinishedAction([&](game::IEatableObject&) { ++finished; });

    apple->CrunchOnce();
    EXPECT_EQ(apple->GetComponent<engine::SpriteRenderer>()->sprite, "Crunch1");
    Seconds(0.2f);
    // The bites fall at 0, 0.2, 0.35 and 0.7 s. The one at 0.2 does not count, so two of three are
    // left, and the one at 0.35 is accepted again.
    apple->CrunchOnce();  // too soon: ignored
    EXPECT_EQ(apple->crunchesLeft, 2);
    Seconds(0.15f);
    apple->CrunchOnce();
    EXPECT_EQ(apple->GetComponent<engine::SpriteRenderer>()->sprite, "Crunch2");
    Seconds(0.35f);
    apple->CrunchOnce();
    EXPECT_EQ(apple->state, game::RedAppleScript::State::GONE);
    EXPECT_FALSE(apple->IsEdible());
    EXPECT_EQ(finished, 1);
    Seconds(0.35f);
    // The cooldown has passed by now, so this bite is refused because the apple is gone, and the
    // finished action does not run twice.
    apple->CrunchOnce();  // nothing left to bite
    EXPECT_EQ(finished, 1);
    TapWorld(apple->object().position().xy());  // an apple on its way out is left alone
    EXPECT_EQ(apple->state, game::RedAppleScript::State::GONE);
    // 0.35 + 1.4 s plus the frames of the tap comes just short of 2 s, so the apple must still
    // exist. The next 0.3 s go past it.
    Seconds(1.4f);  // 1.8 s after the last bite
    ASSERT_TRUE(ref);
    Seconds(0.3f);
    EXPECT_FALSE(ref) << "destroyed 2 s after the last bite";
}

TEST_F(RedAppleTest, ATappedHangingAppleFallsOffAndJumpsUpAndRight) {
    game::RedAppleScript* apple = Apple({0, 0}, true);
    ASSERT_EQ(apple->state, game::RedAppleScript::State::JOINTED);
    EXPECT_FALSE(apple->IsEdible()) << "a hanging apple is not food yet";
    const engine::Vec2 start = apple->object().position().xy();
    TapWorld(start);
    EXPECT_EQ(apple->state, game::RedAppleScript::State::LOOSE);
    // Falling off means that the hinge has let go of the apple's body, not just that the state has
    // changed.
    EXPECT_FALSE(tw->Find("Branch")->GetComponent<engine::HingeJoint2D>()->connectedBody);
    // Looked at after just 0.1 s, because gravity acts on this apple and will pull it down again.
    Seconds(0.1f);
    EXPECT_GT(apple->object().position().x, start.x + 0.05f);
    EXPECT_GT(apple->object().position().y, start.y);
}

TEST_F(RedAppleTest, AnAppleKeptOnItsJointStillLoosensOnRelease) {
    game::RedAppleScript* apple = Apple({0, 0}, true);
    // The state and the hinge are separate: with this switched off the tap still makes the apple
    // LOOSE, but the branch keeps its body.
    apple->unjointOnTouch = false;
    TapWorld(apple->object().position().xy());
    EXPECT_EQ(apple->state, game::RedAppleScript::State::LOOSE);
    EXPECT_TRUE(tw->Find("Branch")->GetComponent<engine::HingeJoint2D>()->connectedBody) << "still hangs";
}

}  // namespace
