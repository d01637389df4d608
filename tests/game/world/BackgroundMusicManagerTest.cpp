#include "game/world/BackgroundMusicManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using State = game::BackgroundMusicManager::State;
constexpr float M = game::BackgroundMusicManager::MaximumMusicVolume;

class MusicTest : public world_test::WorldFixture {
protected:
    void MakeMusic(State initial) {
        engine::Object* o = tw->CreateObject("GameMusic");
        auto track = [&](const char* name) {
            auto* s = tw->CreateObject(name, o)->AddComponent<engine::AudioSource>();
            s->volume = 0.25f;  // whatever the content left; the manager sets what counts
            return s;
        };
        menu = track("Menu");
        day = track("Day");
        night = track("Night");
        piece = track("Piece");
        // Fields are set between AddComponent and creation by scene data; here the creation
        // step has run, so enter the initial state as creation would.
        music = o->AddComponent<game::BackgroundMusicManager>();
        music->mainMenuMusic = menu;
        music->dayMusic = day;
        music->nightMusic = night;
        music->initialState = initial;
        music->OnCreate();
    }

    game::BackgroundMusicManager* music = nullptr;
    engine::AudioSource *menu = nullptr, *day = nullptr, *night = nullptr, *piece = nullptr;
};

TEST_F(MusicTest, SilentInInit) {
    MakeMusic(State::INIT);
    SetTime(12, 0);
    tw.Seconds(1);
    EXPECT_EQ(music->CurrentState, State::INIT);
    EXPECT_EQ(menu->volume, 0);
    EXPECT_EQ(day->volume, 0);
    EXPECT_EQ(night->volume, 0);
}

TEST_F(MusicTest, GameMixFollowsThePhaseOfDayAndFadesIn) {
    MakeMusic(State::INIT);
    SetTime(5, 30);
    music->SetState(State::GAME);
    tw.Seconds(0.4f);
    // Half way through the 0.8 s fade-in.
    EXPECT_NEAR(music->gameMusicVolumeMultiplier, 0.5f, 0.03f);
    // The mix is set before the frame's tweens run: it lags the fade by at most a frame.
    EXPECT_NEAR(day->volume, 0.075f * music->gameMusicVolumeMultiplier, 0.075f / 48 + 1e-5);
    tw.Seconds(0.5f);
    EXPECT_FLOAT_EQ(music->gameMusicVolumeMultiplier, 1);
    EXPECT_NEAR(day->volume, 0.075f, 1e-5);
    EXPECT_NEAR(night->volume, 0.15f, 1e-5);
    EXPECT_EQ(menu->volume, 0);

    SetTime(12, 0);
    EXPECT_NEAR(day->volume, M, 1e-6);
    EXPECT_EQ(night->volume, 0);
    SetTime(23, 0);
    EXPECT_EQ(day->volume, 0);
    EXPECT_NEAR(night->volume, M, 1e-6);
}

TEST_F(MusicTest, SettingTheSameStateAgainDoesNothing) {
    MakeMusic(State::GAME);
    SetTime(12, 0);
    tw.Seconds(1);
    ASSERT_FLOAT_EQ(music->gameMusicVolumeMultiplier, 1);
    music->SetState(State::GAME);
    tw.Frames(2);
    EXPECT_FLOAT_EQ(music->gameMusicVolumeMultiplier, 1);
}

TEST_F(MusicTest, CrossFadesFromTheGameMixToTheMenuTrack) {
    MakeMusic(State::GAME);
    SetTime(12, 0);
    tw.Seconds(1);
    ASSERT_NEAR(day->volume, M, 1e-6);

    music->SetState(State::MAIN_MENU);
    EXPECT_EQ(menu->volume, 0);
    tw.Seconds(0.4f);
    EXPECT_NEAR(menu->volume, M / 2, 0.02f);
    EXPECT_NEAR(day->volume, M / 2, 0.02f);
    EXPECT_NEAR(menu->volume + day->volume, M, 1e-5);
    tw.Seconds(0.5f);
    EXPECT_NEAR(menu->volume, M, 1e-6);
    EXPECT_NEAR(day->volume, 0, 1e-6);
    EXPECT_EQ(night->volume, 0);
    // No mixing in the menu: the clock moving on changes nothing.
    SetTime(23, 0);
    EXPECT_NEAR(menu->volume, M, 1e-6);
    EXPECT_NEAR(night->volume, 0, 1e-6);
}

TEST_F(MusicTest, ACustomPieceReturnsToTheGameMixFadingIn) {
    MakeMusic(State::GAME);
    SetTime(12, 0);
    tw.Seconds(1);

    music->PlayCustomMusic(piece, 4);
    EXPECT_EQ(music->CurrentState, State::CUSTOM);
    EXPECT_EQ(music->customMusicSource.get(), piece);
    EXPECT_EQ(piece->volume, 0);
    tw.Seconds(0.25f);
    // The background falls from 0.5 towards silence; the quieter day track follows once below it.
    EXPECT_NEAR(day->volume, 0.25f, 0.02f);
    tw.Seconds(0.3f);
    EXPECT_NEAR(day->volume, 0, 1e-6);
    tw.Seconds(0.5f);
    EXPECT_NEAR(piece->volume, M, 0.01f);
    tw.Seconds(2.5f);  // 3.55 s
    EXPECT_EQ(music->CurrentState, State::CUSTOM);
    EXPECT_LT(piece->volume, M);
    EXPECT_EQ(day->volume, 0);

    tw.Seconds(0.5f);  // 4.05 s
    EXPECT_EQ(music->CurrentState, State::GAME);
    EXPECT_EQ(piece->volume, 0);
    EXPECT_FALSE(piece->IsPlaying());
    EXPECT_LT(music->gameMusicVolumeMultiplier, 0.15f);
    EXPECT_LT(day->volume, 0.05f);
    tw.Seconds(0.4f);
    EXPECT_NEAR(music->gameMusicVolumeMultiplier, 0.5f, 0.1f);
    tw.Seconds(0.5f);
    EXPECT_FLOAT_EQ(music->gameMusicVolumeMultiplier, 1);
    EXPECT_NEAR(day->volume, M, 1e-6);
}

TEST_F(MusicTest, OverlappingPiecesReturnToTheStateBeforeTheFirst) {
    MakeMusic(State::GAME);
    SetTime(12, 0);
    tw.Seconds(1);
    engine::AudioSource* second = tw->CreateObject("Second")->AddComponent<engine::AudioSource>();
    music->PlayCustomMusic(piece, 4);
    tw.Seconds(2);
    music->PlayCustomMusic(second, 4);
    tw.Seconds(2.2f);  // the first piece's end: the second still plays, the background stays down
    EXPECT_EQ(music->CurrentState, State::CUSTOM);
    EXPECT_FALSE(piece->IsPlaying());
    tw.Seconds(2);  // the second's end brings the game mix back, not CUSTOM
    EXPECT_EQ(music->CurrentState, State::GAME);
    tw.Seconds(1);
    EXPECT_NEAR(day->volume, M, 1e-6);
}

TEST_F(MusicTest, APieceShorterThanASecondFadesUpAndDownWithinIt) {
    MakeMusic(State::GAME);
    SetTime(12, 0);
    tw.Seconds(1);
    music->PlayCustomMusic(piece, 0.6f);
    tw.Seconds(0.3f);
    EXPECT_NEAR(piece->volume, M, 0.02f);
    tw.Seconds(0.35f);
    EXPECT_EQ(music->CurrentState, State::GAME);
    EXPECT_FALSE(piece->IsPlaying());
    EXPECT_EQ(piece->volume, 0);
}

}  // namespace
