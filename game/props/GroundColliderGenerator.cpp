/*
 * Reads the renderer's bounds once at start, moves each side inward by its margin and adds an edge
 * collider along the result. A picture that moves or changes size afterwards is not followed.
 * Without a renderer an error is logged and no collider is added.
 */
#include "game/props/GroundColliderGenerator.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"

namespace game {

void GroundColliderGenerator::OnStart() {
    engine::Object* target = boundToObject.get();
    engine::Renderer* renderer = target ? target->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) {
        world().log().Error("GroundColliderGenerator on \"" + object().path() +
                            "\": boundToObject has no renderer; no ground outline");
        return;
    }
    const engine::Bounds b = renderer->bounds();
    const engine::Vec3 mn = b.min(), mx = b.max();
    const engine::Vec2 p0{mn.x + marginLeft, mn.y + marginBottom};
    const engine::Vec2 p1{mx.x - marginRight, mn.y + marginBottom};
    const engine::Vec2 p2{mx.x - marginRight, mx.y - marginTop};
    const engine::Vec2 p3{mn.x + marginLeft, mx.y - marginTop};
    auto* edge = object().AddComponent<engine::EdgeCollider2D>();
    // The first corner is repeated to close the loop: edges join consecutive points, so four
    // points would leave the left side open.
    edge->points = {p0, p1, p2, p3, p0};
}

}  // namespace game
