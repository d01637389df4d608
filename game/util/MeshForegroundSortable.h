// A skeletal animation (or other mesh) in the foreground order: its foot point is the bottom of
// the bounds of the mesh renderer on its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/IForegroundSortable.h"

namespace engine {
class Object;
class Renderer;
}  // namespace engine

namespace game {

class MeshForegroundSortable : public engine::Component, public IForegroundSortable {
public:
    float GetSortingPointY() override;
    int SetSortingOrder(int order) override;

    // The object's mesh renderer: a MeshRenderer, else the first renderer that is neither a sprite
    // nor a mask (a skeletal animation draws its own mesh); null when there is none.
    static engine::Renderer* FindMeshRenderer(const engine::Object& object);

private:
    engine::Renderer* Mesh();
    engine::Ref<engine::Renderer> mesh_;
    bool reported_ = false;
};

}  // namespace game
