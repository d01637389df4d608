// The render components as scene data names them: every field binds, and the frame shows it.
#include "RenderWorldFixture.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteMask.h"

namespace engine::test {
namespace {

using RenderDataTest = RenderWorldTest;

// Builds one scene from JSON text through SceneBuilder and checks it at three levels: the
// builder's own error count, the world's error log, and the pixels of a rendered frame. Two fields
// that leave no mark on that frame are then read straight from their components. The scene brings
// its own camera, so the fixture's camera has to go before the build, and the frame can only be
// drawn once the batch has closed.
TEST_F(RenderDataTest, EveryRenderComponentBuildsFromSceneData) {
    // The scene has its own object tagged MainCamera; with the fixture's camera still present, two
    // cameras would compete for the view.
    world().Destroy(&camera->object());
    // One frame runs between the destruction and the build, so the scene is built into a world
    // that has already moved past the old camera.
    tw->Frames(1);
    // Colorize is enabled but its colour has alpha 0, and bloom and vignette are off, so
    // post-processing binds its fields without shifting the plain colours compared below.
    const char* scene = R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"},
            {"type": "PostProcessing", "bloomEnabled": false, "bloomThreshold": 0.9, "bloomIntensity": 0.5,
             "bloomRadius": 0.03, "colorizeEnabled": true, "colorizeColor": "#ff000000",
             "vignetteEnabled": false, "vignetteColor": "#00000080", "vignetteStrength": 1,
             "vignetteSmoothness": 0.5}]},
        {"name": "Pic", "position": [-5, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "Test/Wide", "color": "#ffffff", "size": [0, 0], "pivot": [0.5, 0.5],
             "flipX": true, "flipY": false, "sortingLayerName": "Foreground", "sortingOrder": 3,
             "maskInteraction": "NONE"}]},
        {"name": "Window", "components": [
            {"type": "SpriteMask", "sprite": "Test/Disc", "alphaCutoff": 0.1, "size": [4, 4], "pivot": null,
             "isCustomRangeActive": true, "frontSortingOrder": 5, "backSortingOrder": 0,
             "frontSortingLayerName": "", "backSortingLayerName": "Default",
             "sortingLayerName": "Default", "sortingOrder": 0}]},
        {"name": "Behind", "components": [
            {"type": "SpriteRenderer", "sprite": "Test/Square", "color": "#0000ff", "size": [6, 6],
             "sortingOrder": 2, "maskInteraction": "VISIBLE_INSIDE_MASK"}]},
        {"name": "Ground", "position": [0, -4], "components": [
            {"type": "MeshFilter", "vertices": [[-8, 0], [8, 0], [8, -1], [-8, -1]],
             "colors": ["#00ff00", "#00ff00", "#00ff00", "#00ff00"], "uv": [[0, 0], [1, 0], [1, 1], [0, 1]],
             "triangles": [0, 1, 2, 0, 2, 3]},
            {"type": "MeshRenderer", "texture": "", "color": "#ffffff", "sortingLayerName": "Background"}]},
        {"name": "Wire", "components": [
            {"type": "LineRenderer", "positions": [[4, 3], [7, 3]], "useWorldSpace": true, "loop": false,
             "startWidth": 0.6, "endWidth": 0.6, "startColor": "#ffffff", "endColor": "#ffffff"}]},
        {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
            {"name": "Badge", "position": [150, 90],
             "components": [{"type": "CanvasImage", "sprite": "", "color": "#ff0000", "size": [10, 10]}]}]}
    ]})";
    std::string error;
    auto doc = JsonDocument::Parse(scene, "render-scene", &error);
    // A fatal check, because the document is dereferenced below; the parser's message is shown on
    // failure.
    ASSERT_TRUE(doc) << error;
    SceneBuilder builder(world(), "render-scene");
    world().BeginBatch();
    builder.BuildScene(DataNode::Root(*doc));
    builder.Finish();
    world().EndBatch();
    EXPECT_EQ(builder.errorCount(), 0);
    // Each logged error becomes its own failure with its text, which tells more than a bare count.
    for (const auto& line : tw->ErrorLines()) ADD_FAILURE() << line;

    Image image = Frame("data");
    EXPECT_TRUE(At(image, 0, 0, kBlue));               // inside the mask
    // The blue square is 6 wide and reaches x = 3, but the 4-wide disc ends at x = 2, so black at
    // 2.5 proves the mask clipped it.
    EXPECT_TRUE(At(image, 2.5f, 0, kBlack));           // outside it
    EXPECT_TRUE(At(image, -5, 0.2f, kGreen));          // the SVG picture
    // The mesh spans y from 0 to -1 under an object at y = -4, so -4.5 is its middle.
    EXPECT_TRUE(At(image, 0, -4.5f, kGreen));          // the ground mesh
    EXPECT_TRUE(At(image, 5.5f, 3, kWhite));           // the line
    // Canvas positions count up from the bottom and image rows down from the top: y = 90 on the
    // 100-pixel screen is row 10.
    EXPECT_TRUE(PixelIs(image, 150, 100 - 90, kRed));  // the canvas image
    auto* post = world().Find("Cam")->GetComponent<PostProcessing>();
    ASSERT_NE(post, nullptr);
    // The last byte of "#00000080" is alpha: hex 80 is 128, about 0.502.
    EXPECT_FLOAT_EQ(post->vignetteColor.a, 128 / 255.0f);
    // A JSON null must leave the optional pivot unset rather than turn it into a zero vector.
    EXPECT_FALSE(world().Find("Window")->GetComponent<SpriteMask>()->pivot.has_value());
}

}  // namespace
}  // namespace engine::test
