// The command line of the grove app: what each flag means, how it is read, and the help text.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    double at = 0;  // seconds of game time from the start of the run
    std::string file;
};

struct AppFlags {
    bool headless = false;
    std::optional<double> seconds;  // run length; unset: until the script ends, or 30 s
    std::filesystem::path dataDir;  // empty until DefaultDataDir fills it
    std::filesystem::path content;  // empty: found by DefaultContentDir
    std::optional<uint64_t> seed;   // unset: a fresh seed each launch (logged)
    std::filesystem::path script;
    std::string scene;  // empty: the first scene of content/project.json
    std::vector<ScreenshotRequest> screenshots;
    int windowWidth = 0, windowHeight = 0;  // 0: the project's screen size
    bool fullscreen = false;
    // Which device draws the window: "gl", "sdl", "software"; empty: the best that opens. A
    // headless run always draws offscreen.
    std::string renderer;
    bool mute = false;
    std::filesystem::path remoteSettings;
    std::optional<float> rewardShare;
    // Headless: draw every frame, not only those saved as pictures.
    bool drawEveryFrame = false;
    // The device's wall clock at the start, seconds since 1970 read as local time ("--clock"),
    // so a headless run does not depend on when it runs.
    std::optional<double> clock;
    // The world's season at the start ("spring", "summer", "fall" or "winter"); empty: the
    // game's own first season. The game reads the name; the flag only checks it is one of them.
    std::string season;
    // In a window: frames of a fixed 1/60 s, this many for each one drawn (tests in a browser play
    // the autoplay road faster than real time); 1, the default, is real time.
    int fastForward = 1;
    bool autoplay = false;  // the game drives the road of one tap itself (game/autoplay/AutoplayDriver)
    bool verbose = false;   // debug lines on stderr too
    // Only answer whether a window can be opened here (exit 0) or the app would run headless (1).
    bool checkDisplay = false;
    bool help = false;
};

// Reads the arguments after the program name. "--flag value" and "--flag=value" both work.
// False with a message naming the flag when a flag is unknown or a value is missing or bad.
bool ParseFlags(const std::vector<std::string>& args, AppFlags& out, std::string& error);

// $XDG_DATA_HOME/grove, else $HOME/.local/share/grove; empty when neither variable is usable.
// getEnv stands in for std::getenv so tests can supply the environment.
std::filesystem::path DefaultDataDir(const std::function<const char*(const char*)>& getEnv);

// The content folder of a program at `exe`: an installed one's (<prefix>/share/grove/content), one
// beside it (<dir>/content), else the source tree's the program was built from.
std::filesystem::path DefaultContentDir(const std::filesystem::path& exe);

std::string FlagsHelp();

}  // namespace engine
