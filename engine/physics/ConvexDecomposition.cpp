/*
 * Decompose runs an outline through a chain of steps. It welds near-duplicate and collinear
 * corners, swaps a self-crossing outline for its hull, turns clockwise input counter-clockwise,
 * and cuts an already convex outline into fans. What remains is ear-clipped into triangles, which
 * TryMerge joins again while they stay convex and small. Triangles are kept as indices into the
 * cleaned points, so shared edges match exactly by integer and become coordinates at the end.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::convex {

namespace {
// Serves both as the least distance between successive corners and as the least height of a corner
// over the line through its neighbours.
constexpr float kWeld = 1e-4f;

// Twice the signed area of abc, positive when c lies left of a to b: (0,0), (1,0), (1,1) gives 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || (p - pts.back()).SqrLength() > kWeld * kWeld) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= kWeld * kWeld) pts.pop_back();
    // Removing a corner gives its neighbours new neighbours, so the scan restarts after each
    // removal until a pass finds nothing.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            // Cross divided by this length is b's height over the line a-c. For (0,0),
            // (1,0.00005), (2,0) it is 0.0001 / 2 = 0.00005, so the middle corner goes. The floor
            // avoids dividing by zero when a and c coincide.
            float scale = std::fmax((c - a).Length(), 1e-6f);
            if (std::fabs(Cross(a, b, c)) / scale <= kWeld) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool SelfCrossing(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    // Counts proper crossings: if an end of one segment lies on the other's line, a cross product
    // is 0 and the pair is not reported.
    auto segCross = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
        return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The last edge ends at corner 0, where the first begins, so these two are neighbours
            // as well.
            if (i == 0 && j == n - 1) continue;
            if (segCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    return false;
}

// Cuts a convex outline into fans of at most maxCorners corners.
void SplitConvex(const std::vector<Vec2>& pts, int maxCorners, std::vector<std::vector<Vec2>>& pieces) {
    // Each piece holds corner 0 plus up to step + 1 others, and successive pieces share a corner.
    // With 10 corners and maxCorners 8, step is 6 and the pieces are 0,1..7 and 0,7,8,9.
    // maxCorners must be at least 3, or start would not advance.
    size_t n = pts.size(), step = static_cast<size_t>(maxCorners - 2);
    if (n <= static_cast<size_t>(maxCorners)) {
        pieces.push_back(pts);
        return;
    }
    for (size_t start = 1; start + 1 < n; start += step) {
        std::vector<Vec2> piece{pts[0]};
        for (size_t k = start; k <= std::min(start + step, n - 1); ++k) piece.push_back(pts[k]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
}

// The small negative tolerance lets nearly straight corners through despite rounding.
bool ConvexIndices(const std::vector<int>& poly, const std::vector<Vec2>& pts) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[poly[i]], pts[poly[(i + 1) % n]], pts[poly[(i + 2) % n]]) < -1e-7f) return false;
    return true;
}

// Merges polygon q into p across their shared edge when the result stays convex and small.
bool TryMerge(std::vector<int>& p, const std::vector<int>& q, const std::vector<Vec2>& pts, int maxCorners) {
    size_t np = p.size(), nq = q.size();
    // The two shared corners are in both lists, so two triangles merge into 3 + 3 - 2 = 4 corners.
    if (np + nq - 2 > static_cast<size_t>(maxCorners)) return false;
    for (size_t i = 0; i < np; ++i) {
        int u = p[i], v = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            // Both polygons run counter-clockwise, so their shared edge appears in opposite
            // directions. With p = 0,1,2 and q = 0,2,3 the edge is 2-0 in p and 0-2 in q, and the
            // result is 0,1,2,3.
            if (q[j] != v || q[(j + 1) % nq] != u) continue;
            // p from v round to u, then q's corners after u up to (not including) v.
            std::vector<int> merged;
            for (size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
            for (size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
            if (!ConvexIndices(merged, pts)) return false;
            p = std::move(merged);
            return true;
        }
    }
    return false;
}
}  // namespace

// Shoelace sum over the edges; a counter-clockwise unit square gives 2.
float SignedArea2(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Tests each turn locally, so an outline winding round twice would pass; Decompose rules out
// crossings first. Straight corners are accepted, clockwise outlines are not.
bool IsConvex(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < 0) return false;
    return true;
}

// Monotone chain: sorted points build the lower side left to right, then the upper side right to
// left, popping corners that do not turn left.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The bound t keeps this pass from popping the finished lower side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper pass ends on the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

void Decompose(const std::vector<Vec2>& outline, int maxCorners, std::vector<std::vector<Vec2>>& pieces) {
    std::vector<Vec2> pts = Clean(outline);
    if (pts.size() < 3) return;
    if (SelfCrossing(pts)) {
        std::vector<Vec2> hull = ConvexHull(pts);
        if (hull.size() >= 3 && SignedArea2(hull) > 1e-9f) SplitConvex(hull, maxCorners, pieces);
        return;
    }
    float area = SignedArea2(pts);
    if (std::fabs(area) <= 1e-9f) return;
    // The ear test, InTriangle and TryMerge all rely on counter-clockwise order.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts)) {
        SplitConvex(pts, maxCorners, pieces);
        return;
    }

    // Ear clipping.
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> polys;
    while (ring.size() > 3) {
        bool clipped = false;
        size_t m = ring.size();
        for (size_t i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (int r : ring)
                if (r != ia && r != ib && r != ic && InTriangle(pts[r], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // With no ear left the whole outline becomes its hull. The triangles so far are only in
        // polys, so pieces gets no overlapping leftovers.
        if (!clipped) {
            SplitConvex(ConvexHull(pts), maxCorners, pieces);
            return;
        }
    }
    if (Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0) polys.push_back(ring);

    // Merge neighbours while they stay convex.
    bool merged = true;
    // A merge shifts the indices and may open up new merges, so the search restarts. Each merge
    // removes one polygon, which ends the loop.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = 0; j < polys.size() && !merged; ++j) {
                if (i == j) continue;
                if (TryMerge(polys[i], polys[j], pts, maxCorners)) {
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    for (auto& poly : polys) {
        std::vector<Vec2> piece;
        for (int idx : poly) piece.push_back(pts[idx]);
        pieces.push_back(std::move(piece));
    }
}

}  // namespace engine::convex
