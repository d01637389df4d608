/*
 * Runs small JSON scripts through ScriptRunner against a TestWorld and checks what they print,
 * which touches they make and in which frame each entry runs. Start parses the text and builds the
 * runner, so it comes before any Frame call. Frame steps the world once between the runner's
 * BeforeFrame and AfterFrame, as entries and touches are timed in whole frames of 1/60 s. Probe
 * output gathers in one string stream, which Lines turns back into JSON, while screenshots and
 * errors are checked through the shots list and the world's log.
 */
#include "engine/app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "TestWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"

using engine::TouchPhase;
using nlohmann::json;
using testing_support::TestWorld;

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    TestWorld tw{{.registerGame = false}};
    std::ostringstream out;
    // Declared after the world and the stream it is built on, so it is destroyed before them.
    std::unique_ptr<engine::ScriptRunner> runner;
    std::vector<std::string> shots;
    bool inputEnabled = true;

    // Returns void because ASSERT_TRUE can only be used in such a function. A parse error is shown
    // as the failure message.
    void Start(const std::string& text, engine::ScriptHooks hooks = {}) {
        std::string error;
        auto script = engine::ParseScript(text, "test.json", error);
        ASSERT_TRUE(script) << error;
        // A test's own hook wins; otherwise each shot is noted with the frame count at the moment
        // it is taken, as in "a.png@1".
        if (!hooks.screenshot)
            hooks.screenshot = [this](const std::string& f) {
                shots.push_back(f + "@" + std::to_string(tw->time().frameCount()));
                return true;
            };
        runner = std::make_unique<engine::ScriptRunner>(tw.world(), std::move(*script), out, hooks);
    }
    // One frame as the app runs it.
    void Frame() {
        runner->BeforeFrame();
        tw.Frames(1);
        runner->AfterFrame();
    }
    // The limit keeps a script that never ends from hanging the test: 2000 frames are about 33 s
    // of world time. A quit ends the loop as well as the last entry does.
    void RunToEnd(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !runner->finished() && !runner->quitRequested(); ++i) Frame();
    }
    // json::parse throws on a line that is not JSON, so stray output fails the test. With no
    // output the list is empty.
    std::vector<json> Lines() {
        std::vector<json> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
        return lines;
    }
    engine::Object* MakeCamera(engine::Vec3 at = {0, 0, 0}) {
        auto* o = tw->CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->SetPosition(at);
        o->AddComponent<engine::Camera>()->orthographicSize = 5;
        return o;
    }
};

}  // namespace

