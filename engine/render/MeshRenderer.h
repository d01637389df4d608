// Draws the triangles of the MeshFilter on its object, tinted by color, with an optional texture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TweenTargets.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBinding.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer, public IAlphaTarget {
public:
    std::string texture;  // sprite resource path; empty draws the vertex colours flat
    Color color;          // multiplies every vertex colour

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    Bounds bounds() const override;
    void Draw(RenderDevice& device) override;

private:
    MeshFilter* Filter() const;
    std::vector<Vertex> vertices_;
    bool reportedBadMesh_ = false;
    SpriteBinding binding_;
};

}  // namespace engine
