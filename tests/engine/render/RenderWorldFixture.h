// A World drawn offscreen for the render component tests: 160 x 100 pixels, a main camera of
// orthographic size 5 at the origin (10 pixels per unit, x from -8 to 8, y from -5 to 5), and a
// content folder of flat test sprites.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RenderTestUtil.h"
#include "TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/world/World.h"

namespace engine::test {

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};

// Written once per test program and removed at its end; the sprites are plain shapes so pixels
// are exact.
inline const std::filesystem::path& RenderContent() {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder{[] {
        auto d = testing_support::MakeTempDir("grove-render-content");
        using testing_support::WriteFile;
        WriteFile(d / "project.json",
                  R"({"sortingLayers": ["Background", "Default", "Foreground", "UI"], "scenes": [],
                      "screen": {"width": 160, "height": 100, "cameraSize": 5}})");
        WriteFile(d / "resources/Test/Square.json", R"({"type": "rectangle", "fill": "#ffffff"})");
        // A disc filling its 1 x 1 box; outside it the sprite is transparent.
        WriteFile(d / "resources/Test/Disc.json", R"({"type": "ellipse", "fill": "#ffffff"})");
        // Left half opaque, right half at alpha 0.5.
        WriteFile(d / "resources/Test/HalfFaded.json", R"({"size": [2, 1], "shapes": [
            {"type": "rectangle", "rect": [0, 0, 1, 1], "fill": "#ffffff"},
            {"type": "rectangle", "rect": [1, 0, 1, 1], "fill": "#ffffff80"}]})");
        WriteFile(d / "resources/Test/Wide.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100" data-pivot="0.5 0">)"
                  R"(<rect width="300" height="100" fill="#00ff00"/></svg>)");
        WriteFile(d / "resources/Test/Broken.json", "{ not json");
        return d;
    }()};
    return folder.path;
}

class RenderWorldTest : public ::testing::Test {
protected:
    CapturedLog deviceLog;
    std::unique_ptr<OffscreenDevice> device;
    std::unique_ptr<testing_support::TestWorld> tw;
    Camera* camera = nullptr;

    void SetUp() override {
        device = std::make_unique<OffscreenDevice>(160, 100, deviceLog.log);
        ASSERT_TRUE(device->ok());
        tw = std::make_unique<testing_support::TestWorld>(
            testing_support::TestWorldOptions{.contentDir = RenderContent(), .registerGame = false});
        world().renderer().SetDevice(device.get());
        Object* cam = world().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        world().renderer().SetDevice(nullptr);
        tw.reset();
        device.reset();
    }

    World& world() { return tw->world(); }

    // One frame; the picture it drew.
    Image Frame(const char* dumpName = nullptr) {
        tw->Frames(1);
        Image image = device->ReadPixels();
        if (dumpName) Dump(image, dumpName);
        return image;
    }

    // Pixel column and row of a world point (the camera at the origin).
    static int Px(float x) { return static_cast<int>(80 + x * 10); }
    static int Py(float y) { return static_cast<int>(50 - y * 10); }
    static ::testing::AssertionResult At(const Image& image, float x, float y, Color32 c, int tolerance = 3) {
        return PixelIs(image, Px(x), Py(y), c, tolerance);
    }

    SpriteRenderer* Sprite(const std::string& name, Vec2 position, Vec2 size, Color color,
                           const std::string& layer = "Default", int order = 0,
                           const std::string& sprite = "Test/Square") {
        Object* o = world().CreateObject(name);
        o->SetPosition({position.x, position.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->size = size;
        r->color = color;
        r->SetSortingLayer(layer);
        r->sortingOrder = order;
        return r;
    }
};

}  // namespace engine::test
