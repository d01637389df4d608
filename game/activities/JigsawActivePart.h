// A loose piece of the jigsaw: dragged over the place of its own corner it sounds ready and
// turns upright; let go there, it snaps in for good.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/JigsawPiece.h"
#include "game/input/IDraggableRigidBodyListener.h"

namespace engine {
class Collider;
}

namespace game {

class DraggableRigidBody;
class JigsawPlaceholder;

class JigsawActivePart : public engine::Component, public IDraggableRigidBodyListener {
public:
    static constexpr float kReadyCooldownSeconds = 1.5f;
    static constexpr float kTurnUprightSeconds = 0.4f;

    JigsawPiece pieceType = JigsawPiece::TOP_LEFT;
    std::string readyToAttachClip;
    std::string attachClip;
    engine::Ref<DraggableRigidBody> draggableRigidBody;
    std::vector<engine::Ref<JigsawPlaceholder>> matchingPlaceholders;
    std::string currentSpriteResource;
    bool isAttached = false;
    bool readyToAttachCooldown = false;

    // The placeholder of the other collider when it is this piece's corner and the piece is being
    // dragged now; otherwise null.
    JigsawPlaceholder* IsDraggingJigsawMatch(engine::Collider& other) const;
    void SetPieceSpriteFromResource(const std::string& resourcePath);

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;

private:
    void PlayClip(const std::string& clip);
};

}  // namespace game