TEST_F(ScriptRunnerTest, ProbesPrintOneJsonLineEach) {
    auto* panel = tw->CreateObject("Panel");
    auto* child = tw->CreateObject("Child", panel);
    child->SetLocalPosition({1, 2, 0});
    child->SetLocalScale({2, 2, 1});
    // The parent moves after the child was placed, so the child's world x becomes 10 + 1 = 11
    // while its local position stays at 1, 2.
    panel->SetPosition({10, 0, 0});
    child->SetActive(false);
    auto* player = panel->AddComponent<engine::VideoPlayer>();
    player->clip = "Intro/IntroTitle";
    tw->settings().SetInt("I", 7);
    tw->settings().SetFloat("F", 0.25f);
    // The quotes inside the value check that the probe escapes strings; a bare quote would break
    // the parse in Lines.
    tw->settings().SetString("S", "a \"b\"");

    engine::ScriptHooks hooks;
    hooks.inputEnabled = [this] { return inputEnabled; };
    // The hook hands over JSON text, and the time probe must embed it as an object, not as a
    // quoted string.
    hooks.worldClock = [] { return std::string("{\"day\":2}"); };
    Start(R"([
      {"at": 0.5, "probe": "scene"},
      {"at": 0.5, "probe": "setting", "key": "I"},
      {"at": 0.5, "probe": "setting", "key": "F"},
      {"at": 0.5, "probe": "setting", "key": "S"},
      {"at": 0.5, "probe": "setting", "key": "NONE"},
      {"at": 0.5, "probe": "object", "object": "Panel/Child"},
      {"at": 0.5, "probe": "object", "object": "Nobody"},
      {"at": 0.5, "probe": "field", "object": "Panel", "component": "VideoPlayer", "field": "clip"},
      {"at": 0.5, "probe": "field", "object": "Panel", "component": "VideoPlayer", "field": "nope"},
      {"at": 0.5, "probe": "inputEnabled"},
      {"at": 0.5, "probe": "time"}
    ])",
          hooks);
    RunToEnd();

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 11u) << out.str();
    // The printed time is the one the script asked for, so it is compared exactly; the clock's own
    // value further down gets a tolerance.
    for (auto& l : lines) EXPECT_DOUBLE_EQ(l["at"].get<double>(), 0.5);
    EXPECT_EQ(lines[0], json::parse(R"({"at":0.5,"probe":"scene","value":""})"));
    EXPECT_EQ(lines[1], json::parse(R"({"at":0.5,"probe":"setting","key":"I","type":"int","value":7})"));
    EXPECT_EQ(lines[2], json::parse(R"({"at":0.5,"probe":"setting","key":"F","type":"float","value":0.25})"));
    EXPECT_EQ(lines[3]["value"], "a \"b\"");
    EXPECT_EQ(lines[3]["type"], "string");
    // An unknown key still prints its line, so the number of lines matches the number of probes.
    EXPECT_EQ(lines[4],
              json::parse(R"({"at":0.5,"probe":"setting","key":"NONE","type":"none","value":null})"));

    const json& obj = lines[5];
    EXPECT_EQ(obj["found"], true);
    EXPECT_EQ(obj["path"], "Panel/Child");
    EXPECT_EQ(obj["active"], false);  // inactive objects are found and say so
    EXPECT_EQ(obj["position"], json::parse("[11,2,0]"));
    EXPECT_EQ(obj["localPosition"], json::parse("[1,2,0]"));
    EXPECT_EQ(obj["scale"], json::parse("[2,2,1]"));
    EXPECT_EQ(obj["rotation"], 0);
    // Comparing the whole object also shows that a missing object prints no position, scale or
    // other fields.
    EXPECT_EQ(lines[6], json::parse(R"({"at":0.5,"probe":"object","object":"Nobody","found":false})"));

    EXPECT_EQ(lines[7]["value"], "Intro/IntroTitle");
    EXPECT_EQ(lines[7]["found"], true);
    EXPECT_EQ(lines[8]["found"], false);
    EXPECT_TRUE(tw.HasLine("ERROR: test.json:10: entry 9 (\"field\"): VideoPlayer has no field \"nope\""));

    EXPECT_EQ(lines[9]["value"], true);
    EXPECT_NEAR(lines[10]["value"].get<double>(), 0.5, 1e-4);
    EXPECT_EQ(lines[10]["frame"], 30);
    EXPECT_EQ(lines[10]["worldClock"], json::parse(R"({"day":2})"));
}

TEST_F(ScriptRunnerTest, EntriesRunInOrderAtTheFirstFrameAtOrAfterTheirTime) {
    engine::ScriptHooks hooks;
    hooks.inputEnabled = [this] { return inputEnabled; };
    Start(R"([
      {"at": 0.25, "probe": "setting", "key": "K"},
      {"at": 0.25, "do": "setSetting", "key": "K", "int": 1},
      {"at": 0.25, "probe": "setting", "key": "K"},
      {"at": 0.01, "probe": "time"},
      {"at": 1.0, "probe": "time"},
      {"at": 1.0, "probe": "inputEnabled"}
    ])",
          hooks);
    // The game's switch changes between the entries at 0.25 and those at 1.
    for (int i = 0; i < 30; ++i) Frame();
    // The hook is asked when the probe runs, not when the script starts, so the entry at 1 s sees
    // this change.
    inputEnabled = false;
    RunToEnd();

    auto lines = Lines();
    // Six entries give five lines, since setSetting prints nothing.
    ASSERT_EQ(lines.size(), 5u) << out.str();
    // The entry at 0.01 s is fourth in the text but runs first. Those that share 0.25 s keep their
    // written order, so the key reads null before it is set and 1 after.
    EXPECT_EQ(lines[0]["probe"], "time");
    EXPECT_EQ(lines[0]["frame"], 1);  // 0.01 s is first reached by the frame that starts at 1/60 s
    EXPECT_EQ(lines[1]["value"], nullptr);
    EXPECT_EQ(lines[2]["value"], 1);
    EXPECT_EQ(lines[3]["frame"], 60);
    EXPECT_EQ(lines[4]["value"], false);
    EXPECT_EQ(tw->time().frameCount(), 61);  // the last entry runs, its frame runs, the script ends
}

