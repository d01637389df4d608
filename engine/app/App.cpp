#include "engine/app/App.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page hears of each frame and of the end (platform/web/grove_library.js).
extern "C" void grove_frame_done(double milliseconds);
extern "C" void grove_run_ended(int code);
// True once the browser has decoded the pictures (the SVG drawer draws from them).
extern "C" bool grove_pictures_ready();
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
#include <sstream>

#include "engine/app/Script.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lane.h"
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
// Without threads: how long a frame may spend on the work beside the frames (at least one piece).
constexpr double kSliceSeconds = 0.006;

bool MayHaveDisplay() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas
#endif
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

namespace {

// One run of the app: what RunApp sets up, and one frame of its loop at a time, so that a browser,
// which owns the loop there, can call the frames.
class AppRun {
public:
    AppRun(const AppFlags& flags, const AppHooks& hooks, std::ostream& out)
        : flags_(flags), hooks_(hooks), out_(out) {}
    ~AppRun() {
        if (world_) world_->renderer().SetDevice(nullptr);
    }
    // -1 when the frames may begin; else the exit code of a run that ended before them.
    int Start();
    // False once the run has ended.
    bool Frame();
    int Finish();
    int fastForward() const { return window_ ? flags_.fastForward : 1; }
#if defined(__EMSCRIPTEN__)
    // Runs a script of probes only against the running world now; their lines, or the reason the
    // script was refused (beginning "ERROR: ").
    std::string Probe(const std::string& text);
#endif

private:
    AppFlags flags_;
    const AppHooks& hooks_;
    std::ostream& out_;
    std::unique_ptr<World> world_;
    std::unique_ptr<WindowDevice> window_;
    std::unique_ptr<OffscreenDevice> offscreen_;
    RenderDevice* device_ = nullptr;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<SdlInput> sdlInput_;
    bool headless_ = false;
    bool scriptEndsRun_ = false;
    double limit_ = std::numeric_limits<double>::infinity();
    std::optional<int> endedWith_;
    uint64_t frequency_ = 1;
    uint64_t lastCounter_ = 0;
    int64_t fastStep_ = 0;
};

}  // namespace

