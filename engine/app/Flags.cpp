/*
 * Turns the command line into an AppFlags and supplies the folders a run uses when no flag names
 * them. ParseFlags walks the arguments once from left to right, hands each value to a small strict
 * parser and stores it only once it has passed, so the first bad argument ends the walk with a
 * message in `error`. The number parsers accept a text only when all of it was consumed, and the
 * size and clock parsers are built on them. The two default-folder functions are separate from
 * parsing: AppRun::Start calls them when the matching field is still empty.
 */
#include "engine/app/Flags.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The refusal message for --fast-forward and the help text both spell this limit out as 16, so all
// three change together.
constexpr uint64_t kMaxFastForward = 16;

// Succeeds only if the number reaches the end of the text: "1.5x" stops at the x and fails.
// from_chars ignores the locale and skips no leading spaces, but it does read "inf" and "nan",
// which is why the finite check is there. `out` may already be written when the result is false,
// so callers pass a local.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A sign is refused, since from_chars takes no minus for an unsigned type and never a plus. A
// number too big for 64 bits comes back as an error, not wrapped round.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first x, so "1280x800" gives 1280 and 800, while "1x2x3" leaves "2x3" as the
// height and fails. The outputs are written only on success.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
    // Larger than any screen and any surface the renderer can make.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, which puts a leap day at its very end; January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, always 146097 days. The adjustment for negative years makes the
    // division round down instead of towards zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: March 1 gives 0 and January 1 gives (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: era 4,
    // year of era 369, day of era 134685 + 92 - 3 + 306 = 135080, and 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + doe - 719468;
}

// "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space in place of the T too), as seconds since
// 1970 in the same zone.
bool ParseClock(const std::string& text, double& out) {
    // Only these two lengths pass, which keeps every fixed index below inside the text.
    if (text.size() != 16 && text.size() != 19) return false;
    auto number = [&](size_t at, size_t len, int64_t& v) {
        uint64_t u = 0;
        for (size_t i = at; i < at + len; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        if (!ParseUnsigned(text.substr(at, len), u)) return false;
        v = static_cast<int64_t>(u);
        return true;
    };
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':') return false;
    if (text.size() == 19 && text[16] != ':') return false;
    // `sec` stays 0 when the short form leaves the seconds out.
    int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi))
        return false;
    if (text.size() == 19 && !number(17, 2, sec)) return false;
    // February has 29 here; the leap year test below turns the 29th away in other years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range must be tested before the table is read: month 0 would index it at -1.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || sec > 59) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    // "1970-01-02T01:01" gives 86400 + 3600 + 60 = 90060. With four-digit years the sum stays far
    // below 2^53, so the double holds it exactly.
    out = static_cast<double>(DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec);
    return true;
}

}  // namespace

// On failure `out` keeps the flags accepted before the bad one, so a caller should not use it
// then. A repeated flag overwrites its earlier value, except --screenshot-at, which adds to a
// list.
bool ParseFlags(const std::vector<std::string>& args, AppFlags& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (flag.rfind("--", 0) == 0) {
            // Cut at the first "=", so "--script=a=b.json" yields the flag "--script" and the
            // value "a=b.json".
            if (size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
            }
        }
        auto noValue = [&]() {
            // "--mute=" is refused too: the inline value is present, though empty.
            if (!inlineValue) return true;
            error = flag + " takes no value";
            return false;
        };
        // The flag's value: after "=" or the next argument. No value starts with "--": such a one is
        // the next flag, and the value was forgotten (`--data-dir --headless` made a folder "--headless").
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves the loop's own index on, so the value is not read again as a flag.
                v = args[++i];
            } else {
                error = flag + " needs a value";
                return false;
            }
            // Tested for inline values as well. A single dash passes, so "--seconds -5" reaches
            // its number check and gets the message saying what was expected.
            if (v.rfind("--", 0) == 0) {
                error = flag + " needs a value (\"" + v + "\" is a flag, not a value)";
                return false;
            }
            return true;
        };
        // Returns false so that a branch can set the message and leave in one statement.
        auto bad = [&](const std::string& v, const char* expected) {
            error = flag + ": \"" + v + "\" is not " + expected;
            return false;
        };

        std::string v;
        if (flag == "--headless") {
            if (!noValue()) return false;
            out.headless = true;
        } else if (flag == "--fullscreen") {
            if (!noValue()) return false;
            out.fullscreen = true;
        } else if (flag == "--mute") {
            if (!noValue()) return false;
            out.mute = true;
        } else if (flag == "--draw-every-frame") {
            if (!noValue()) return false;
            out.drawEveryFrame = true;
        } else if (flag == "--clock") {
            double t = 0;
            if (!value(v)) return false;
            if (!ParseClock(v, t)) return bad(v, "a date and time YYYY-MM-DDTHH:MM[:SS]");
            out.clock = t;
        } else if (flag == "--fast-forward") {
            uint64_t n = 0;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, n) || n < 1 || n > kMaxFastForward)
                return bad(v, "a whole number from 1 to 16");
            out.fastForward = static_cast<int>(n);
        } else if (flag == "--autoplay") {
            if (!noValue()) return false;
            out.autoplay = true;
        } else if (flag == "--verbose") {
            if (!noValue()) return false;
            out.verbose = true;
        } else if (flag == "--check-display") {
            if (!noValue()) return false;
            out.checkDisplay = true;
        } else if (flag == "--help" || flag == "-h") {
            if (!noValue()) return false;
            // Parsing goes on after this, so a bad flag later in the line still makes the whole
            // parse fail.
            out.help = true;
        } else if (flag == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, s) || s <= 0) return bad(v, "a number of seconds above 0");
            out.seconds = s;
        } else if (flag == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a folder");
            out.dataDir = v;
        } else if (flag == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, s)) return bad(v, "a whole number from 0");
            out.seed = s;
        } else if (flag == "--content") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a folder");
            out.content = v;
        } else if (flag == "--script") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file");
            out.script = v;
        } else if (flag == "--scene") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a scene name");
            out.scene = v;
        } else if (flag == "--season") {
            if (!value(v)) return false;
            if (v != "spring" && v != "summer" && v != "fall" && v != "winter")
                return bad(v, "spring, summer, fall or winter");
            out.season = v;
        } else if (flag == "--screenshot-at") {
            if (!value(v)) return false;
            // The first colon ends the time, so "2.5:a:b.png" saves the file "a:b.png" at 2.5
            // seconds.
            size_t colon = v.find(':');
            double at = 0;
            if (colon == std::string::npos || colon + 1 >= v.size() || !ParseDouble(v.substr(0, colon), at) ||
                at < 0)
                return bad(v, "SECONDS:FILE (seconds from 0)");
            out.screenshots.push_back({at, v.substr(colon + 1)});
        } else if (flag == "--window") {
            if (!value(v)) return false;
            // The fields can be passed directly because ParseSize leaves them alone on failure.
            if (!ParseSize(v, out.windowWidth, out.windowHeight))
                return bad(v, "WIDTHxHEIGHT (1 to 16384 each)");
        } else if (flag == "--renderer") {
            if (!value(v)) return false;
            if (v != "gl" && v != "sdl" && v != "software") return bad(v, "gl, sdl or software");
            out.renderer = v;
        } else if (flag == "--remote-settings") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file");
            out.remoteSettings = v;
        } else if (flag == "--reward-share") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, s) || s < 0 || s > 1) return bad(v, "a share from 0 to 1");
            out.rewardShare = static_cast<float>(s);
        } else {
            // Stray words without dashes end up here as well. The argument is quoted whole,
            // including what followed "=".
            error = "unknown flag \"" + args[i] + "\"";
            return false;
        }
    }
    return true;
}