TEST_F(ScriptRunnerTest, TapGoesDownThenUpAFrameLater) {
    Start(R"([{"at": 0.1, "do": "tap", "screen": [100, 200]}])");
    std::vector<int64_t> downFrames, upFrames;
    for (int i = 0; i < 20; ++i) {
        Frame();
        // Touches are read after the frame has run and still show the phases that frame saw.
        for (auto& t : tw->input().touches()) {
            EXPECT_EQ(t.position, engine::Vec2(100, 200));
            if (t.phase == TouchPhase::BEGAN) downFrames.push_back(tw->time().frameCount());
            if (t.phase == TouchPhase::ENDED) upFrames.push_back(tw->time().frameCount());
        }
    }
    // Comparing whole lists also shows that the finger went down once and came up once.
    EXPECT_EQ(downFrames, std::vector<int64_t>{7});  // the frame starting at 6/60 s >= 0.1 s
    EXPECT_EQ(upFrames, std::vector<int64_t>{8});
    EXPECT_TRUE(runner->finished());
}

TEST_F(ScriptRunnerTest, ManyTapsAtOneMomentTakeTheLowestIdsAndGoDownAndUpTogether) {
    // Twenty thousand fingers at once: each search for a free id and each lift takes about the
    // same time however many fingers are down (the run used to grow with their cube).
    constexpr int kTaps = 20000;
    std::string text = "[";
    for (int i = 0; i < kTaps; ++i) text += R"({"at": 0.1, "do": "tap", "screen": [1, 2]},)";
    // Each entry before this one ends in a comma, so this last entry closes the list.
    text += R"({"at": 0.5, "do": "tap", "screen": [3, 4]}])";
    Start(text);
    // Indexed by finger id, with -1 for never seen. An id that was skipped keeps -1 and fails the
    // checks below; if none were seen, upFrame would be -1 where 0 is expected.
    std::vector<int> downFrame(kTaps, -1), upFrame(kTaps, -1);
    int lateId = -1;
    for (int i = 0; i < 60 && !runner->finished(); ++i) {
        Frame();
        for (const auto& t : tw->input().touches()) {
            // The late tap is told apart by its position and kept out of the arrays, since it
            // reuses an id and would overwrite that finger's frames.
            if (t.position == engine::Vec2(3, 4)) {
                if (t.phase == TouchPhase::BEGAN) lateId = t.fingerId;
                continue;
            }
            ASSERT_TRUE(t.fingerId >= 0 && t.fingerId < kTaps) << t.fingerId;
            if (t.phase == TouchPhase::BEGAN) downFrame[t.fingerId] = i;
            if (t.phase == TouchPhase::ENDED) upFrame[t.fingerId] = i;
        }
    }
    EXPECT_TRUE(runner->finished());
    // All 20000 slots filled, with no id outside them, means the taps took exactly the ids 0 to
    // 19999.
    for (int id = 0; id < kTaps; ++id) {
        ASSERT_EQ(downFrame[id], downFrame[0]) << id;
        ASSERT_EQ(upFrame[id], downFrame[0] + 1) << id;
    }
    EXPECT_EQ(lateId, 0);  // every finger was lifted: the lowest id again
}

