// The season's dress of a scene's pictures and the night's tint of its sky, stars and day creatures.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/SeasonalVisitor.h"
#include "game/world/PhaseOfDayTint.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/SeasonDress.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::PhaseOfDay;
using game::Season;

// Adds a picture with a season dress to the shared world. The tests differ in when the season is
// set relative to the picture's first frame, because that is when the dress is first put on.
class SceneDressingTest : public world_test::WorldFixture {
protected:
    // Hands the object back through o so that a caller can destroy it. The spring and summer
    // pictures are left empty on purpose: for those seasons the sprite has to show the path it was
    // built with. The dress takes effect on the next frame, so callers run one before they look.
    engine::SpriteRenderer* DressedSprite(engine::Object*& o) {
        o = tw->CreateObject("Hills");
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "Scenes/TreeFriendScene/FarHills";
        auto* dress = o->AddComponent<game::SeasonDress>();
        dress->fallSprite = "Scenes/TreeFriendScene/FarHillsFall";
        dress->winterSprite = "Scenes/TreeFriendScene/FarHillsWinter";
        return sprite;
    }
};

TEST_F(SceneDressingTest, APictureTakesTheSeasonAtStartAndAnEmptyOneIsTheBuiltPicture) {
    struct Case {
        Season season;
        const char* expected;
    } cases[] = {
        {Season::SPRING, "Scenes/TreeFriendScene/FarHills"},  // no spring picture given
        {Season::SUMMER, "Scenes/TreeFriendScene/FarHills"},
        {Season::FALL, "Scenes/TreeFriendScene/FarHillsFall"},
        {Season::WINTER, "Scenes/TreeFriendScene/FarHillsWinter"},
    };
    for (const auto& c : cases) {
        // The season is set before the picture is created, since the test is about what it picks
        // up at its start.
        season->SetInitialSeason(c.season);
        engine::Object* o = nullptr;
        engine::SpriteRenderer* sprite = DressedSprite(o);
        tw.Frames(1);
        EXPECT_EQ(sprite->sprite, c.expected) << static_cast<int>(c.season);
        // Each season gets a new object. The frame after Destroy lets the old one go before the
        // next is made.
        tw->Destroy(o);
        tw.Frames(1);
    }
}

TEST_F(SceneDressingTest, AScenesSeasonChangeRedressesItHalfwayThroughTheTransition) {
    MakeCamera();
    tw->CreateObject("GameMusic")->AddComponent<game::BackgroundMusicManager>();
    engine::Object* change = tw->CreateObject("SeasonChange");
    auto* manager = change->AddComponent<game::SeasonChangeManager>();
    manager->overlayTemplate = tw->resources().LoadTemplate("Seasons/SeasonChangeOverlay");
    auto* music = change->AddComponent<engine::AudioSource>();
    music->clip = "Seasons/SeasonChangeMusic";
    manager->seasonChangeMusic = music;
    season->SetInitialSeason(Season::FALL);
    engine::Object* o = nullptr;
    engine::SpriteRenderer* sprite = DressedSprite(o);
    tw.Frames(1);
    // If the picture isn't in its fall dress here, the checks of the change below would mean
    // nothing, so the test stops.
    ASSERT_EQ(sprite->sprite, "Scenes/TreeFriendScene/FarHillsFall");

    season->SetNextSeason();  // the tree friend's reward: fall to winter
    tw.Seconds(2.0f);         // a third of the way: still fall under the overlay
    EXPECT_EQ(sprite->sprite, "Scenes/TreeFriendScene/FarHillsFall");
    // Four seconds in all, two thirds of the six second transition, so the change at the halfway
    // point of three seconds has passed.
    tw.Seconds(2.0f);
    EXPECT_EQ(sprite->sprite, "Scenes/TreeFriendScene/FarHillsWinter");
    tw.Seconds(3.0f);
    EXPECT_EQ(sprite->sprite, "Scenes/TreeFriendScene/FarHillsWinter");
    // And round to the summer picture it was built with.
    season->SetSeason(Season::SUMMER);
    // Seven seconds outlast the whole transition. The dress has to remember the built picture,
    // because by now the sprite's own path has been overwritten with the fall and winter ones.
    tw.Seconds(7.0f);
    EXPECT_EQ(sprite->sprite, "Scenes/TreeFriendScene/FarHills");
}

