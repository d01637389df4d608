#include "engine/app/App.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "engine/app/Script.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/render/backend/SdlWindowDevice.h"
#include "engine/render/backend/WindowDevice.h"
#include "engine/storage/RemoteSettings.h"
#include "engine/world/World.h"

namespace engine {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr double kHeadlessDefaultSeconds = 30;
// A frame longer than this (a breakpoint, a dragged window) counts as this long.
constexpr double kMaxFrame = 0.1;
constexpr double kTimeSlack = 1e-4;
// Headless background loads are read after this many frames, on any machine.
constexpr int kHeadlessLoadFrames = 2;

bool MayHaveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // An explicit video driver (kmsdrm, offscreen...) is SDL's to try.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

uint64_t FreshSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

int RunApp(const AppFlags& flagsIn, const AppHooks& hooks, std::ostream& out) {
#if defined(__GLIBC__)
    // Pictures are large blocks that come and go with scenes (rasters, decoded frames). Without a
    // fixed threshold the allocator raises it to the largest block freed and then keeps such
    // blocks in its heaps, so the process would hold the peak of every scene at once.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    AppFlags flags = flagsIn;
    if (flags.checkDisplay) return MayHaveDisplay() && SdlWindowDevice::DisplayAnswers() ? 0 : 1;
    if (flags.dataDir.empty()) flags.dataDir = DefaultDataDir([](const char* n) { return std::getenv(n); });
    if (flags.dataDir.empty()) {
        std::cerr
            << "grove: no folder for the stored settings: give --data-dir, or set XDG_DATA_HOME or HOME\n";
        return 2;
    }

    std::optional<Script> script;
    if (!flags.script.empty()) {
        std::string error;
        script = LoadScript(flags.script, error);
        if (!script) {
            std::cerr << "grove: broken script: " << error << "\n";
            return 2;
        }
    }

    bool headless = flags.headless;
    if (!headless && !MayHaveDisplay()) {
        std::cerr << "grove: no display found: running headless\n";
        headless = true;
    }

    WorldOptions options;
    std::error_code ec;
    options.contentDir = flags.content.empty()
                             ? DefaultContentDir(std::filesystem::read_symlink("/proc/self/exe", ec))
                             : flags.content;
    if (!std::filesystem::is_regular_file(options.contentDir / "project.json", ec)) {
        std::cerr << "grove: " << (flags.content.empty() ? "" : "--content: ") << options.contentDir.string()
                  << " holds no project.json: give the content folder with --content DIR\n";
        return flags.content.empty() ? 1 : 2;
    }
    options.dataDir = flags.dataDir;
    options.seed = flags.seed ? *flags.seed : FreshSeed();
    World world(options);
    if (flags.clock) {
        // The given time is the local time: the zone is UTC for the run.
        world.time().SetUtcNow(*flags.clock);
        world.time().SetLocalOffsetSeconds(0);
    }
    world.log().SetVerbose(flags.verbose);
    if (hooks.setUpWorld) hooks.setUpWorld(world);

    // The tester's values come before the first scene: the reward draw reads them at creation.
    if (!flags.remoteSettings.empty() && !world.remoteSettings().LoadOverride(flags.remoteSettings)) {
        std::cerr << "grove: --remote-settings: " << flags.remoteSettings.string() << " cannot be used\n";
        return 2;
    }
    if (flags.rewardShare)
        world.remoteSettings().SetFloat("REWARD_ON_SCENE_COMPLETE_SHARE", *flags.rewardShare);

    const ProjectInfo& project = world.resources().project();
    std::string scene = flags.scene;
    if (scene.empty()) {
        if (project.scenes.empty()) {
            world.log().Error((options.contentDir / "project.json").string() +
                              " lists no scenes: nothing to start");
            return 1;
        }
        scene = project.scenes.front();
    } else if (!world.resources().SceneInBuild(scene)) {
        std::cerr << "grove: --scene: \"" << scene << "\" is not a scene of the build ("
                  << (options.contentDir / "project.json").string() << "); the scenes are:";
        for (const std::string& name : project.scenes) std::cerr << " " << name;
        std::cerr << "\n";
        return 2;
    }
    // Said once the run is sure to happen: a refused flag leaves no seed to repeat.
    if (!flags.seed)
        world.log().Info(Format("seed ", options.seed, " (repeat this run with --seed ", options.seed, ")"));

    const int width = flags.windowWidth > 0 ? flags.windowWidth : project.screenWidth;
    const int height = flags.windowHeight > 0 ? flags.windowHeight : project.screenHeight;
    std::unique_ptr<WindowDevice> window;
    std::unique_ptr<OffscreenDevice> offscreen;
    RenderDevice* device = nullptr;
    if (!headless) {
        SdlInput::ConfigureSdl();
        WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.fullscreen = flags.fullscreen;
        RendererChoice choice = RendererChoice::Best;
        if (!flags.renderer.empty()) ParseRendererChoice(flags.renderer, choice);
        window = OpenWindowDevice(wo, choice, world.log());
        if (window) {
            device = &window->device();
        } else {
            std::cerr << "grove: no display found: running headless\n";
            headless = true;
        }
    }
    if (headless) {
        // Headless pictures repeat exactly: they are always the offscreen device's.
        world.log().Info(flags.renderer.empty() || flags.headless
                             ? "renderer: offscreen, SDL's software renderer on a surface (headless)"
                             : "renderer: offscreen, SDL's software renderer on a surface (no window for --renderer " +
                                   flags.renderer + ")");
        offscreen = std::make_unique<OffscreenDevice>(width, height, world.log());
        if (offscreen->ok()) device = offscreen.get();
    }
    if (device)
        world.SetScreenSize(device->width(), device->height());
    else
        world.SetScreenSize(width, height);
    world.renderer().SetDevice(device);
    if (headless) {
        // A headless run repeats exactly: loads take fixed frames, and only kept frames are drawn.
        world.scenes().SetFixedLoadFrames(kHeadlessLoadFrames);
        world.renderer().SetDrawEveryFrame(flags.drawEveryFrame);
    }
    if (!headless && !flags.mute) world.audio().OpenSdlDevice();
    // A window's frames do not wait for a sound still being made; a headless run does, so that
    // it repeats exactly.
    if (!headless) world.audio().SetWaitForClips(false);
    // Nor for a picture still being rasterised: another density of it, or nothing, stands in for
    // the frame or two it takes.
    if (!headless) world.renderer().SetWaitForPictures(false);
    // Nor for a picture file read the first time it is measured, as the scenes pick their
    // pictures while they play.
    if (!headless) world.renderer().ReadPicturesAhead();

    // Frames asked for by flag are taken like a script's screenshots.
    const bool scriptEndsRun = headless && script.has_value();
    if (!flags.screenshots.empty()) {
        if (!script) script = Script{"--screenshot-at", {}};
        for (const auto& shot : flags.screenshots) {
            ScriptEntry e;
            e.kind = ScriptEntry::Kind::SCREENSHOT;
            e.name = "screenshot";
            e.at = shot.at;
            e.file = shot.file;
            e.index = static_cast<int>(script->entries.size());
            script->entries.push_back(e);
        }
        std::stable_sort(script->entries.begin(), script->entries.end(),
                         [](const ScriptEntry& a, const ScriptEntry& b) { return a.at < b.at; });
    }
    std::unique_ptr<ScriptRunner> runner;
    if (script) {
        bool shots = false;
        for (auto& e : script->entries) shots = shots || e.kind == ScriptEntry::Kind::SCREENSHOT;
        if (window && shots) window->SetCaptureFrames(true);
        ScriptHooks sh;
        sh.inputEnabled = hooks.inputEnabled;
        if (hooks.worldClock) sh.worldClock = [&world, &hooks] { return hooks.worldClock(world); };
        sh.screenshot = [&world, device](const std::string& file) {
            if (!device) {
                world.log().Error("cannot save screenshot " + file + ": there is no drawing surface");
                return false;
            }
            std::error_code ec;
            auto parent = std::filesystem::path(file).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            world.renderer().DrawIfSkipped();
            if (!device->SavePng(file, world.log())) return false;
            world.log().Info("saved screenshot " + file);
            return true;
        };
        runner = std::make_unique<ScriptRunner>(world, std::move(*script), out, sh);
    }

    if (hooks.startServices && !project.scenes.empty() && scene != project.scenes.front())
        hooks.startServices(world, scene);
    if (!world.scenes().LoadScene(scene)) {
        world.renderer().SetDevice(nullptr);
        return 1;
    }

    double limit = std::numeric_limits<double>::infinity();
    if (flags.seconds)
        limit = *flags.seconds;
    else if (headless && !scriptEndsRun && !flags.autoplay)
        limit = kHeadlessDefaultSeconds;  // autoplay ends the run itself
    std::optional<int> endedWith;

    SdlInput sdlInput(world.input());
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t lastCounter = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        if (window) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
                sdlInput.HandleEvent(event);
            }
            int ww = 0, wh = 0;
            window->WindowSize(ww, wh);
            sdlInput.SetSizes(ww, wh, device->width(), device->height());
            world.SetScreenSize(device->width(), device->height());
            if (!running) break;
        }
        if (runner) {
            runner->BeforeFrame();
            if (runner->quitRequested()) break;
        }
        if (world.time().unscaledTime() + kTimeSlack >= limit) break;

        float dt = kHeadlessFrame;
        if (window) {
            double real = static_cast<double>(frameStart - lastCounter) / static_cast<double>(frequency);
            lastCounter = frameStart;
            // The first frame has no measured length yet.
            dt = world.time().frameCount() == 0 ? kHeadlessFrame
                                                : static_cast<float>(std::clamp(real, 0.0, kMaxFrame));
        }
        world.Step(dt);
        if (hooks.runEnded) {
            endedWith = hooks.runEnded(world);
            if (endedWith) break;
        }
        if (runner) {
            runner->AfterFrame();
            if (scriptEndsRun && runner->finished()) break;
        }

        if (window) {
            // Vertical sync paces the frames; without it (a software renderer) wait out the frame.
            int fps = world.time().targetFrameRate() > 0 ? world.time().targetFrameRate() : 60;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(frequency);
            double left = 1.0 / fps - spent;
            if (left > 0.002) SDL_Delay(static_cast<uint32_t>(left * 1000));
        }
    }

    int failedShots = runner ? runner->failedScreenshots() : 0;
    world.renderer().SetDevice(nullptr);
    // A run that was asked for pictures and could not make them did not do its job.
    if (failedShots > 0) return 1;
    return endedWith.value_or(0);
}

}  // namespace engine
