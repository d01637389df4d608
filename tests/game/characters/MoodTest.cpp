// Mood icons: the catalogue, the bubble's timeline (pop in, bob, swap, pop out), its touches,
// and the floating indicator's rise and end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Mood;
using game::MoodIndicatorScript;
using State = MoodIndicatorScript::State;

// Writes down each touch call in order, and whether a release was a tap. It serves both as the
// bubble's owner and as its delegate.
struct TouchRecorder : engine::Component, game::ITouchable {
    std::vector<std::string> seen;
    void OnTouchDown() override { seen.push_back("down"); }
    void OnTouchStationary() override { seen.push_back("stationary"); }
    void OnTouchUp(bool tap) override { seen.push_back(tap ? "up:tap" : "up:notap"); }
    void OnTouchCancelled() override { seen.push_back("cancelled"); }
};

class MoodTest : public ::testing::Test {
protected:
    MoodIndicatorScript* MakeBubble(engine::Object* owner) {
        engine::Object* o = tw->Instantiate(tw->resources().LoadTemplate("Characters/MoodBubble"), owner);
        // An ASSERT can't be used in a function that returns a value, so a failed load is reported
        // here and returned as null.
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<MoodIndicatorScript>() : nullptr;
    }
    static std::string Icon(MoodIndicatorScript* b) {
        // The icon is the sprite of the child object, while Alpha below reads the bubble's own
        // renderer.
        return b->iconObject->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    static float Alpha(MoodIndicatorScript* b) { return b->GetComponent<engine::SpriteRenderer>()->GetAlpha(); }
    testing_support::TestWorld tw;
};

TEST_F(MoodTest, EveryIconOfTheCatalogueIsShippedAndNumbersRunFromOneToTwelve) {
    // NONE is the last value of the walk and the one kind that has no picture, so it is checked
    // for an empty path instead.
    for (int i = 0; i <= static_cast<int>(Mood::SpriteType::NONE); ++i) {
        auto kind = static_cast<Mood::SpriteType>(i);
        std::string path = Mood::GetAssetPathFor(kind);
        if (kind == Mood::SpriteType::NONE) {
            EXPECT_EQ(path, "");
            continue;
        }
        EXPECT_EQ(path.rfind("MoodIcons/", 0), 0u) << Mood::Name(kind);
        // LoadIcon gives the path back when the picture exists. For a missing one it logs an
        // error, so the empty log below covers the whole catalogue.
        EXPECT_EQ(Mood::LoadIcon(tw.world(), path), path);
    }
    // A value outside the enumeration gives an empty path without an error, unlike a number
    // outside its range.
    EXPECT_EQ(Mood::GetAssetPathFor(static_cast<Mood::SpriteType>(40)), "");
    for (int n = 1; n <= 12; ++n) {
        std::string path = Mood::GetAssetPathFor(n, tw->log());
        EXPECT_EQ(path, "MoodIcons/Numbers/Number_" + std::to_string(n));
        EXPECT_EQ(Mood::LoadIcon(tw.world(), path), path);
    }
    EXPECT_TRUE(tw.ErrorLines().empty());
    // The nearest values outside the range on both sides, and a negative one. Each gives an empty
    // path and logs its own error.
    for (int n : {0, 13, -1}) EXPECT_EQ(Mood::GetAssetPathFor(n, tw->log()), "");
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>(3, "ERROR: Number sprites exist between 1 and 12."));
}