// A change under way normally keeps the old dress until halfway. A picture that first starts
// during the change has never shown the old season, so it has to begin in the new one.
TEST_F(SceneDressingTest, ASceneThatSetItsSeasonAtCreationDoesNotShowTheSeasonItLeft) {
    MakeCamera();
    tw->CreateObject("GameMusic")->AddComponent<game::BackgroundMusicManager>();
    engine::Object* change = tw->CreateObject("SeasonChange");
    auto* manager = change->AddComponent<game::SeasonChangeManager>();
    manager->overlayTemplate = tw->resources().LoadTemplate("Seasons/SeasonChangeOverlay");
    season->SetInitialSeason(Season::SUMMER);
    // Lets the manager start while it is still summer, so the call below begins a real transition
    // from summer to winter.
    tw.Frames(1);
    // The winter scene's controller: winter at its creation, before the pictures start.
    season->SetSeason(Season::WINTER);
    engine::Object* o = nullptr;
    engine::SpriteRenderer* sprite = DressedSprite(o);
    tw.Frames(1);
    // The eight looks fall from 0 to 7 seconds after the picture's start, so they cover both
    // halves of the transition and the time after it. A picture that went back to summer for the
    // first half would fail at the early ones.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sprite->sprite, "Scenes/TreeFriendScene/FarHillsWinter") << i;
        tw.Seconds(1.0f);
    }
}

TEST_F(SceneDressingTest, ASkeletonWearsTheSeasonsSkinAndTheDefaultWhenItHasNone) {
    season->SetInitialSeason(Season::WINTER);
    engine::Object* o = tw->CreateObject("Spruce");
    auto* anim = o->AddComponent<engine::SkeletonAnimation>();
    anim->skeleton = "Skeletons/SpruceTree";
    auto* dress = o->AddComponent<game::SeasonDress>();
    tw.Frames(1);
    // The skeleton's data has to be loaded before its skins can be asked about, hence the frame
    // above and the assert.
    ASSERT_TRUE(anim->data());
    EXPECT_EQ(anim->skinName(), "winter");
    // Dress is called directly, so the world's season stays winter and only the skin changes. A
    // missing skin has to lead to the default one; keeping the last skin would leave the tree in
    // winter.
    dress->Dress(Season::FALL);  // the spruce has no fall skin
    EXPECT_EQ(anim->skinName(), "default");
    dress->Dress(Season::SPRING);
    EXPECT_EQ(anim->skinName(), "spring");
}

// Day counts 0, sunrise and sunset 0.3 and night 1, and the value blends between the two ends.
// Halfway from sunset to night that is 0.3 + 0.5 × (1 − 0.3) = 0.65.
TEST(PhaseOfDayTintTest, TheNightShareOfEachPhaseBlend) {
    struct Case {
        PhaseOfDay from, to;
        float value, share;
    } cases[] = {
        {PhaseOfDay::DAY, PhaseOfDay::DAY, 1, 0},
        {PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1, 1},
        {PhaseOfDay::SUNSET, PhaseOfDay::SUNSET, 1, 0.3f},
        {PhaseOfDay::DAY, PhaseOfDay::SUNSET, 0.5f, 0.15f},
        {PhaseOfDay::SUNSET, PhaseOfDay::NIGHT, 0.5f, 0.65f},
        {PhaseOfDay::NIGHT, PhaseOfDay::SUNRISE, 0, 1},
        {PhaseOfDay::SUNRISE, PhaseOfDay::DAY, 1, 0},
        {PhaseOfDay::SUNRISE, PhaseOfDay::SUNRISE, 0, 0.3f},  // before the first time update
    };
    for (const auto& c : cases)
        EXPECT_NEAR(game::PhaseOfDayTint::NightShare(c.from, c.to, c.value), c.share, 1e-5)
            << static_cast<int>(c.from) << " " << static_cast<int>(c.to) << " " << c.value;
}