int AppRun::Start() {
#if defined(__GLIBC__)
    // Pictures are large blocks that come and go with scenes (rasters, decoded frames). Without a
    // fixed threshold the allocator raises it to the largest block freed and then keeps such
    // blocks in its heaps, so the process would hold the peak of every scene at once.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    AppFlags& flags = flags_;
    const AppHooks& hooks = hooks_;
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

    headless_ = flags.headless;
    if (!headless_ && !MayHaveDisplay()) {
        std::cerr << "grove: no display found: running headless\n";
        headless_ = true;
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
    world_ = std::make_unique<World>(options);
    World& world = *world_;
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
    if (!headless_) {
        SdlInput::ConfigureSdl();
        WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.fullscreen = flags.fullscreen;
        RendererChoice choice = RendererChoice::Best;
        if (!flags.renderer.empty()) ParseRendererChoice(flags.renderer, choice);
        window_ = OpenWindowDevice(wo, choice, world.log());
        if (window_) {
            device_ = &window_->device();
        } else {
            std::cerr << "grove: no display found: running headless\n";
            headless_ = true;
        }
    }
    if (headless_) {
        // Headless pictures repeat exactly: they are always the offscreen device's.
        world.log().Info(flags.renderer.empty() || flags.headless
                             ? "renderer: offscreen, SDL's software renderer on a surface (headless)"
                             : "renderer: offscreen, SDL's software renderer on a surface (no window for --renderer " +
                                   flags.renderer + ")");
        offscreen_ = std::make_unique<OffscreenDevice>(width, height, world.log());
        if (offscreen_->ok()) device_ = offscreen_.get();
    }
    if (device_)
        world.SetScreenSize(device_->width(), device_->height());
    else
        world.SetScreenSize(width, height);
    world.renderer().SetDevice(device_);
    if (headless_) {
        // A headless run repeats exactly: loads take fixed frames, and only kept frames are drawn.
        world.scenes().SetFixedLoadFrames(kHeadlessLoadFrames);
        world.renderer().SetDrawEveryFrame(flags.drawEveryFrame);
    }
    if (!headless_ && !flags.mute) world.audio().OpenSdlDevice();
    // A window's frames do not wait for a sound still being made; a headless run does, so that
    // it repeats exactly.
    if (!headless_) world.audio().SetWaitForClips(false);
    // Nor for a picture still being rasterised: another density of it, or nothing, stands in for
    // the frame or two it takes.
    if (!headless_) world.renderer().SetWaitForPictures(false);
    // Nor for a picture file read the first time it is measured, as the scenes pick their
    // pictures while they play.
    if (!headless_) world.renderer().ReadPicturesAhead();

    // Frames asked for by flag are taken like a script's screenshots.
    scriptEndsRun_ = headless_ && script.has_value();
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
    if (script) {
        bool shots = false;
        for (auto& e : script->entries) shots = shots || e.kind == ScriptEntry::Kind::SCREENSHOT;
        if (window_ && shots) window_->SetCaptureFrames(true);
        ScriptHooks sh;
        sh.inputEnabled = hooks.inputEnabled;
        if (hooks.worldClock) sh.worldClock = [&world, &hooks] { return hooks.worldClock(world); };
        sh.screenshot = [&world, device = device_](const std::string& file) {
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
        runner_ = std::make_unique<ScriptRunner>(world, std::move(*script), out_, sh);
    }

    if (hooks.startServices && !project.scenes.empty() && scene != project.scenes.front())
        hooks.startServices(world, scene);
    if (!world.scenes().LoadScene(scene)) {
        world.renderer().SetDevice(nullptr);
        return 1;
    }

    if (flags.seconds)
        limit_ = *flags.seconds;
    else if (headless_ && !scriptEndsRun_ && !flags.autoplay)
        limit_ = kHeadlessDefaultSeconds;  // autoplay ends the run itself

    sdlInput_ = std::make_unique<SdlInput>(world.input());
    frequency_ = SDL_GetPerformanceFrequency();
    lastCounter_ = SDL_GetPerformanceCounter();
    return -1;
}

bool AppRun::Frame() {
    World& world = *world_;
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    if (window_) {
        bool running = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            sdlInput_->HandleEvent(event);
        }
        int ww = 0, wh = 0;
        window_->WindowSize(ww, wh);
        sdlInput_->SetSizes(ww, wh, device_->width(), device_->height());
        world.SetScreenSize(device_->width(), device_->height());
        if (!running) return false;
    }
    if (runner_) {
        runner_->BeforeFrame();
        if (runner_->quitRequested()) return false;
    }
    if (world.time().unscaledTime() + kTimeSlack >= limit_) return false;

    float dt = kHeadlessFrame;
    const int fast = flags_.fastForward;
    if (window_ && fast > 1) {
        // Fast-forward: fixed frames, of which only every fast-th is drawn.
        world.renderer().SetDrawEveryFrame(++fastStep_ % fast == 0);
    } else if (window_) {
        double real = static_cast<double>(frameStart - lastCounter_) / static_cast<double>(frequency_);
        lastCounter_ = frameStart;
        // The first frame has no measured length yet.
        dt = world.time().frameCount() == 0 ? kHeadlessFrame
                                            : static_cast<float>(std::clamp(real, 0.0, kMaxFrame));
    }
    world.Step(dt);
    if (hooks_.runEnded) {
        endedWith_ = hooks_.runEnded(world);
        if (endedWith_) return false;
    }
    if (runner_) {
        runner_->AfterFrame();
        if (scriptEndsRun_ && runner_->finished()) return false;
    }

    // Without threads the work beside the frames runs here, in what is left of the frame.
    if constexpr (!kHasThreads) Lane::RunQueued(kSliceSeconds);

    if (window_ && kHasThreads && (fast <= 1 || fastStep_ % fast == 0)) {
        // Vertical sync paces the frames; without it (a software renderer) wait out the frame.
        // (A browser paces them itself.)
        int fps = world.time().targetFrameRate() > 0 ? world.time().targetFrameRate() : 60;
        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency_);
        double left = 1.0 / fps - spent;
        if (left > 0.002) SDL_Delay(static_cast<uint32_t>(left * 1000));
    }
    return true;
}

