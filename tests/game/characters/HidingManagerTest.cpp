// The scene's hiding manager: about half of the visits hide one shy character, in a random place.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/characters/BasicCharacterHideSpot.h"
#include "game/characters/HidingCharacterManager.h"
#include "game/characters/IFleeingCharacter.h"
#include "game/characters/IHideableCharacter.h"
#include "tests/support/TestWorld.h"

namespace {

// Records the bounds it is given, so the test can see that the manager passed its own
// flyAwayBounds on to the character it created.
struct TestFleer : engine::Component, game::IFleeingCharacter {
    engine::Object* bounds = nullptr;
    void SetFlyAwayBounds(engine::Object* b) override { bounds = b; }
};

// Repeats one visit in 40 fresh worlds that differ by their seed. The seeds are fixed, so the
// outcome is the same on each run and the random choice can't make the test fail now and then.
TEST(HidingManagerTest, AboutHalfTheVisitsHideOneCharacterInARandomPlace) {
    int hidden = 0;
    bool inFirst = false, inSecond = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        testing_support::TestWorld tw{{.contentDir = GROVE_FIXTURES_DIR "/hiding", .seed = seed}};
        // The template names this component, so the name has to be registered before the template
        // is used.
        tw->registry().Add<TestFleer>("TestFleer");
        engine::Object* container = tw->CreateObject("Foreground");
        engine::Object* bounds = tw->CreateObject("FlyAwayBounds");
        game::BasicCharacterHideSpot* spots[2];
        for (int i = 0; i < 2; ++i) {
            engine::Object* bush = tw->CreateObject(i == 0 ? "BushA" : "BushB");
            bush->AddComponent<engine::SpriteRenderer>()->size = {3, 2};
            spots[i] = bush->AddComponent<game::BasicCharacterHideSpot>();
        }
        auto* manager = tw->CreateObject("Hiding")->AddComponent<game::HidingCharacterManager>();
        manager->foregroundObjectContainer = engine::Ref<engine::Object>(container);
        manager->flyAwayBounds = engine::Ref<engine::Object>(bounds);
        manager->shyFlyTemplate = tw->resources().LoadTemplate("Hiding/ShyOne");
        // Nothing hands the two bushes to the manager; within these frames it must find them
        // itself and make its choice.
        tw.Frames(2);
        EXPECT_EQ(manager->characterHideSpots.size(), 2u);
        const size_t inside = spots[0]->hiddenCharacters.size() + spots[1]->hiddenCharacters.size();
        ASSERT_LE(inside, 1u);
        if (inside == 0) {
            EXPECT_FALSE(tw.HasLine("HIDDEN CHARACTER"));
            continue;
        }
        ++hidden;
        // At most one character is hidden, so if the first bush is empty it must be in the second.
        const int where = spots[0]->hiddenCharacters.empty() ? 1 : 0;
        (where == 0 ? inFirst : inSecond) = true;
        engine::Object& shy = spots[where]->hiddenCharacters[0]->GetCharacterObject();
        EXPECT_EQ(shy.parent(), &spots[where]->object());
        EXPECT_EQ(shy.GetComponent<TestFleer>()->bounds, bounds);
        EXPECT_TRUE(tw.HasLine(std::string("HIDDEN CHARACTER: Inside ") + (where == 0 ? "BushA" : "BushB")));
        EXPECT_TRUE(tw.ErrorLines().empty());
    }
    // An even chance gives 20 of 40 on average with a spread of about 3.2, so 10 to 30 leaves
    // roughly three spreads on either side.
    EXPECT_GE(hidden, 10);
    EXPECT_LE(hidden, 30);
    EXPECT_TRUE(inFirst && inSecond);
}

}  // namespace