TEST_F(SceneDressingTest, StarsShowAtNightAndADayCreatureGoesWithItsParts) {
    engine::Object* stars = tw->CreateObject("Stars");
    auto* starSprite = stars->AddComponent<engine::SpriteRenderer>();
    auto* starTint = stars->AddComponent<game::PhaseOfDayTint>();
    // Clear by day. The night colour is left at its default, which the check at 22:00 shows to be
    // opaque.
    starTint->dayColor = {1, 1, 1, 0};
    engine::Object* butterfly = tw->CreateObject("Butterfly");
    engine::Object* wing = tw->CreateObject("Wing", butterfly);
    auto* wingSprite = wing->AddComponent<engine::SpriteRenderer>();
    auto* body = butterfly->AddComponent<engine::SkeletonAnimation>();
    // One tint on the parent has to reach both the skeleton beside it and the sprite on the child.
    // Otherwise the wings would stay in the air after the body has faded.
    butterfly->AddComponent<game::PhaseOfDayTint>()->nightColor = {1, 1, 1, 0};
    engine::Object* alone = tw->CreateObject("Alone");
    engine::Object* aloneChild = tw->CreateObject("Child", alone);
    auto* aloneChildSprite = aloneChild->AddComponent<engine::SpriteRenderer>();
    auto* aloneTint = alone->AddComponent<game::PhaseOfDayTint>();
    aloneTint->nightColor = {0.5f, 0.5f, 0.5f, 1};
    // With this off the tint stops at its own object, so the child keeps a red of 1 at night
    // although the night colour has 0.5.
    aloneTint->includeChildren = false;

    SetTime(12, 0);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(starSprite->color.a, 0);
    EXPECT_FLOAT_EQ(wingSprite->color.a, 1);
    EXPECT_FLOAT_EQ(body->color.a, 1);

    SetTime(22, 0);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(starSprite->color.a, 1);
    EXPECT_FLOAT_EQ(wingSprite->color.a, 0);
    EXPECT_FLOAT_EQ(body->color.a, 0);
    EXPECT_FLOAT_EQ(aloneChildSprite->color.r, 1);  // its own children keep their colour

    SetTime(19, 0);  // dusk: a few stars already
    tw.Frames(1);
    // Sunset's night share is 0.3, so the alpha goes 0.3 of the way from 0 to 1.
    EXPECT_NEAR(starSprite->color.a, 0.3f, 1e-5);
}

}  // namespace

namespace {

// Covers visitors that leave for the night, which is a separate choice from leaving for the
// winter.
class VisitorAtNightTest : public world_test::WorldFixture {};

TEST_F(VisitorAtNightTest, AButterflyIsAwayAtNightAndBackInTheMorning) {
    engine::Object* b = tw->CreateObject("Butterfly");
    auto* visitor = b->AddComponent<game::SeasonalVisitor>();
    // Leaving at night has to be asked for. The moth below keeps the default and shows that night
    // alone doesn't send a visitor away.
    visitor->awayAtNight = true;
    engine::Object* stay = tw->CreateObject("Moth");
    auto* moth = stay->AddComponent<game::SeasonalVisitor>();  // only away in winter
    // With summer set, the winter rule can't be what sends anyone away, so a change in isAway
    // comes from the time of day.
    season->SetInitialSeason(Season::SUMMER);
    SetTime(12, 0);
    tw.Frames(1);
    EXPECT_FALSE(visitor->isAway);
    SetTime(22, 0);
    tw.Frames(1);
    EXPECT_TRUE(visitor->isAway);
    EXPECT_FALSE(moth->isAway);
    SetTime(8, 0, 0, 1);
    tw.Frames(1);
    EXPECT_FALSE(visitor->isAway);
}

}  // namespace
