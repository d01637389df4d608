// Runs the real grove binary the way testers and end-to-end tests do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestWorld.h"

using nlohmann::json;
using testing_support::MakeTempDir;
using testing_support::WriteFile;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class GroveBinaryTest : public ::testing::Test {
protected:
    std::filesystem::path dir = MakeTempDir("grove-binary");
    void TearDown() override { std::filesystem::remove_all(dir); }

    // No display unless `env` brings one, so a run without --headless takes the offscreen path too.
    RunResult Grove(const std::string& args, const std::string& env = "") {
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " '" +
                              std::string(GROVE_BINARY) + "' " + args + " > '" + (dir / "out.txt").string() +
                              "' 2> '" + (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(dir / "out.txt");
        r.err = Read(dir / "err.txt");
        return r;
    }
    std::string Data() { return "--data-dir '" + (dir / "data").string() + "'"; }
};

}  // namespace

TEST_F(GroveBinaryTest, HeadlessScriptPrintsProbesOnStdoutAndLogsOnStderr) {
    WriteFile(dir / "s.json", R"([
      {"at": 0.5, "probe": "scene"},
      {"at": 0.5, "do": "setSetting", "key": "TEST_KEY", "int": 5},
      {"at": 0.75, "probe": "setting", "key": "TEST_KEY"},
      {"at": 0.75, "probe": "time"}
    ])");
    RunResult r =
        Grove("--headless --seconds 1 --seed 7 " + Data() + " --script '" + (dir / "s.json").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<json> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
        ASSERT_NO_THROW(lines.push_back(json::parse(l))) << "not a JSON line on stdout: " << l;
    }
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], json::parse(R"({"at":0.5,"probe":"scene","value":"InitScene"})"));
    EXPECT_EQ(lines[1],
              json::parse(R"({"at":0.75,"probe":"setting","key":"TEST_KEY","type":"int","value":5})"));
    EXPECT_EQ(lines[2]["frame"], 45);
    // The setting was written to the data folder given.
    EXPECT_NE(Read(dir / "data/settings.json").find("TEST_KEY"), std::string::npos);
}

TEST_F(GroveBinaryTest, ARemoteShareOutOfRangeIsClampedBeforeItIsCachedOrDrawnFrom) {
    for (auto [given, kept] : {std::pair{"-5", "0"}, std::pair{"7", "1"}}) {
        std::filesystem::remove_all(dir / "data");
        WriteFile(dir / "remote.json", std::string(R"({"REWARD_ON_SCENE_COMPLETE_SHARE": )") + given + "}");
        RunResult r = Grove("--headless --seconds 0.2 --seed 7 " + Data() + " --remote-settings '" +
                            (dir / "remote.json").string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("ERROR: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("clamped to " + std::string(kept)), std::string::npos) << r.err;
        const json cache = json::parse(Read(dir / "data/remote-settings.json"));
        EXPECT_EQ(cache["REWARD_ON_SCENE_COMPLETE_SHARE"], std::stod(kept)) << given;
        const json stored = json::parse(Read(dir / "data/settings.json"));
        EXPECT_EQ(stored["REWARD_PERCENTAGE"]["float"], std::stod(kept)) << given;
    }
}

TEST_F(GroveBinaryTest, BadFlagsAndBrokenScriptsExitWithTwo) {
    RunResult r = Grove("--headless --seconds soon");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--seconds: \"soon\""), std::string::npos) << r.err;

    r = Grove("--no-such-flag");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown flag \"--no-such-flag\""), std::string::npos) << r.err;

    WriteFile(dir / "broken.json", "[\n  {\"at\": 1, \"do\": \"fly\"}\n]");
    r = Grove("--headless " + Data() + " --script '" + (dir / "broken.json").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("broken.json:2: entry 1: unknown action \"fly\""), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    r = Grove("--headless " + Data() + " --scene NoSuchScene");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos) << r.err;
    // A newcomer is told what would have worked.
    EXPECT_NE(r.err.find("the scenes are: InitScene MainMenu HomeScene"), std::string::npos) << r.err;
    // No seed is offered for a run that never happened.
    EXPECT_EQ(r.err.find("repeat this run"), std::string::npos) << r.err;

    // A forgotten value does not take the next flag for it (it made a folder "--headless").
    r = Grove("--data-dir --headless --seconds 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--data-dir needs a value"), std::string::npos) << r.err;

    r = Grove("--headless " + Data() + " --content '" + (dir / "nowhere").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--content: " + (dir / "nowhere").string() + " holds no project.json"),
              std::string::npos)
        << r.err;

    r = Grove("--headless " + Data() + " --season autumn");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--season: \"autumn\" is not spring, summer, fall or winter"), std::string::npos)
        << r.err;

    r = Grove("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--screenshot-at"), std::string::npos);
    EXPECT_NE(r.out.find("--season"), std::string::npos);
}

