// The tree friend's jigsaw in its shipped scene, played with touches: the pictures of the season
// to come, pieces that snap in only on their own corner, and the season change that completes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/JigsawActivePart.h"
#include "game/activities/JigsawGame.h"
#include "game/activities/JigsawPlaceholder.h"

namespace {

using activities_test::ActivityWorld;
using game::JigsawActivePart;
using game::JigsawPiece;
using game::Season;

// Three tests open the tree friend's scene in a chosen season and play it through simulated
// touches, then read the outcome from the live pieces, the season and the log. Pieces and
// placeholders are both looked up by corner, so a test names a corner and Drag carries that piece
// to a Place. The season has to be set before the scene opens, and the pieces must come to rest
// before a finger goes down on them.
constexpr JigsawPiece kCorners[] = {JigsawPiece::TOP_LEFT, JigsawPiece::TOP_RIGHT, JigsawPiece::BOTTOM_LEFT,
                                    JigsawPiece::BOTTOM_RIGHT};

class JigsawTest : public ActivityWorld {
protected:
    void OpenIn(Season s) {
        season->SetInitialSeason(s);
        Open("TreeFriendScene");
        Seconds(1.5f);  // the pieces settle on the grass
    }
    // Searches the running scene at every call and gives null when no piece has that corner.
    // InPlace uses the result without a check, so the corner must exist before it is asked about.
    JigsawActivePart* Piece(JigsawPiece corner) {
        for (auto* p : tw->FindObjectsOfType<JigsawActivePart>())
            if (p->pieceType == corner) return p;
        return nullptr;
    }
    engine::Vec2 Place(JigsawPiece corner) {
        for (auto* p : tw->FindObjectsOfType<game::JigsawPlaceholder>())
            if (p->pieceType == corner) return p->object().position().xy();
        // A missing placeholder fails the test but lets it run on: a fatal ASSERT cannot stand in
        // a function that returns a value.
        ADD_FAILURE() << "no placeholder";
        return {};
    }
    // A finger on the piece, slid through the points (a second each), held at each for hold
    // seconds; lifted at the last unless keepDown.
    void Drag(JigsawActivePart* piece, const std::vector<engine::Vec2>& points, float hold = 0.7f) {
        engine::Vec2 at = piece->object().position().xy();
        tw->input().TouchDown(1, ScreenOf(at));
        Frames(1);
        for (engine::Vec2 to : points) {
            // Sixty equal steps, one a frame: at i = 30 the finger is halfway, at i = 60 exactly
            // on the point.
            for (int i = 1; i <= 60; ++i) {
                tw->input().TouchMove(1, ScreenOf(at + (to - at) * (static_cast<float>(i) / 60)));
                Frames(1);
            }
            at = to;
            // A resting finger still sends a move every frame; the default hold of 0.7 s makes 42
            // of them.
            for (int i = 0; i < static_cast<int>(hold * 60); ++i) {
                tw->input().TouchMove(1, ScreenOf(at));
                Frames(1);
            }
        }
        // The release gets a frame of its own, so the scene has handled it before the caller
        // checks the piece.
        tw->input().TouchUp(1, ScreenOf(at));
        Frames(1);
    }
    bool InPlace(JigsawPiece corner) {
        return (Piece(corner)->object().position().xy() - Place(corner)).Length() < 0.05f;
    }
};

TEST_F(JigsawTest, InWinterThePiecesShowSpringAndSolvingThemBringsSpring) {
    OpenIn(Season::WINTER);
    for (JigsawPiece c : kCorners) {
        JigsawActivePart* p = Piece(c);
        ASSERT_NE(p, nullptr);
        const std::string path = game::JigsawGame::SpritePath(game::JigsawGame::Type::SPRING, c);
        EXPECT_EQ(p->currentSpriteResource, path);
        EXPECT_EQ(p->GetComponent<engine::SpriteRenderer>()->sprite, path);
    }
    // In any order; the frame is complete only with the fourth.
    for (JigsawPiece c : {JigsawPiece::BOTTOM_RIGHT, JigsawPiece::TOP_LEFT, JigsawPiece::BOTTOM_LEFT}) {
        Drag(Piece(c), {Place(c)});
        EXPECT_TRUE(InPlace(c));
    }
    // Longer than the 2 s wait that follows the last piece, so a change set off by only three
    // corners would show here.
    Seconds(3);
    EXPECT_EQ(season->GetSeason(), Season::WINTER) << "three corners are not the picture";
    Drag(Piece(JigsawPiece::TOP_RIGHT), {Place(JigsawPiece::TOP_RIGHT)});
    const double solvedAt = tw.now();
    EXPECT_TRUE(InPlace(JigsawPiece::TOP_RIGHT));
    // The two waits bracket the change: still winter 1.9 s after the last piece, spring at 2.1 s.
    Seconds(1.9f);
    EXPECT_EQ(season->GetSeason(), Season::WINTER) << "the tree waits 2 s";
    Seconds(0.2f);
    EXPECT_EQ(season->GetSeason(), Season::SPRING);
    double completedAt = -1;
    for (int i = 0; i < 60 * 10 && completedAt < 0; ++i) {
        Frames(1);
        if (completion()->completionOverlay) completedAt = tw.now();
    }
    ASSERT_GT(completedAt, 0);
    // Counted from the last piece, so it includes the 2 s wait: the overlay comes about 6.5 s
    // after the season has changed.
    EXPECT_NEAR(completedAt - solvedAt, 8.5, 0.1) << "after the season's transition";
    EXPECT_EQ(season->GetSeason(), Season::SPRING);
    for (JigsawPiece c : kCorners) EXPECT_TRUE(InPlace(c)) << "the pieces stay in the frame";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(JigsawTest, APieceSnapsInOnlyWhenLetGoOverItsOwnCorner) {
    OpenIn(Season::SUMMER);
    JigsawActivePart* piece = Piece(JigsawPiece::TOP_LEFT);
    auto* sound = piece->GetComponent<engine::AudioSource>();
    Drag(piece, {Place(JigsawPiece::TOP_RIGHT)});
    EXPECT_FALSE(piece->isAttached) << "another corner's place";
    EXPECT_FALSE(sound->IsPlaying()) << "and no sound of being ready";
    Seconds(1);

    const engine::Vec2 own = Place(JigsawPiece::TOP_LEFT);
    // The finger rests on the right corner first and is lifted 6 units to its left, which shows
    // that passing over the corner is not enough: the place of release decides.
    Drag(piece, {own, own + engine::Vec2{-6, 0}});
    EXPECT_FALSE(piece->isAttached) << "in and out again, let go outside";
    Seconds(1);

    Drag(piece, {own, own + engine::Vec2{-6, 0}, own});
    EXPECT_TRUE(piece->isAttached) << "back in and let go";
    EXPECT_TRUE(InPlace(JigsawPiece::TOP_LEFT));
    // The clip is compared as well, since a playing source alone would not tell the snap from
    // another sound of the piece.
    EXPECT_EQ(sound->clip, piece->attachClip);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(piece->object().rotation(), 0, 1) << "upright in the frame";

    // A piece in the frame stays there: it can no longer be picked up.
    Drag(piece, {own + engine::Vec2{0, -8}});
    EXPECT_TRUE(InPlace(JigsawPiece::TOP_LEFT));
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(JigsawTest, ThePicturesComeFromTheFolderOfTheSeasonToCome) {
    OpenIn(Season::SUMMER);  // the fall is coming
    for (const char* line : {"Jigsaw part: TOP_LEFT. Setting sprite from resource: Puzzles/Fall/TopLeft",
                             "Jigsaw part: TOP_RIGHT. Setting sprite from resource: Puzzles/Fall/TopRight",
                             "Jigsaw part: BOTTOM_LEFT. Setting sprite from resource: Puzzles/Fall/BottomLeft",
                             "Jigsaw part: BOTTOM_RIGHT. Setting sprite from resource: Puzzles/Fall/BottomRight"})
        EXPECT_TRUE(tw.HasLine(line)) << line;
    // Told another season once it has started, it shows that season's pictures.
    auto* jigsaw = tw->FindObjectOfType<game::JigsawGame>();
    // The argument is the season to show, not the one before it: WINTER gives winter pictures
    // here, while a scene opened in winter shows spring.
    jigsaw->SetJigsawTypeFromWorldSeason(Season::WINTER);
    for (JigsawPiece c : kCorners)
        EXPECT_EQ(Piece(c)->GetComponent<engine::SpriteRenderer>()->sprite,
                  game::JigsawGame::SpritePath(game::JigsawGame::Type::WINTER, c));
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
