// The foreground draw order: objects lower on the screen get higher sorting orders, one order
// free after each, a multipart object a block of its own; and the mesh draw order.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/BasicForegroundSortable.h"
#include "game/util/ForegroundSortingScript.h"
#include "game/util/MeshDrawOrder.h"
#include "game/util/MeshForegroundSortable.h"
#include "game/util/MultipartForegroundSortable.h"

namespace game {
namespace {

using engine::Object;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

class ForegroundSortingTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    Object* container = nullptr;

    void SetUp() override {
        container = tw->CreateObject("Foreground");
        container->AddComponent<ForegroundSortingScript>();
    }

    // A 1 x 2 sprite whose bottom edge is at footY.
    SpriteRenderer* Sprite(const char* name, float x, float footY, Object* parent) {
        Object* o = tw->CreateObject(name, parent);
        o->SetPosition({x, footY + 1, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = "";  // bounds need only the size
        r->size = {1, 2};
        return r;
    }
    SpriteRenderer* Basic(const char* name, float footY, Object* parent = nullptr) {
        SpriteRenderer* r = Sprite(name, 0, footY, parent ? parent : container);
        r->object().AddComponent<BasicForegroundSortable>();
        return r;
    }
    // A multipart object with parts whose own orders are given, each a sprite with its foot at footY.
    std::vector<SpriteRenderer*> Multipart(const char* name, float footY, std::vector<int> orders) {
        Object* o = tw->CreateObject(name, container);
        std::vector<SpriteRenderer*> parts;
        for (size_t i = 0; i < orders.size(); ++i) {
            SpriteRenderer* r = Sprite("Part", static_cast<float>(i), footY, o);
            r->sortingOrder = orders[i];
            parts.push_back(r);
        }
        o->AddComponent<MultipartForegroundSortable>();
        return parts;
    }
};

TEST_F(ForegroundSortingTest, TheLowerFootPointDrawsOnTop) {
    SpriteRenderer* near = Basic("Near", -3);
    SpriteRenderer* far = Basic("Far", -1);
    tw.Frames(1);
    EXPECT_EQ(far->sortingOrder, 21);
    EXPECT_EQ(near->sortingOrder, 23);
    // Recomputed every frame: the two pass each other.
    near->object().SetPosition({0, 5, 0});
    tw.Frames(1);
    EXPECT_EQ(near->sortingOrder, 21);
    EXPECT_EQ(far->sortingOrder, 23);
}

TEST_F(ForegroundSortingTest, EqualFootPointsKeepTheirHierarchyOrderEveryFrame) {
    SpriteRenderer* first = Basic("First", -2);
    SpriteRenderer* second = Basic("Second", -2);
    SpriteRenderer* third = Basic("Third", -2);
    for (int frame = 0; frame < 3; ++frame) {
        tw.Frames(1);
        EXPECT_EQ(first->sortingOrder, 21);
        EXPECT_EQ(second->sortingOrder, 23);
        EXPECT_EQ(third->sortingOrder, 25);
    }
}

TEST_F(ForegroundSortingTest, AMultipartObjectTakesABlockOfOrdersInItsAuthoredLayering) {
    // Authored so that the second child draws behind the first and the third in front of both.
    std::vector<SpriteRenderer*> parts = Multipart("Cart", -1, {5, 2, 9});
    SpriteRenderer* a = Basic("A", -2);
    SpriteRenderer* b = Basic("B", -3);
    tw.Frames(1);
    EXPECT_EQ(parts[1]->sortingOrder, 21);
    EXPECT_EQ(parts[0]->sortingOrder, 22);
    EXPECT_EQ(parts[2]->sortingOrder, 23);
    EXPECT_EQ(a->sortingOrder, 25);
    EXPECT_EQ(b->sortingOrder, 27);
}

TEST_F(ForegroundSortingTest, AMultipartObjectAboveTheOriginCountsAsStandingAtZero) {
    Multipart("Cloud", 3, {0, 1});
    auto* cloud = tw->Find("Foreground/Cloud")->GetComponent<MultipartForegroundSortable>();
    tw.Frames(1);  // starts: builds its list
    ASSERT_EQ(cloud->sortables.size(), 2u);
    EXPECT_FLOAT_EQ(cloud->GetSortingPointY(), 0);
    // A sprite at -0.5 is lower and draws over it; one at 0.5 is higher and goes behind, although
    // the cloud's own parts float far above both.
    SpriteRenderer* lower = Basic("Lower", -0.5f);
    SpriteRenderer* higher = Basic("Higher", 0.5f);
    tw.Frames(1);
    EXPECT_EQ(higher->sortingOrder, 21);
    EXPECT_EQ(cloud->sortables[0]->sortingOrder, 23);
    EXPECT_EQ(cloud->sortables[1]->sortingOrder, 24);
    EXPECT_EQ(lower->sortingOrder, 26);
    // Below the origin its own parts decide.
    tw->Find("Foreground/Cloud")->SetPosition({0, -10, 0});
    EXPECT_FLOAT_EQ(cloud->GetSortingPointY(), -7);
}

TEST_F(ForegroundSortingTest, OnlyActiveDescendantsTakePartAndAnEmptyContainerDoesNothing) {
    tw.Frames(2);  // nothing to sort: no error, nothing changes
    EXPECT_TRUE(tw.ErrorLines().empty());

    Object* group = tw->CreateObject("Group", container);
    SpriteRenderer* deep = Basic("Deep", -4, group);
    SpriteRenderer* hidden = Basic("Hidden", -6);
    hidden->sortingOrder = 3;
    hidden->object().SetActive(false);
    SpriteRenderer* outsider = Sprite("Outsider", 0, -5, nullptr);
    outsider->object().AddComponent<BasicForegroundSortable>();
    outsider->sortingOrder = 7;
    tw.Frames(1);
    EXPECT_EQ(deep->sortingOrder, 21);
    EXPECT_EQ(hidden->sortingOrder, 3);
    EXPECT_EQ(outsider->sortingOrder, 7);
}

TEST_F(ForegroundSortingTest, MeshSortablesAndTheMeshDrawOrderUseTheObjectsMeshRenderer) {
    Object* o = tw->CreateObject("Fox", container);
    auto* filter = o->AddComponent<engine::MeshFilter>();
    filter->vertices = {{-1, -2.5f, 0}, {1, -2.5f, 0}, {0, 1, 0}};
    filter->triangles = {0, 1, 2};
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    o->AddComponent<MeshForegroundSortable>();
    SpriteRenderer* far = Basic("Far", -1);
    tw.Frames(1);
    EXPECT_EQ(far->sortingOrder, 21);
    EXPECT_EQ(mesh->sortingOrder, 23);

    Object* tree = tw->CreateObject("Tree");
    tree->AddComponent<engine::MeshFilter>();
    auto* treeMesh = tree->AddComponent<engine::MeshRenderer>();
    auto* order = tree->AddComponent<MeshDrawOrder>();
    order->sortingLayerName = "Foreground";
    order->orderInLayer = 12;
    tw.Frames(1);
    EXPECT_EQ(treeMesh->sortingLayerName, "Foreground");
    EXPECT_EQ(treeMesh->sortingOrder, 12);

    // Without a renderer to sort: one error line, and the sort goes on.
    Object* bare = tw->CreateObject("Bare", container);
    bare->AddComponent<BasicForegroundSortable>();
    tw.Frames(3);
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_TRUE(tw.HasLine("\"Foreground/Bare\""));
}

TEST_F(ForegroundSortingTest, TheComponentsLoadFromSceneData) {
    const char* scene = R"({"objects": [
        {"name": "Stage", "components": [{"type": "ForegroundSortingScript"}], "children": [
            {"name": "Back", "position": [0, 1],
             "components": [{"type": "SpriteRenderer", "size": [1, 1]}, {"type": "BasicForegroundSortable"}]},
            {"name": "Front", "position": [0, -2],
             "components": [{"type": "SpriteRenderer", "size": [1, 1]}, {"type": "BasicForegroundSortable"}]}]},
        {"name": "Tree", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "MeshDrawOrder", "sortingLayerName": "Foreground", "orderInLayer": 4}]},
        {"name": "Cart", "components": [{"type": "MultipartForegroundSortable"}, {"type": "MeshForegroundSortable"}]}
    ]})";
    std::string error;
    auto doc = engine::JsonDocument::Parse(scene, "foreground-scene", &error);
    ASSERT_TRUE(doc) << error;
    engine::SceneBuilder builder(tw.world(), "foreground-scene");
    tw->BeginBatch();
    builder.BuildScene(engine::DataNode::Root(*doc));
    builder.Finish();
    tw->EndBatch();
    EXPECT_EQ(builder.errorCount(), 0);
    tw.Frames(1);
    EXPECT_EQ(tw->Find("Stage/Back")->GetComponent<SpriteRenderer>()->sortingOrder, 21);
    EXPECT_EQ(tw->Find("Stage/Front")->GetComponent<SpriteRenderer>()->sortingOrder, 23);
    auto* tree = tw->Find("Tree")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(tree->sortingLayerName, "Foreground");
    EXPECT_EQ(tree->sortingOrder, 4);
}

}  // namespace
}  // namespace game