// Looks variables up only through `getEnv`. An empty path means neither variable was usable, and
// AppRun::Start then ends the run with exit code 2.
std::filesystem::path DefaultDataDir(const std::function<const char*(const char*)>& getEnv) {
    // Relative values are ignored, as the XDG rules ask.
    if (const char* xdg = getEnv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "grove";
    if (const char* home = getEnv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "grove";
    return {};
}

// For /usr/bin/grove it tries /usr/share/grove/content, then /usr/bin/content, and takes the first
// that holds a project.json. An empty `exe`, as when the link to the program could not be read,
// skips both.
std::filesystem::path DefaultContentDir(const std::filesystem::path& exe) {
    std::error_code ec;
    const std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir.parent_path() / "share" / "grove" / "content", dir / "content"})
        if (!exe.empty() && std::filesystem::is_regular_file(candidate / "project.json", ec))
            return candidate;
    // The built-in path is returned unchecked; AppRun::Start looks for project.json in whatever
    // folder it gets.
    return GROVE_CONTENT_DIR;
}

// Defaults, limits and exit codes are repeated here by hand, so a change to ParseFlags, to the run
// length in App.cpp or to the codes RunApp returns needs the same change in this text.
std::string FlagsHelp() {
    return R"(Usage: grove [flags]

Runs Grove in a window, or offscreen with --headless.

  --headless               run offscreen with a fixed frame time of 1/60 s, as fast as possible
  --seconds N              stop after N seconds of game time (default: when the script ends,
                           else after 30 s headless; a window runs until closed)
  --content DIR            folder of the scenes and resources (default: the installed one,
                           else the content/ of the source tree)
  --data-dir DIR           folder of the stored settings
                           (default $XDG_DATA_HOME/grove, else ~/.local/share/grove)
  --seed N                 seed of the game's random numbers (default: a fresh one, logged)
  --script FILE            run a headless script of timed actions and probes (JSON)
  --scene NAME             start in this scene instead of the first one of the build
  --season NAME            start the world in spring, summer, fall or winter (default summer)
  --screenshot-at S:FILE   save the frame at S seconds as a PNG (repeatable)
  --window WxH             window size in points (a high-DPI screen draws more pixels),
                           or the offscreen size in pixels (default 1280x800)
  --fullscreen             open the window full screen
  --mute                   no sound, even in a window
  --renderer gl|sdl|software
                           what draws the window: OpenGL ES 2.0, SDL's renderer, or SDL's
                           software renderer (default: the best that opens, gl first)
  --remote-settings FILE   apply remote setting values from a JSON file
  --reward-share X         set the remote "REWARD_ON_SCENE_COMPLETE_SHARE" (0 to 1)
  --autoplay               play every scene from the home scene by itself, then end the run
  --draw-every-frame       headless: draw every frame, not only the frames saved as pictures
  --fast-forward N         in a window: frames of a fixed 1/60 s, N of them for each one drawn
                           (1 to 16; tests in a browser)
  --clock YYYY-MM-DDTHH:MM[:SS]
                           the device's local time at the start (default: the system clock)
  --verbose                also log the developer's traces (touches, sorting, input switches)
  --check-display          only check for a display: exit 0 when a window can be opened,
                           1 when grove would run headless (make run asks this first)
  --help                   show this text

Exit codes: 0 done, 1 the app could not start, 2 bad flags or a broken script,
3 autoplay could not finish a scene (the log names it).
)";
}

}  // namespace engine
