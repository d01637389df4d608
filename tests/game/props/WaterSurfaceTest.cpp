// The spring water surface: where splashes land, how the springs and waves move, the mesh it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"

using game::WaterSurface;

namespace {

// Tests the water as a row of particles on springs, from the splash that sets a speed, through the
// steps that spread it, to the mesh drawn from the quads. Make builds a surface with its renderer
// and runs one frame, after which particles and quads exist. Some tests then call Step by hand to
// see a single step, others let the world's frames do it.
class WaterSurfaceTest : public ::testing::Test {
protected:
    WaterSurface* Make(int particles = 100, float width = 80, float height = 10) {
        engine::Object* o = tw->CreateObject("Water");
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>();
        auto* s = o->AddComponent<WaterSurface>();
        o->AddComponent<game::WaterSurfaceRenderer>();
        // Count and size have to be in place before the frame below, in which the surface is built
        // from them.
        s->numberOfParticles = particles;
        s->width = width;
        s->height = height;
        tw.Frames(1);
        return s;
    }
    // Index of the one particle with a velocity, or -1 when none has one.
    static int Splashed(const WaterSurface& s) {
        int found = -1;
        for (size_t i = 0; i < s.particles.size(); ++i)
            if (s.particles[i].velocity != 0) found = static_cast<int>(i);
        return found;
    }
    testing_support::TestWorld tw;
};

// The index is (x + 40) / 80 * 100 with the fraction cut off: 39.99 gives 99.98 and so 99, while
// 40 gives 100, one too many. Cutting goes towards zero, so -40.1 gives -0.125 and still lands on
// 0, but -41 gives -1.25 and is ignored.
TEST_F(WaterSurfaceTest, WorldXMapsToItsParticleAndPointsAtOrPastTheEdgeAreIgnored) {
    struct Case {
        float localX;
        int index;  // -1: ignored
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Case c : {Case{0, 50}, Case{39.99f, 99}, Case{-40.1f, 0}, Case{-39.9f, 0}, Case{40, -1}, Case{41, -1},
                   Case{-41, -1}, Case{1e30f, -1}, Case{nan, -1}}) {
        SCOPED_TRACE(c.localX);
        // A new surface for each case, so no velocity is left over from the one before.
        WaterSurface* s = Make();
        s->object().SetPosition({100, 5, 0});  // the x is given in the world
        tw.ClearLines();
        s->Splash(100 + c.localX, 2.0f);
        EXPECT_EQ(Splashed(*s), c.index);
        EXPECT_TRUE(tw.HasLine(c.index < 0 ? "Splash ignored" : "Make a splash at x = "));
        EXPECT_TRUE(tw.ErrorLines().empty());
        tw->Destroy(&s->object());
        tw.Frames(1);
    }
    WaterSurface* s = Make();
    tw.ClearLines();
    // A whole number picks the overload that takes a particle index, not a world x.
    s->Splash(100, 1.0f);
    s->Splash(-1, 1.0f);
    EXPECT_TRUE(tw.HasLine("Splash ignored: cannot splash at index 100 with 100 particles"));
    EXPECT_TRUE(tw.HasLine("Splash ignored: cannot splash at index -1 with 100 particles"));
    EXPECT_EQ(Splashed(*s), -1);
}

TEST_F(WaterSurfaceTest, ALeftAloneSurfaceStaysFlat) {
    WaterSurface* s = Make();
    tw.Seconds(5);
    for (const auto& p : s->particles) {
        EXPECT_EQ(p.y, 10);
        EXPECT_EQ(p.velocity, 0);
    }
}

TEST_F(WaterSurfaceTest, AMiddleSplashRisesThenSpreadsBothWaysAndDiesDown) {
    WaterSurface* s = Make();
    s->SplashMiddle(3);
    s->SplashMiddle(3);  // a splash replaces the velocity: two leave the second speed, not the sum
    EXPECT_EQ(s->particles[50].velocity, 3);
    EXPECT_EQ(Splashed(*s), 50);

    // One step by hand: the spring lifts particle 50 by 3, then the passes share it with neighbours.
    s->Step();
    EXPECT_GT(s->particles[50].y, 10);
    EXPECT_LT(s->particles[50].y, 13);
    EXPECT_GT(s->particles[49].y, 10);
    EXPECT_GT(s->particles[51].y, 10);
    // Particle heights count from the bottom, 0 to 10, while quads are centred on the object, so
    // half the height comes off: 10 + 3 - 5 = 8.
    EXPECT_EQ(s->quads[50].vertices[2].y, 13 - 5) << "quads show the heights after the spring step";

    for (int i = 0; i < 20; ++i) s->Step();
    EXPECT_NE(s->particles[30].y, 10);
    EXPECT_NE(s->particles[70].y, 10);
    for (int i = 0; i < 5000; ++i) s->Step();
    for (const auto& p : s->particles) EXPECT_NEAR(p.y, 10, 0.05f);
}

TEST_F(WaterSurfaceTest, TwoParticlesMakeOneQuadAcrossTheWidthAndEachIsTheOthersNeighbour) {
    WaterSurface* s = Make(2, 8, 2);
    ASSERT_EQ(s->quads.size(), 1u);
    EXPECT_EQ(s->quads[0].vertices[0], (engine::Vec3{-4, -1, 0}));
    EXPECT_EQ(s->quads[0].vertices[3], (engine::Vec3{4, 1, 0}));
    s->Splash(0, 1.0f);
    s->Step();
    // The rest height is 2, so a single step already has to carry the wave to the neighbour.
    EXPECT_GT(s->particles[1].y, 2);
}

TEST_F(WaterSurfaceTest, FewerThanTwoParticlesAreClampedWithOneError) {
    for (int n : {1, 0, -3}) {
        tw.ClearLines();
        WaterSurface* s = Make(n);
        EXPECT_EQ(tw.ErrorLines().size(), 1u);
        EXPECT_EQ(s->particles.size(), 2u);
        s->SplashMiddle(1);
        tw.Seconds(1);
        EXPECT_TRUE(std::isfinite(s->particles[0].y));
        // Still one after a second of frames: the error belongs to the building of the surface and
        // must not come back with each update.
        EXPECT_EQ(tw.ErrorLines().size(), 1u);
        tw->Destroy(&s->object());
        tw.Frames(1);
    }
}

TEST_F(WaterSurfaceTest, TheMeshIsRebuiltEveryFrameFromTheQuads) {
    WaterSurface* s = Make();
    s->orderInLayer = 7;
    tw.Frames(1);
    auto* mesh = s->GetComponent<engine::MeshFilter>();
    // 100 particles have 99 gaps, each a quad with 4 vertices and 6 triangle indices: 396 and 594.
    ASSERT_EQ(mesh->vertices.size(), 396u);
    ASSERT_EQ(mesh->triangles.size(), 594u);
    EXPECT_EQ(mesh->triangles[6 * 3 + 1], 4 * 3 + 2);
    // Quad 98 is the last, and 4 * 98 + 3 = 395 is the last vertex, so no index points past the
    // end.
    EXPECT_EQ(mesh->triangles[6 * 98 + 4], 4 * 98 + 3);
    EXPECT_TRUE(mesh->uv.empty());
    EXPECT_EQ(s->GetComponent<engine::MeshRenderer>()->sortingOrder, 7);

    s->SplashMiddle(3);
    tw.Frames(2);
    // In each quad vertex 0 is on the bottom edge and vertex 2 on the top one, at -5 and 5 when
    // the water is still.
    EXPECT_GT(mesh->vertices[4 * 50 + 2].y, 5) << "the drawn top follows the waves";
    EXPECT_EQ(mesh->vertices[4 * 50].y, -5) << "the bottom stays";
}

}  // namespace