TEST_F(GroveBinaryTest, AStartedSceneHasTheSeasonAndTheTimeItWouldHaveFromTheHub) {
    // The world's season a second in, and the home scene's backdrop (day or night).
    WriteFile(dir / "season.json", R"([{"at": 1, "probe": "field", "object": "World", "component": "WorldSeason",
                                        "field": "currentSeason"},
                                       {"at": 1, "probe": "field", "object": "Background",
                                        "component": "SpriteRenderer", "field": "sprite"}])");
    auto probe = [&](const std::string& flags) {
        RunResult r = Grove("--headless --seed 2 " + Data() + " --script '" + (dir / "season.json").string() +
                            "' " + flags);
        EXPECT_EQ(r.exitCode, 0) << flags << "\n" << r.err;
        std::istringstream in(r.out);
        std::vector<json> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
        EXPECT_EQ(lines.size(), 2u) << r.out;
        return lines;
    };
    struct Case {
        std::string flags, season;
    };
    const Case cases[] = {
        {"", "SUMMER"},                                 // the start scene, as ever
        {"--season winter", "WINTER"},                  // the start scene in another season
        {"--scene ForestScene", "SUMMER"},              // a scene that keeps the world's season
        {"--scene ForestScene --season fall", "FALL"},  //
        // Scenes that set their own season at their creation keep it (the start-up's first
        // season used to be applied after it).
        {"--scene WinterActivityScene", "WINTER"},
        {"--scene SpringActivityScene --season fall", "SPRING"},
        {"--scene FallActivityScene --season spring", "FALL"},
        {"--scene WormActivityScene --season winter", "SPRING"},
    };
    for (const auto& c : cases) {
        auto lines = probe(c.flags);
        if (lines.size() == 2) {
            EXPECT_EQ(lines[0]["value"], c.season) << c.flags;
        }
    }
    // The home scene at 22:00 is the night's; at noon the day's.
    auto night = probe("--scene HomeScene --clock 2027-01-04T22:00");
    auto day = probe("--scene HomeScene --clock 2027-01-04T12:00");
    if (night.size() == 2 && day.size() == 2) {
        EXPECT_EQ(night[1]["value"], "Home/NightBackground") << night[1];
        EXPECT_EQ(day[1]["value"], "Home/DayBackground") << day[1];
    }
}

TEST_F(GroveBinaryTest, WithoutADisplayTheAppSaysSoAndRunsHeadless) {
    WriteFile(dir / "quit.json", R"([{"at": 0.2, "probe": "scene"}, {"at": 0.2, "do": "quit"}])");
    RunResult r = Grove(Data() + " --seed 1 --script '" + (dir / "quit.json").string() +
                        "' --screenshot-at 0.1:'" + (dir / "shots/early.png").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"probe\":\"scene\""), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots/early.png")) << r.err;
}

TEST_F(GroveBinaryTest, ADisplayThatNamesNoServerIsReportedAsNoDisplay) {
    // SDL would quietly fall back to a video driver that shows nothing, and the app would run
    // unseen for ever.
    WriteFile(dir / "quit.json", R"([{"at": 0.1, "do": "quit"}])");
    RunResult r = Grove(Data() + " --mute --script '" + (dir / "quit.json").string() + "'",
                        "DISPLAY=:97 ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("grove: no display found: running headless"), std::string::npos) << r.err;

    // Asked first by `make run`: neither a dead display nor none at all can open a window.
    EXPECT_EQ(Grove("--check-display", "DISPLAY=:97 ASAN_OPTIONS=detect_leaks=0").exitCode, 1);
    EXPECT_EQ(Grove("--check-display").exitCode, 1);
}

// `make run` plays the offscreen autoplay whenever the app cannot open a window, whatever the
// display variables say; a stand-in for the app shows what the run script asks of it.
TEST_F(GroveBinaryTest, MakeRunChoosesByWhatTheAppAnswers) {
    const auto standIn = dir / "stand-in";
    WriteFile(standIn, "#!/bin/sh\n[ \"$1\" = --check-display ] && exit \"$ANSWER\"\necho \"$@\"\n");
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
    const std::string runScript = std::string(GROVE_CONTENT_DIR) + "/../scripts/run.sh";
    auto run = [&](const std::string& env, const std::string& args) {
        const std::string command = "cd '" + dir.string() + "' && env " + env + " bash '" + runScript + "' '" +
                                    standIn.string() + "' " + args + " > out.txt 2> err.txt";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Read(dir / "err.txt");
        return Read(dir / "out.txt");
    };
    EXPECT_NE(run("DISPLAY=:97 ANSWER=1", "").find("--headless --autoplay"), std::string::npos);
    EXPECT_NE(run("-u DISPLAY ANSWER=1", "").find("--headless --autoplay"), std::string::npos);
    EXPECT_EQ(run("DISPLAY=:0 ANSWER=0", ""), "\n");  // a window, with no flags added
    EXPECT_NE(run("DISPLAY=:97 ANSWER=1", "--scene WorldScene").find("\n--headless --scene WorldScene\n"),
              std::string::npos);
}

TEST_F(GroveBinaryTest, AStartedSceneHasTheServicesAndTheDefaultLogIsQuiet) {
    // Begun by name, the home scene still has the world object and the music the start scene
    // would have kept, so its icons can change the scene.
    WriteFile(dir / "probe.json", R"([{"at": 1.5, "probe": "object", "object": "World"},
                                      {"at": 1.5, "probe": "object", "object": "GameMusic"},
                                      {"at": 1.5, "probe": "scene"}])");
    const std::string run =
        "--headless --seed 3 --scene HomeScene --script '" + (dir / "probe.json").string() + "' ";
    RunResult r = Grove(run + Data());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.out);
    std::vector<json> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_TRUE(lines[0]["found"].get<bool>()) << r.out;
    EXPECT_TRUE(lines[1]["found"].get<bool>()) << r.out;
    EXPECT_EQ(lines[2]["value"], "HomeScene");
    EXPECT_EQ(r.err.find("ERROR: "), std::string::npos) << r.err;
    // Developer traces only when asked for.
    EXPECT_EQ(r.err.find("Re-sorted"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Time since last reward"), std::string::npos) << r.err;
    r = Grove(run + "--verbose --data-dir '" + (dir / "fresh").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Re-sorted"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Time since last reward: first launch"), std::string::npos) << r.err;
}