TEST_F(MoodTest, ABubbleStartsInvisiblePopsInAndBobsItsIcon) {
    engine::Object* owner = tw->CreateObject("Owner");
    auto* bubble = MakeBubble(owner);
    EXPECT_EQ(bubble->state, State::GONE);
    tw.Frames(1);
    // Checked after the first frame, when the bubble has set itself up but nothing has been asked
    // of it.
    EXPECT_FLOAT_EQ(Alpha(bubble), 0);
    EXPECT_FLOAT_EQ(bubble->initialScale, 1);

    // A duration of 0 means that no hide is planned; the bubble stays until another request.
    bubble->SetSprite(Mood::SpriteType::LOVE, 0);
    tw.Frames(1);  // a gone bubble shows the icon on the next frame
    EXPECT_EQ(Icon(bubble), "MoodIcons/HeartIcon");
    EXPECT_EQ(bubble->state, State::APPEARING);
    tw.Seconds(0.55f);
    EXPECT_EQ(bubble->state, State::VISIBLE);
    EXPECT_FLOAT_EQ(Alpha(bubble), 1);
    EXPECT_FLOAT_EQ(bubble->iconObject->GetComponent<engine::SpriteRenderer>()->GetAlpha(), 1);
    EXPECT_NEAR(bubble->object().localScale().x, 1, 1e-4);

    // The icon bounces between 0.25 below and above its rest height.
    float lo = 1e9f, hi = -1e9f;
    // The bounce repeats every pi / 3, about 1.05 s. Seventy frames are 1.17 s, so lo and hi see a
    // whole bounce wherever it begins.
    for (int i = 0; i < 70; ++i) {
        tw.Frames(1);
        float y = bubble->iconObject->localPosition().y - bubble->iconObjectY;
        float t = static_cast<float>(tw.now());
        // With |sin| at 0 the offset is -0.25, with |sin| at 1 it is 0.25. The phase comes from
        // the world's clock, not from the moment the bubble appeared.
        EXPECT_NEAR(y, std::abs(std::sin(3 * t)) * 0.5f - 0.25f, 1e-4);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    EXPECT_LT(lo, -0.2f);
    EXPECT_GT(hi, 0.2f);
    tw.Seconds(5);
    EXPECT_EQ(bubble->state, State::VISIBLE);  // no duration: it stays
}

TEST_F(MoodTest, ANewIconSwapsAfterThePopOutAndItsHideCountsFromTheRequest) {
    auto* bubble = MakeBubble(tw->CreateObject("Owner"));
    bubble->SetSprite(Mood::SpriteType::LOVE, 0);
    // Lets the first icon pop in fully, so that the next request meets a visible bubble and has to
    // pop it out first.
    tw.Seconds(1);
    bubble->SetSprite(Mood::SpriteType::HUNGRY, 3);
    tw.Frames(1);
    EXPECT_EQ(bubble->state, State::DISAPPEARING);
    tw.Seconds(0.5f);
    EXPECT_EQ(bubble->state, State::GONE);
    // The old picture stays through the pop out and even while the bubble is gone, so it is never
    // seen changing.
    EXPECT_EQ(Icon(bubble), "MoodIcons/HeartIcon");
    tw.Seconds(0.1f);  // 0.6 s after the request
    EXPECT_EQ(Icon(bubble), "MoodIcons/HungerIcon");
    EXPECT_EQ(bubble->state, State::APPEARING);
    // The three seconds are counted from SetSprite, not from the new icon's appearance at 0.6 s.
    // Counted from there the hide would come at 3.6 s, and the check at 3.05 s would fail.
    tw.Seconds(2.35f);  // 2.95 s
    EXPECT_EQ(bubble->state, State::VISIBLE);
    tw.Seconds(0.1f);  // 3.05 s: the request's own hide
    EXPECT_EQ(bubble->state, State::DISAPPEARING);
    tw.Seconds(0.55f);
    EXPECT_EQ(bubble->state, State::GONE);
    EXPECT_FLOAT_EQ(Alpha(bubble), 0);
}

TEST_F(MoodTest, EmptyAndBadRequestsHideTheBubbleAndKeepItHidden) {
    struct Case {
        const char* name;
        std::function<void(MoodIndicatorScript*)> request;
        bool error;
    } cases[] = {
        {"NONE", [](MoodIndicatorScript* b) { b->SetSprite(Mood::SpriteType::NONE, 2); }, false},
        {"number 13", [](MoodIndicatorScript* b) { b->SetNumberSprite(13, 0); }, true},
        {"missing picture", [](MoodIndicatorScript* b) { b->SetSprite(Mood::LoadIcon(b->world(), "MoodIcons/Nope"), 0); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case, so the count at the end belongs to this case alone.
        tw.ClearLines();
        auto* bubble = MakeBubble(tw->CreateObject("Owner"));
        bubble->SetNumberSprite(3, 0);
        // Starts each case from a fully visible bubble with a known icon, so that the request has
        // something to hide.
        tw.Seconds(1);
        ASSERT_EQ(bubble->state, State::VISIBLE);
        c.request(bubble);
        tw.Seconds(0.55f);
        EXPECT_EQ(bubble->state, State::GONE);
        // A bad request runs the same timeline as a good one: the old icon stays until the pop out
        // is over, and is then replaced by nothing.
        EXPECT_EQ(Icon(bubble), "MoodIcons/Numbers/Number_3");
        tw.Seconds(0.1f);
        EXPECT_EQ(Icon(bubble), "");
        // Goes past the 2 s duration of the NONE request too, so its planned hide is shown to
        // leave a gone bubble gone.
        tw.Seconds(3);
        EXPECT_EQ(bubble->state, State::GONE);
        EXPECT_EQ(tw.ErrorLines().size(), c.error ? 1u : 0u);
    }
}

TEST_F(MoodTest, TheBubbleKeepsItsSizeUnderAScaledOwner) {
    struct Case {
        float ownerScale, target;
    } cases[] = {{-2, 0.5f}, {4, 0.25f}, {0, 1}};  // a squashed owner does not divide by zero
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownerScale);
        engine::Object* owner = tw->CreateObject("Owner");
        // Only x is scaled, yet both axes of the bubble must follow it: the target is 1 / |x|, so
        // -2 gives 0.5 and 4 gives 0.25. A scale of 0 falls back to 1.
        owner->SetLocalScale({c.ownerScale, 1, 1});
        auto* bubble = MakeBubble(owner);
        bubble->SetSprite(Mood::SpriteType::STAR, 0);
        tw.Seconds(0.6f);
        EXPECT_NEAR(bubble->object().localScale().x, c.target, 1e-4);
        EXPECT_NEAR(bubble->object().localScale().y, c.target, 1e-4);
        EXPECT_TRUE(std::isfinite(bubble->object().localScale().x));
    }
    // Without an owner there is nothing to make up for, and the bubble grows to its own initial
    // scale.
    auto* alone = MakeBubble(nullptr);
    alone->SetSprite(Mood::SpriteType::STAR, 0);
    tw.Seconds(0.6f);
    EXPECT_NEAR(alone->object().localScale().x, 1, 1e-4);
}

TEST_F(MoodTest, TouchesOnTheBubbleGoToItsDelegateElseItsOwner) {
    engine::Object* owner = tw->CreateObject("Owner");
    auto* ownerTouches = owner->AddComponent<TouchRecorder>();
    auto* bubble = MakeBubble(owner);
    // Calls each handler directly, and the release both ways. It isn't a sequence one finger could
    // make; the point is that every call is passed on with its argument.
    auto touchAll = [](MoodIndicatorScript* b) {
        b->OnTouchDown();
        b->OnTouchStationary();
        b->OnTouchUp(false);
        b->OnTouchUp(true);
        b->OnTouchCancelled();
    };
    const std::vector<std::string> all{"down", "stationary", "up:notap", "up:tap", "cancelled"};
    touchAll(bubble);
    // No delegate is set, so the calls reach the touchable component on the bubble's parent.
    EXPECT_EQ(ownerTouches->seen, all);

    auto* delegate = tw->CreateObject("Delegate")->AddComponent<TouchRecorder>();
    bubble->delegateTouchable = engine::Ref<game::ITouchable>(delegate);
    touchAll(bubble);
    EXPECT_EQ(delegate->seen, all);
    // The owner's list hasn't grown: a delegate takes the touches instead of the owner, not as
    // well.
    EXPECT_EQ(ownerTouches->seen.size(), all.size());

    auto* alone = MakeBubble(nullptr);
    // There is nothing to compare; the test passes if the calls return.
    touchAll(alone);  // no owner and no delegate: dropped
}

TEST_F(MoodTest, AFloatingIndicatorSpringsUpRisesSwaysAndGoes) {
    auto t = tw->resources().LoadTemplate("Characters/FloatingMoodIndicator");
    auto* f = game::FloatingMoodIndicator::InstantiateWithNumber(tw.world(), t, 5, {3, 1});
    ASSERT_NE(f, nullptr);
    engine::Object* o = &f->object();
    // Needed because the indicator destroys itself at the end, when o may no longer be used.
    engine::Ref<engine::Object> ref(o);
    tw.Frames(1);
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite, "MoodIcons/Numbers/Number_5");
    tw.Seconds(0.4f);
    EXPECT_NEAR(o->localScale().x, 2, 1e-3);  // double size
    tw.Seconds(0.6f);  // one second after
    // One second after the start at (3, 1) the sway has added sin(2), about 0.91, and the rise has
    // added 4. The tolerances cover the one extra frame already run.
    EXPECT_NEAR(o->position().x, 3 + std::sin(2.0f), 0.08f);
    EXPECT_NEAR(o->position().y, 5, 0.1f);
    tw.Seconds(1.5f);  // 2.5 s
    EXPECT_TRUE(ref);
    // The indicator fades before it goes: at 2.5 s it still exists but is nearly invisible, and by
    // 2.65 s it is destroyed.
    EXPECT_LT(o->GetComponent<engine::SpriteRenderer>()->GetAlpha(), 0.3f);
    tw.Seconds(0.15f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(MoodTest, AFloatingIndicatorWithoutAnIconGoesAtOnceWithAnError) {
    auto t = tw->resources().LoadTemplate("Characters/FloatingMoodIndicator");
    engine::Object* a = tw->Instantiate(t);
    engine::Object* b = tw->Instantiate(t);
    engine::Ref<engine::Object> ra(a), rb(b);
    // The two kinds of request fail separately: one by a kind without a picture, the other by a
    // number outside 1 to 12.
    a->GetComponent<game::FloatingMoodIndicator>()->AppearWithSpriteType(Mood::SpriteType::NONE, {0, 0});
    b->GetComponent<game::FloatingMoodIndicator>()->AppearWithNumber(0, {0, 0});
    tw.Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // The number request leaves two lines: the catalogue reports the range first, then the
    // indicator reports that it can't show the number.
    EXPECT_EQ(tw.ErrorLines(), (std::vector<std::string>{"ERROR: Sprite type not supported: NONE",
                                                          "ERROR: Number sprites exist between 1 and 12.",
                                                          "ERROR: Number sprite not supported: #0"}));
}

TEST_F(MoodTest, ABubbleWithoutItsIconChildSaysSoAndStillPopsInAndOut) {
    engine::Object* o = tw->CreateObject("BareBubble");
    // The bubble gets its renderer but no child for the icon, which it looks for as soon as it is
    // added.
    o->AddComponent<engine::SpriteRenderer>();
    auto* bubble = o->AddComponent<MoodIndicatorScript>();
    // The error is there before any frame has run. ASSERT is needed because the next line reads
    // the first entry.
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("IconSprite"), std::string::npos);
    bubble->SetSprite(Mood::SpriteType::LOVE, 1);
    // The pop in takes about half a second, so the bubble is fully visible before its hide comes
    // at 1 s; at 1.6 s the pop out is over as well.
    tw.Seconds(0.6f);
    EXPECT_EQ(bubble->state, State::VISIBLE);
    tw.Seconds(1);
    EXPECT_EQ(bubble->state, State::GONE);
    // Setting an icon and hiding it again adds no error: the missing child is reported once, when
    // the bubble is added.
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
}

}  // namespace
