// The forest played by touch only: its player taps each animal once, and every animal answers
// with an animation, a sound and (where it has one) a bubble, by day and by night. The scene also
// runs cleanly in every season; GROVE_RENDER_DUMP=folder keeps pictures of it for looking at.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/activities/ActivityWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/ScenePlayer.h"
#include "engine/core/TweenTargets.h"
#include "game/characters/HideableCharacterBehavior.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/props/RockPropBehavior.h"
#include "game/world/Clock.h"

namespace {

using game::MoodIndicatorScript;

struct Answer {
    bool sound = false, animation = false, bubble = false;
};

class ForestSceneTest : public activities_test::ActivityWorld {
protected:
    engine::Object* Animal(const std::string& name) { return tw->Find(name); }

    // What the child sees and hears of one animal this frame.
    void Watch(const std::string& name, Answer& a) {
        engine::Object* o = Animal(name);
        if (!o) return;
        std::vector<engine::AudioSource*> sources;
        o->GetComponentsInChildren(sources);
        for (auto* s : sources)
            if (s->IsPlaying()) a.sound = true;
        if (auto* skeleton = o->GetComponent<engine::SkeletonAnimation>()) {
            const auto& reaction = skeleton->CurrentAnimationName(2);
            const auto& body = skeleton->CurrentAnimationName(0);
            if (!reaction.empty() || body == "reaction" || body == "reaction_tap") a.animation = true;
        }
        if (auto* bubble = o->GetComponentInChildren<MoodIndicatorScript>())
            if (bubble->state == MoodIndicatorScript::State::APPEARING) a.bubble = true;
    }

