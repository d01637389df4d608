/*
 * Builds a ribbon around a polyline in stages: drop repeated points, measure the distance along
 * the rest, offset each point to both sides, then join neighbouring pairs with triangles. The
 * distance fraction t drives width, colour and the texture's u.
 */
#include "engine/render/LineBuilder.h"

#include <algorithm>

namespace engine {

namespace {

// Unit normal to the left of travel with y up: heading (1, 0) gives (0, 1).
Vec2 Normal(Vec2 from, Vec2 to) {
    Vec2 d = (to - from).Normalized();
    return {-d.y, d.x};
}

}  // namespace

void LineBuilder::Build(std::span<const Vec2> points, const LineStyle& style, std::vector<Vertex>& vertices,
                        std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    // Distinct consecutive points only; the positions are staged in the vertex list first.
    for (Vec2 p : points) {
        // The limit is a squared length, so points within 1e-6 of the last kept one are dropped.
        // Otherwise a segment could have no direction for Normal().
        if (vertices.empty() || (p - vertices.back().position).SqrLength() > 1e-12f)
            vertices.push_back({p, {}, {}});
    }
    bool loop = style.loop && vertices.size() >= 3;
    // A loop whose last point repeats the first would close with a zero-length segment.
    if (loop && (vertices.front().position - vertices.back().position).SqrLength() <= 1e-12f)
        vertices.pop_back();
    size_t n = vertices.size();
    if (n < 2 || (loop && n < 3)) {
        vertices.clear();
        return;
    }

    // Length along the line at each point (a loop also runs back to the start).
    float total = 0;
    std::vector<float>& along = along_;
    along.assign(n, 0);
    for (size_t i = 1; i < n; ++i) {
        total += Vec2::Distance(vertices[i - 1].position, vertices[i].position);
        along[i] = total;
    }
    if (loop) total += Vec2::Distance(vertices[n - 1].position, vertices[0].position);

    std::vector<Vec2>& pos = positions_;
    pos.resize(n);
    // Copied out because the loop below overwrites vertices, including staged points it has yet to
    // reach.
    for (size_t i = 0; i < n; ++i) pos[i] = vertices[i].position;

    size_t count = loop ? n + 1 : n;  // a loop repeats the first point at the end
    vertices.resize(2 * count);
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        // The repeated point has index 0 again, so t is forced to 1 to give the closing end its
        // end width and colour.
        float t = total > 0 ? (k == n ? 1.0f : along[i] / total) : 0.0f;
        float half = 0.5f * math::LerpUnclamped(style.startWidth, style.endWidth, t);
        Color color = Color::Lerp(style.startColor, style.endColor, t);

        bool hasPrev = loop || i > 0;
        bool hasNext = loop || i + 1 < n;
        Vec2 p = pos[i];
        Vec2 nPrev = hasPrev ? Normal(pos[(i + n - 1) % n], p) : Vec2{};
        Vec2 nNext = hasNext ? Normal(p, pos[(i + 1) % n]) : Vec2{};
        Vec2 offset;
        if (!hasPrev) {
            offset = nNext * half;
        } else if (!hasNext) {
            offset = nPrev * half;
        } else {
            Vec2 miter = (nPrev + nNext).Normalized();
            float cosine = Vec2::Dot(miter, nNext);
            if (miter.SqrLength() < 0.5f || cosine < 1e-3f) {
                offset = nNext * half;  // doubling back: no useful mitre
            } else {
                // Dividing by the cosine keeps the width constant through a bend: a right angle
                // gives half / 0.707, about 1.41 * half. The cap takes over for turns sharper than
                // 120 degrees.
                offset = miter * std::min(half / cosine, 2.0f * half);
            }
        }
        vertices[2 * k] = {p + offset, color, {t, 0}};
        vertices[2 * k + 1] = {p - offset, color, {t, 1}};
    }
    for (size_t k = 0; k + 1 < count; ++k) {
        int a = static_cast<int>(2 * k);
        // Even vertices lie left of the line and odd ones right; the first segment gives 0, 1, 2
        // and 1, 3, 2, both wound the same way.
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

}  // namespace engine
