// The cost of drawing: a frame of 500 sprites, once through a device that only counts what it is
// given (the engine's own work: gathering, sorting, placing and building the draws) and once
// offscreen through SDL's software renderer (rasterising included); and the foreground sort of
// 200 objects.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/world/World.h"
#include "game/util/BasicForegroundSortable.h"
#include "game/util/ForegroundSortingScript.h"

namespace {

using namespace engine;

// A device that draws nothing: it keeps textures by key and counts calls.
class CountingDevice : public RenderDevice {
public:
    int width() const override { return 1280; }
    int height() const override { return 800; }
    float pixelDensity() const override { return 1; }
    void BeginFrame(Color) override { stats_ = {}; }
    void EndFrame() override {}
    Image ReadPixels() override { return {}; }
    TextureId CreateTexture(std::string_view key, const Image&) override {
        TextureId id{static_cast<uint32_t>(textures_.size() + 1)};
        textures_[std::string(key)] = id;
        return id;
    }
    TextureId FindTexture(std::string_view key) const override {
        auto it = textures_.find(std::string(key));
        return it == textures_.end() ? TextureId{} : it->second;
    }
    TextureId CreateTargetTexture(std::string_view key, int, int) override { return CreateTexture(key, {}); }
    void ReleaseTexture(TextureId) override {}
    void ReleaseAllTextures() override { textures_.clear(); }
    void TextureSize(TextureId, int& w, int& h) const override { w = h = 0; }
    void SetTarget(TextureId) override {}
    void Clear(Color) override {}
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId,
                       BlendMode) override {
        benchmark::DoNotOptimize(vertices.data());
        stats_.drawCalls++;
        stats_.triangles += static_cast<int>(indices.size() / 3);
    }
    void BeginMask(float) override {}
    void BeginMaskedContent(MaskVisibility) override {}
    void EndMask() override {}

private:
    std::map<std::string, TextureId> textures_;
};

void Quiet(World& world) {
    world.log().SetEchoToStderr(false);
    world.log().SetSink([](std::string_view) {});
}

// 500 sprites of a few pictures over the screen, in the shipped layers with mixed orders, some of
// them under parents, as a busy scene has them.
void Populate(World& world, int count) {
    Object* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    const char* pictures[] = {"MainMenu/PlayButton", "Art/DissolvePanel", "MainMenu/PlayButton"};
    const char* layers[] = {"Background", "Default", "Foreground", "UI"};
    Object* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) group = world.CreateObject("Group");
        Object* o = world.CreateObject("Sprite", i % 3 == 0 ? group : nullptr);
        o->SetPosition(
            {static_cast<float>((i * 37) % 160) / 10 - 8, static_cast<float>((i * 53) % 100) / 10 - 5, 0});
        if (i % 7 == 0) o->SetLocalRotation(static_cast<float>(i % 90));
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = pictures[i % 3];
        r->size = {0.8f, 0.8f};
        r->SetSortingLayer(layers[i % 4]);
        r->sortingOrder = (i * 7919) % 200 - 100;
    }
}

void BM_DrawFrameEngineOnly(benchmark::State& state) {
    World world;
    Quiet(world);
    CountingDevice device;
    world.renderer().SetDevice(&device);
    Populate(world, static_cast<int>(state.range(0)));
    world.renderer().Draw();  // the first frame rasterises the pictures
    for (auto _ : state) world.renderer().Draw();
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["drawCalls"] = device.stats().drawCalls;
    world.renderer().SetDevice(nullptr);
}

void BM_DrawFrameOffscreen(benchmark::State& state) {
    World world;
    Quiet(world);
    OffscreenDevice device(1280, 800, world.log());
    world.renderer().SetDevice(&device);
    Populate(world, static_cast<int>(state.range(0)));
    world.renderer().Draw();
    for (auto _ : state) world.renderer().Draw();
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["drawCalls"] = device.stats().drawCalls;
    world.renderer().SetDevice(nullptr);
}

void BM_ForegroundSort(benchmark::State& state) {
    World world;
    Quiet(world);
    Object* container = world.CreateObject("Foreground");
    auto* sorter = container->AddComponent<game::ForegroundSortingScript>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        // Some sortables sit below others, as characters in a group do.
        Object* parent = i % 4 == 3 ? container->children().back() : container;
        Object* o = world.CreateObject("Sortable", parent);
        o->SetPosition({static_cast<float>(i % 20) - 10, static_cast<float>((i * 7717) % 1000) / 100 - 5, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->size = {1, 1.5f};
        o->AddComponent<game::BasicForegroundSortable>();
    }
    sorter->Sort();
    for (auto _ : state) sorter->Sort();
    state.counters["objects"] = n;
}

}  // namespace

BENCHMARK(BM_DrawFrameEngineOnly)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrameOffscreen)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForegroundSort)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