    // Plays the forest with its player and gives what each animal did after the player started.
    std::map<std::string, Answer> PlayAndWatch() {
        std::map<std::string, Answer> answers;
        const std::vector<std::string> animals{"Hedgehog", "Owl", "ButterflyPink", "Squirrel", "Fox", "Rooster"};
        // Before any tap nobody plays a sound or a reaction (bubbles of hunger and sleep may show).
        for (int f = 0; f < 60; ++f) {
            for (const auto& name : animals) {
                Answer idle;
                Watch(name, idle);
                EXPECT_FALSE(idle.animation) << name << " reacted before it was tapped";
            }
            Frames(1);
        }
        auto* playing = game::ScenePlaying::Start(tw.world(), game::IconType::FOREST_SCENE);
        EXPECT_NE(playing, nullptr);
        engine::Ref<game::ScenePlaying> ref(playing);
        const int limit = static_cast<int>(game::ScenePlayerFor(game::IconType::FOREST_SCENE).timeLimitSeconds * 60);
        bool menuPictured = false;
        for (int f = 0; f < limit && ref && !ref->playerEnded; ++f) {
            for (const auto& name : animals) Watch(name, answers[name]);
            engine::Object* menu = tw->Find("Animals/Fox/ForestMenu");
            if (!menuPictured && menu && menu->localScale().x > 0.99f) {
                menuPictured = true;
                SaveFrame("ForestScene-fox-menu");
            } else {
                Frames(1);
            }
        }
        EXPECT_TRUE(ref && ref->playerEnded) << "the forest's player did not end in its time";
        return answers;
    }
};

TEST_F(ForestSceneTest, EveryAnimalAnswersItsTapByDayAndByNight) {
    for (int hour : {12, 0}) {
        SCOPED_TRACE(hour == 12 ? "noon" : "midnight");
        worldTime->SetTime(game::Clock(hour, 0, 0, 0.0, 0));
        Open("ForestScene");
        Seconds(1);
        std::map<std::string, Answer> answers = PlayAndWatch();
        for (const char* name : {"Hedgehog", "ButterflyPink", "Fox", "Squirrel"}) {
            // The butterflies are day creatures: away at night, they cannot be tapped.
            if (hour == 0 && std::string(name) == "ButterflyPink") {
                EXPECT_FALSE(answers[name].sound) << name << " answered at night";
                continue;
            }
            EXPECT_TRUE(answers[name].sound) << name << " made no sound";
            EXPECT_TRUE(answers[name].animation) << name << " showed no reaction";
        }
        // The owl stirs in its sleep by day (a sound and its sleeping bubble again); at night it
        // blinks and shows a heart.
        EXPECT_TRUE(answers["Owl"].sound);
        EXPECT_TRUE(answers["Owl"].bubble);
        if (hour == 0) {
            EXPECT_TRUE(answers["Owl"].animation);
        }
        for (const char* name : {"Hedgehog", "Squirrel", "Fox"}) EXPECT_TRUE(answers[name].bubble) << name;
        // The rooster crows by day; asleep at night it only stirs, with a snore and its bubble.
        EXPECT_TRUE(answers["Rooster"].sound);
        if (hour == 12) {
            EXPECT_TRUE(answers["Rooster"].animation) << "the rooster did not crow";
        } else {
            EXPECT_FALSE(answers["Rooster"].animation) << "a sleeping rooster crowed";
            EXPECT_TRUE(answers["Rooster"].bubble);
        }
        SaveFrame(std::string("ForestScene-played-") + (hour == 12 ? "day" : "night"));
        EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    }
}

// Behind a rock the squirrel is unseen (wholly transparent), not away: the player, as a child who
// saw it go in, taps the rock and the squirrel comes out and answers.
TEST_F(ForestSceneTest, ASquirrelHiddenBehindTheRockIsFoundThere) {
    Open("ForestScene");
    Seconds(1);
    engine::Object* squirrel = Animal("Squirrel");
    ASSERT_NE(squirrel, nullptr);
    auto* hideable = squirrel->GetComponent<game::HideableCharacterBehavior>();
    auto* rock = tw->Find("Props/Rock")->GetComponent<game::RockPropBehavior>();
    ASSERT_TRUE(hideable && rock);
    // Staged: the squirrel leaves the place it chose and goes behind the rock.
    if (game::ICharacterHideSpot* spot = hideable->hideSpot.get()) spot->RemoveCharacterFromHiding(*hideable);
    rock->HideCharacter(*hideable);
    Frames(1);
    auto* alpha = squirrel->GetComponent<engine::IAlphaTarget>();
    ASSERT_NE(alpha, nullptr);
    ASSERT_LT(alpha->GetAlpha(), 0.01f);

    std::map<std::string, Answer> answers = PlayAndWatch();
    EXPECT_TRUE(answers["Squirrel"].sound);
    EXPECT_TRUE(answers["Squirrel"].animation);
    EXPECT_GT(alpha->GetAlpha(), 0.99f) << "the found squirrel stays unseen";
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(ForestSceneTest, RunsInEverySeasonByDayAndByNight) {
    const std::vector<std::pair<game::Season, const char*>> seasons{{game::Season::SPRING, "spring"},
                                                                     {game::Season::SUMMER, "summer"},
                                                                     {game::Season::FALL, "fall"},
                                                                     {game::Season::WINTER, "winter"}};
    for (const auto& [s, seasonName] : seasons) {
        for (int hour : {11, 23}) {
            season->SetInitialSeason(s);
            worldTime->SetTime(game::Clock(hour, 0, 0, 0.0, 0));
            Open("ForestScene");
            Seconds(8);
            SaveFrame(std::string("ForestScene-") + seasonName + (hour == 11 ? "-day" : "-night"));
            // The animals stay where a child can reach them.
            for (const char* name : {"Hedgehog", "Fox", "Owl", "ButterflyPink", "Rooster"}) {
                engine::Object* o = Animal(name);
                ASSERT_NE(o, nullptr) << name;
                EXPECT_LT(std::abs(o->position().x), 24) << name << " left the view in " << seasonName;
            }
        }
    }
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

}  // namespace
