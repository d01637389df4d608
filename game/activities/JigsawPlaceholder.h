// One corner's place in the jigsaw's frame: a trigger area tagged "JigsawPlaceholder" with an
// anchored joint that holds the piece once it snaps in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/IJIgsawPlaceholderListener.h"
#include "game/activities/JigsawPiece.h"

namespace game {

class JigsawActivePart;

class JigsawPlaceholder : public engine::Component {
public:
    static constexpr float kSettleSeconds = 0.4f;

    JigsawPiece pieceType = JigsawPiece::TOP_LEFT;
    engine::Ref<IJIgsawPlaceholderListener> listener;

    void AttachPiece(JigsawActivePart& jigsawPart);
};

}  // namespace game