TEST_F(GroveBinaryTest, AWindowRunTakesRealFramesAndRunsTheScriptToo) {
    // SDL's offscreen video driver stands in for a display: the window path, its event loop and
    // its real frame times run as on a desktop. The GL libraries SDL loads for it keep memory past
    // their unloading, which a sanitizer build would report as our leak: its leak check is off here.
    WriteFile(dir / "w.json", R"([{"at": 0.3, "probe": "scene"}, {"at": 0.3, "do": "tap", "screen": [10, 10]},
                                  {"at": 0.5, "probe": "time"}, {"at": 0.5, "do": "screenshot", "file": ")" +
                                  (dir / "w.png").string() + "\"}]");
    RunResult r = Grove("--seconds 1 --mute --window 320x200 --seed 1 " + Data() + " --script '" +
                            (dir / "w.json").string() + "'",
                        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("no display"), std::string::npos) << r.err;
    std::vector<json> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["value"], "InitScene");
    EXPECT_GT(lines[1]["frame"].get<int>(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "w.png")) << r.err;  // frames are kept when asked for
}

TEST_F(GroveBinaryTest, AHeadlessRoadRepeatsExactlyWhetherOrNotEveryFrameIsDrawn) {
    // Two background loads (the menu behind the intro, the home scene after the tap), probes and
    // pictures: with one seed and one clock every run prints the same lines and saves the same
    // pixels, however fast the machine, and drawing the frames nobody keeps changes nothing.
    auto road = [&](const std::string& name) {
        const std::filesystem::path run = dir / name;
        WriteFile(run / "s.json", R"([
          {"at": 2, "probe": "scene"},
          {"at": 4.5, "probe": "scene"},
          {"at": 4.5, "do": "screenshot", "file": ")" + (run / "menu.png").string() + R"("},
          {"at": 5, "do": "tap", "world": [0, -1.5]},
          {"at": 9, "probe": "scene"},
          {"at": 9, "probe": "time"},
          {"at": 9, "probe": "object", "object": "Canvas/DissolvePanel"},
          {"at": 9, "probe": "setting", "key": "MAIN_MENU_SEEN_COUNT"},
          {"at": 9.5, "do": "screenshot", "file": ")" + (run / "home.png").string() + R"("}
        ])");
        return Grove("--headless --seed 11 --clock 2026-06-21T20:30:00 --window 320x200 --data-dir '" +
                     (run / "data").string() + "' --script '" + (run / "s.json").string() + "' " +
                     (name == "every" ? "--draw-every-frame" : ""));
    };
    RunResult first = road("first"), second = road("second"), every = road("every");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(every.exitCode, 0) << every.err;
    EXPECT_NE(first.out.find(R"("value":"HomeScene")"), std::string::npos) << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out, every.out);
    for (const char* png : {"menu.png", "home.png"}) {
        const std::string a = Read(dir / "first" / png);
        EXPECT_FALSE(a.empty()) << png;
        EXPECT_EQ(a, Read(dir / "second" / png)) << png;
        EXPECT_EQ(a, Read(dir / "every" / png)) << png;
    }
}
