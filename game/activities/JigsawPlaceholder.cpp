/*
 * Takes over a piece by making it a child, joining its body and centring it, and tells the
 * listener last, so the piece is already in place.
 */
#include "game/activities/JigsawPlaceholder.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/activities/JigsawActivePart.h"

namespace game {

void JigsawPlaceholder::AttachPiece(JigsawActivePart& jigsawPart) {
    engine::Object& piece = jigsawPart.object();
    piece.SetParent(&object());
    auto* body = piece.GetComponent<engine::Rigidbody2D>();
    if (body) body->SetAngularVelocity(0);
    if (auto* joint = GetComponent<engine::Joint2D>())
        joint->SetConnectedBody(body);
    else
        world().log().Error("JigsawPlaceholder on \"" + object().path() + "\": no joint to hold the piece");
    engine::Tween::RotateZ(piece, 0, kSettleSeconds);
    // Local zero means this place only because SetParent ran first.
    piece.SetLocalPosition({0, 0, 0});
    if (auto* l = listener.get()) l->OnPieceAttached(*this, jigsawPart);
}

}  // namespace game