TEST_F(ScriptRunnerTest, WorldPointsGoThroughTheMainCameraAndDragsMoveToTheirEnd) {
    MakeCamera({2, 0, 0});  // 1280x800 screen, half height 5: 80 pixels a unit
    Start(R"([
      {"at": 0, "do": "drag", "from": [2, 0], "to": [4, 1], "space": "world", "seconds": 0.5},
      {"at": 0, "do": "press", "screen": [10, 10], "seconds": 0.25}
    ])");
    // Touches are added frame by frame, so the front and back of each list are that finger's first
    // and last phase.
    std::map<int, std::vector<engine::Touch>> byFinger;
    int frames = 0;
    while (!runner->finished() && frames < 100) {
        Frame();
        ++frames;
        for (auto& t : tw->input().touches()) byFinger[t.fingerId].push_back(t);
    }
    ASSERT_EQ(byFinger.size(), 2u);  // two fingers at once get two ids
    auto& drag = byFinger[0];
    EXPECT_EQ(drag.front().phase, TouchPhase::BEGAN);
    // The camera stands at x = 2, so world point 2, 0 falls on the middle of the screen.
    EXPECT_EQ(drag.front().position, engine::Vec2(640, 400));
    EXPECT_EQ(drag.back().phase, TouchPhase::ENDED);
    // The end lies 2 units right and 1 up from the start: 2 * 80 = 160 and 1 * 80 = 80 pixels,
    // with y growing upwards.
    EXPECT_NEAR(drag.back().position.x, 640 + 160, 1e-3);
    EXPECT_NEAR(drag.back().position.y, 400 + 80, 1e-3);
    int moved = 0;
    for (auto& t : drag) moved += t.phase == TouchPhase::MOVED;
    EXPECT_GE(moved, 29);  // a move every frame for half a second
    auto& press = byFinger[1];
    EXPECT_EQ(press.front().phase, TouchPhase::BEGAN);
    EXPECT_EQ(press.back().phase, TouchPhase::ENDED);
    // Held a quarter of a second: down in frame 1, up in frame 16.
    EXPECT_EQ(press.size(), 16u);
}

TEST_F(ScriptRunnerTest, AWorldPointWithoutACameraIsLoggedAndSkipped) {
    Start(R"([{"at": 0, "do": "tap", "world": [0, 0]}, {"at": 0.1, "probe": "scene"}])");
    RunToEnd();
    EXPECT_TRUE(tw.HasLine("ERROR: test.json:1: entry 1 (\"tap\"): no main camera"));
    // The probe is the only entry that prints, so one line shows the script went on after the
    // failed tap.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ScriptRunnerTest, ScreenshotsWaitForAFrameAndQuitStopsTheScript) {
    Start(R"([
      {"at": 0, "do": "screenshot", "file": "a.png"},
      {"at": 0.5, "do": "screenshot", "file": "b.png"},
      {"at": 1, "do": "quit"},
      {"at": 1, "probe": "scene"}
    ])");
    RunToEnd();
    EXPECT_TRUE(runner->quitRequested());
    // Nothing is drawn before the first frame; at 0.5 s the last drawn frame is frame 30.
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png@1", "b.png@30"}));
    EXPECT_TRUE(out.str().empty());  // nothing after the quit runs
}

TEST_F(ScriptRunnerTest, FindsObjectsByNameOrPathPreferringActiveOnes) {
    auto* a = tw->CreateObject("Thing");
    a->SetActive(false);
    auto* root = tw->CreateObject("Root");
    auto* b = tw->CreateObject("Thing", root);
    // The inactive object was made first, yet the active one under Root is found.
    EXPECT_EQ(engine::ScriptRunner::FindObject(tw.world(), "Thing"), b);
    EXPECT_EQ(engine::ScriptRunner::FindObject(tw.world(), "Root/Thing"), b);
    EXPECT_EQ(engine::ScriptRunner::FindObject(tw.world(), "Root"), root);
    EXPECT_EQ(engine::ScriptRunner::FindObject(tw.world(), "Root/Nothing"), nullptr);
    // Switching off the parent makes its child inactive too, so neither "Thing" is preferred any
    // more and creation order decides.
    root->SetActive(false);
    EXPECT_EQ(engine::ScriptRunner::FindObject(tw.world(), "Thing"), a);  // the first of the inactive
}
