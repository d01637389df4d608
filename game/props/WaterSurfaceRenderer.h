// Draws a water surface's quads as one mesh, rebuilt whenever it is given them (every frame), and
// keeps the mesh renderer's draw order. The top vertices take a light edge colour and the bottom
// ones a deeper, more translucent one, so the band reads as water in the flat art style.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/props/WaterSurfaceQuad.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class LineRenderer;
}  // namespace engine

namespace game {

class WaterSurfaceRenderer : public engine::Component {
public:
    int orderInLayer = 0;
    std::string sortingLayerName = "Default";
    engine::Color topColor{0.62f, 0.86f, 0.98f, 0.85f};
    engine::Color bottomColor{0.18f, 0.52f, 0.80f, 0.6f};
    // Optional: a line drawn along the top of the water (its light edge), moved with the waves.
    engine::Ref<engine::LineRenderer> edgeLine;

    // Rebuilds the mesh from the quads; an empty list is ignored.
    void SetQuads(const std::vector<WaterSurfaceQuad>& quads);
    const std::vector<WaterSurfaceQuad>* quads() const { return quads_; }

    void OnCreate() override;
    void LateUpdate() override;

private:
    engine::MeshFilter* mesh_ = nullptr;
    engine::MeshRenderer* meshRenderer_ = nullptr;
    const std::vector<WaterSurfaceQuad>* quads_ = nullptr;
};

}  // namespace game
