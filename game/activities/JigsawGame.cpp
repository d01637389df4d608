/*
 * Notes which corners the frame needs, scatters the pieces and shows the season's picture on them,
 * then checks for completion each time a piece snaps in. Setting up the placeholders makes this
 * game their listener, which is how OnPieceAttached gets called. The jigsaw is solved once
 * piecesAttached covers all of piecesInPlaceholders.
 */
#include "game/activities/JigsawGame.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/world/World.h"
#include "game/activities/JigsawActivePart.h"
#include "game/activities/JigsawPlaceholder.h"

namespace game {

std::string JigsawGame::SpritePath(Type type, JigsawPiece piece) {
    static const char* folders[] = {"Spring/", "Summer/", "Fall/", "Winter/"};
    static const char* corners[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    // Masking with 3 keeps both indexes inside their four-entry tables; a type of 5 would wrap to
    // 1, "Summer/".
    return std::string("Puzzles/") + folders[static_cast<int>(type) & 3] + corners[static_cast<int>(piece) & 3];
}

void JigsawGame::OnStart() {
    SetupPlaceholders();
    SetupActiveParts();
    SetSpritesIfNeeded();
}

void JigsawGame::SetJigsawTypeFromWorldSeason(Season worldSeason) {
    jigsawType = static_cast<Type>(worldSeason);
    SetSpritesIfNeeded();
}

void JigsawGame::SetupPlaceholders() {
    // Cleared first so that a second setup does not list the corners twice.
    piecesInPlaceholders.clear();
    for (JigsawPlaceholder* p : object().GetComponentsInChildren<JigsawPlaceholder>()) {
        p->listener = this;
        piecesInPlaceholders.push_back(p->pieceType);
    }
}

void JigsawGame::SetupActiveParts() {
    parts_.clear();
    std::vector<JigsawActivePart*> parts = object().GetComponentsInChildren<JigsawActivePart>();
    for (JigsawActivePart* p : parts) parts_.emplace_back(p);
    engine::Random& random = world().random();
    if (randomRotation)
        for (JigsawActivePart* p : parts)
            engine::Tween::RotateZ(p->object(), static_cast<float>(random.RangeInt(0, 359)), 0);
    if (shufflePositions && parts.size() > 1) {
        // All places are read before a piece is moved, then shuffled from the end: with four
        // pieces, i = 3 swaps with 0 to 3, i = 2 with 0 to 2, i = 1 with 0 to 1. Each place is
        // used once, and a piece may keep its own.
        std::vector<engine::Vec3> places;
        for (JigsawActivePart* p : parts) places.push_back(p->object().position());
        for (size_t i = places.size() - 1; i > 0; --i)
            std::swap(places[i], places[static_cast<size_t>(random.RangeInt(0, static_cast<int>(i)))]);
        for (size_t i = 0; i < parts.size(); ++i) parts[i]->object().SetPosition(places[i]);
    }
}

void JigsawGame::SetSpritesIfNeeded() {
    // Before the game's own start the pieces are looked up here; the parts skip unchanged paths.
    if (parts_.empty())
        for (JigsawActivePart* p : object().GetComponentsInChildren<JigsawActivePart>()) parts_.emplace_back(p);
    for (auto& ref : parts_)
        if (JigsawActivePart* p = ref.get()) p->SetPieceSpriteFromResource(SpritePath(jigsawType, p->pieceType));
}

void JigsawGame::OnPieceAttached(JigsawPlaceholder&, JigsawActivePart& piece) {
    piecesAttached.push_back(piece.pieceType);
    // Order and repeats do not matter, since each needed corner is just looked up; the first one
    // missing ends the check.
    for (JigsawPiece needed : piecesInPlaceholders)
        if (std::find(piecesAttached.begin(), piecesAttached.end(), needed) == piecesAttached.end()) return;
    ReportCompleted();
}

void JigsawGame::ReportCompleted() {
    if (auto* l = listener.get()) l->OnGameCompleted(*this);
}

}  // namespace game