int AppRun::Finish() {
    int failedShots = runner_ ? runner_->failedScreenshots() : 0;
    world_->renderer().SetDevice(nullptr);
    // A run that was asked for pictures and could not make them did not do its job.
    if (failedShots > 0) return 1;
    return endedWith_.value_or(0);
}

#if defined(__EMSCRIPTEN__)
std::string AppRun::Probe(const std::string& text) {
    std::string error;
    std::optional<Script> script = ParseScript(text, "probe", error);
    if (!script) return "ERROR: " + error + "\n";
    for (const ScriptEntry& e : script->entries)
        if (e.kind < ScriptEntry::Kind::PROBE_SCENE)
            return "ERROR: probe: entry \"" + e.name + "\" is not a probe\n";
    for (ScriptEntry& e : script->entries) e.at = 0;  // now
    ScriptHooks sh;
    sh.inputEnabled = hooks_.inputEnabled;
    if (hooks_.worldClock) sh.worldClock = [this] { return hooks_.worldClock(*world_); };
    std::ostringstream lines;
    ScriptRunner probes(*world_, std::move(*script), lines, sh);
    probes.BeforeFrame();
    return lines.str();
}

namespace {
AppRun* browserRun = nullptr;

bool browserStarted = false;

void BrowserFrame(void* arg) {
    auto* run = static_cast<AppRun*>(arg);
    if (!browserStarted) {
        // The first scene draws pictures: it waits for the browser to have them.
        if (!grove_pictures_ready()) return;
        browserStarted = true;
        if (const int code = run->Start(); code >= 0) {
            emscripten_cancel_main_loop();
            browserRun = nullptr;
            delete run;
            grove_run_ended(code);
            return;
        }
    }
    const double start = emscripten_get_now();
    // Fast-forward runs its frames together: one animation frame shows the last of them.
    bool goesOn = run->Frame();
    for (int i = 1; goesOn && i < run->fastForward(); ++i) goesOn = run->Frame();
    // The page keeps the frame times (the benchmark of the autoplay road reads them).
    grove_frame_done(emscripten_get_now() - start);
    if (goesOn) return;
    emscripten_cancel_main_loop();
    const int code = run->Finish();
    browserRun = nullptr;
    delete run;
    grove_run_ended(code);
}
}  // namespace

// The page's probes (the web test asks where things are, as a headless script would):
// Module.ccall('grove_probe', 'string', ['string'], ['[{"probe": "scene"}]']).
extern "C" EMSCRIPTEN_KEEPALIVE const char* grove_probe(const char* text) {
    static std::string answer;
    answer = browserRun ? browserRun->Probe(text ? text : "") : "ERROR: the app is not running\n";
    return answer.c_str();
}
#endif

int RunApp(const AppFlags& flags, const AppHooks& hooks, std::ostream& out) {
    auto run = std::make_unique<AppRun>(flags, hooks, out);
#if defined(__EMSCRIPTEN__)
    // The browser owns the loop: one frame per animation frame, from the start (once the
    // pictures are in) until the run ends. This does not return; the caller's locals stay as they
    // are while the frames run.
    browserRun = run.get();
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, 1);
    return 0;
#else
    if (const int code = run->Start(); code >= 0) return code;
    while (run->Frame()) {
    }
    return run->Finish();
#endif
}

}  // namespace engine
