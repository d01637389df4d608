// A player's hands reach the game as a finger does: through the input path, one change a frame.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/autoplay/PlayerHands.h"
#include "game/input/InputTestRig.h"

namespace {

using input_test::Journal;

// Runs one gesture of the hands as a routine of its own object.
class Gesture : public engine::Component {
public:
    game::PlayerHands* hands = nullptr;
    int kind = 0;
    bool ended = false;
    // By the time this starts, Run of the fixture has set hands and kind, which it does after
    // adding this component and before it runs a frame.
    void OnStart() override { StartRoutine(Run()); }
    engine::Routine Run() {
        if (kind == 0) co_await hands->Tap({2, 1});
        if (kind == 1) co_await hands->Drag({-3, 0}, {3, 0}, 0.5f);
        // Reached after the awaited gesture is over, so the waiting loop can tell a finished
        // gesture from one still in progress. A kind other than 0 or 1 would end at once without
        // touching anything.
        ended = true;
    }
};

struct PlayerHandsTest : input_test::InputTest {
    void SetUp() override {
        MakeRig(false);
        engine::Object* box = tw->CreateObject("Box");
        box->SetPosition({2, 1, 0});
        box->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        touchable = box->AddComponent<input_test::RecordingTouchable>();
        touchable->journal = &journal;
        raw = camera->AddComponent<input_test::RecordingRawListener>();
        raw->journal = &journal;
        input->UpdateListeners();
        tw.Frames(1);
    }
    Gesture* Run(int kind) {
        engine::Object* o = tw->CreateObject("Player");
        auto* g = o->AddComponent<Gesture>();
        g->hands = o->AddComponent<game::PlayerHands>();
        g->kind = kind;
        // The limit of 120 frames keeps a gesture that never ends from hanging the test; the
        // callers then see ended still false.
        for (int f = 0; f < 120 && !g->ended; ++f) tw.Frames(1);
        return g;
    }
    Journal journal;
    input_test::RecordingTouchable* touchable = nullptr;
    input_test::RecordingRawListener* raw = nullptr;
};

TEST_F(PlayerHandsTest, ATapOnAnObjectIsATapOfThatObject) {
    ASSERT_TRUE(Run(0)->ended);
    // The point (2, 1) is the centre of the one-unit box. At both ends of the touch the raw
    // listener hears of it before the object does.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"raw:began 0", "t:down", "raw:ended 0", "t:up(tap)"}));
}

TEST_F(PlayerHandsTest, ADragMovesEveryFrameAndEndsWhereItWasAimed) {
    ASSERT_TRUE(Run(1)->ended);
    // Checked with ASSERT because front() and back() below need a journal that isn't empty.
    ASSERT_GE(journal.lines.size(), 20u);
    EXPECT_EQ(journal.lines.front(), "raw:began 0");
    EXPECT_EQ(journal.lines.back(), "raw:ended 0");
    // Half a second at 60 frames a second is 30 frames, with one move in each.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "raw:moved 0"), 30);
}

}  // namespace
