// Bad data never stops the app: numbers too large for a double, absurd nesting and huge values in
// any JSON that is read become an error line naming the file and the place, never an exception.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/Script.h"
#include "engine/audio/Synth.h"
#include "engine/data/DataNode.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneManager.h"
#include "engine/media/VideoClip.h"
#include "engine/render/ShapeSprite.h"

using namespace engine;
using testing_support::MakeTempDir;
using testing_support::TestWorld;
using testing_support::WriteFile;

namespace {

// Feeds JSON with numbers out of range, extreme nesting or unusable values to the parser, to a
// table of readers and to whole content folders, then checks the error text and what state is
// left. Readers() reduces each way of reporting, an error string or a log line, to one string, so
// a single loop can test them alike. The folder tests go through Resources and a TestWorld, and
// the last ones build a ParticleSystem from a line of JSON. kDeep, 100000 arrays inside one
// another, is the nesting fault they share.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

TEST(JsonText, EveryFaultOfTheParserIsAnErrorWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* expect;  // in the message; empty: accepted
    };
    // Lines and columns count from 1. In the first case the number stands after two spaces, the
    // quoted key, a colon and a space, so at column 8. In the deep one the 129th bracket is the
    // first beyond the limit, hence column 129.
    const Case cases[] = {
        {"too large", "{\n  \"a\": 1e400\n}", "line 2, column 8: number out of range: 1e400"},
        {"too large negative", "[-1e999]", "line 1, column 2: number out of range"},
        {"syntax", "{\"a\": }", "line 1, column 7"},
        {"deep", kDeep, "line 1, column 129: nested deeper than 128 levels"},
        {"as deep as allowed", std::string(128, '[') + std::string(128, ']'), ""},
        // Brackets in strings are text, not nesting.
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", ""},
        {"a comment where none is allowed", "// note\n{}", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json out;
        JsonError error;
        const bool ok = ParseJsonText(c.text, out, error);
        if (*c.expect == 0) {
            EXPECT_TRUE(ok) << error.ToString();
        } else {
            ASSERT_FALSE(ok);
            EXPECT_NE(error.ToString().find(c.expect), std::string::npos) << error.ToString();
        }
    }
    nlohmann::json out;
    JsonError error;
    // The text refused in the last case above passes once comments are allowed.
    EXPECT_TRUE(ParseJsonText("// note\n{}", out, error, /*allowComments=*/true)) << error.ToString();
}

TEST(JsonText, ExcerptsAreShortWhateverTheValue) {
    // Deeper than any parser would let through: the excerpt stops at its length, not at the bottom.
    nlohmann::json deep = nlohmann::json::array();
    // Each round moves the value so far into a new array. Copying it instead would duplicate the
    // whole tree 200000 times.
    for (int i = 0; i < 200000; ++i) deep = nlohmann::json::array({std::move(deep)});
    // 77 characters of the value and three dots make the limit of 80.
    EXPECT_EQ(JsonExcerpt(deep), std::string(77, '[') + "...");
    const std::string longText = JsonExcerpt(nlohmann::json(std::string(100000, 'x')));
    EXPECT_EQ(longText.size(), 80u);
    EXPECT_EQ(longText.substr(77), "...");
    // A value that fits is given whole, in compact form without the spaces of its source.
    EXPECT_EQ(JsonExcerpt(nlohmann::json::parse(R"({"a": [1, 2, {"b": "c"}]})")), R"({"a":[1,2,{"b":"c"}]})");
}

// Every reader of JSON from outside, given text: the error it reports, or "" when it accepted it.
struct Reader {
    // Goes into the trace, so a failure tells which reader it came from.
    const char* name;
    std::function<std::string(const std::string& text)> read;
};

// Runs `read` with a sink on `log` and returns the error lines it caused, each ended by a newline;
// empty when there were none.
std::string LoggedErrors(Log& log, const std::function<void()>& read) {
    std::string errors;
    log.SetSink([&](std::string_view line) {
        // Searching backwards from position 0 can match only at the start, so a line that merely
        // mentions the word is not taken.
        if (line.rfind("ERROR: ", 0) == 0) errors += std::string(line) + "\n";
    });
    read();
    // The sink refers to the local `errors`, so it has to go before this function returns.
    log.SetSink({});
    return errors;
}

// Two kinds of entry: readers that fill an error string hand it back when their result is null or
// false, and those that take a Log go through LoggedErrors. A new reader of outside JSON belongs
// in this table to be covered by the test below.
std::vector<Reader> Readers() {
    return {
        {"scene or template",
         [](const std::string& text) {
             std::string error;
             return JsonDocument::Parse(text, "Bad.json", &error) ? "" : error;
         }},
        {"script",
         [](const std::string& text) {
             std::string error;
             return ParseScript(text, "bad-script.json", error) ? "" : error;
         }},
        {"sound description",
         [](const std::string& text) {
             std::string error;
             return Synth::Render(text, "Sounds/Bad", error) ? "" : error;
         }},
        {"shape sprite",
         [](const std::string& text) {
             Log log;
             return LoggedErrors(log, [&] { ShapeSprite::Parse(text, "Shapes/Bad", log); });
         }},
        {"skeleton",
         [](const std::string& text) {
             Log log;
             return LoggedErrors(log, [&] { SkeletonData::ParseText(text, "Skeletons/Bad", log); });
         }},
        {"video clip",
         [](const std::string& text) {
             // Two steps can fail here, parsing the text and reading the clip from it; the first
             // error met is the one returned.
             std::string error;
             auto doc = JsonDocument::Parse(text, "Clips/Bad.json", &error);
             if (!doc) return error;
             return VideoClip::Parse(DataNode::Root(*doc), "Clips/Bad.json", error) ? std::string() : error;
         }},
    };
}

TEST(BadData, EveryJsonReaderReportsAbsurdNumbersAndNestingAsABrokenFile) {
    // One text serves all readers, though it fits none of them completely: the fault expected is
    // that of the number itself, not a missing or wrong field.
    const std::pair<const char*, std::string> faults[] = {
        {"1e400", R"({"size": [1e400, 1], "type": "tone", "duration": 1e400, "parts": []})"},
        {"deep", kDeep},
    };
    for (const Reader& reader : Readers()) {
        for (const auto& [fault, text] : faults) {
            SCOPED_TRACE(std::string(reader.name) + ", " + fault);
            std::string error;
            // The assignment sits inside the macro so that an exception is a test failure, and the
            // loop still goes on to the other readers.
            EXPECT_NO_THROW(error = reader.read(text));
            EXPECT_NE(error.find(text == kDeep ? "nested deeper than" : "number out of range"),
                      std::string::npos)
                << error;
            // kDeep is 200000 characters long, so a message that quoted its input would break this
            // bound.
            EXPECT_LT(error.size(), 400u) << error;  // a place, not the file
        }
    }
}

// A content folder whose project, scene and template are broken in the ways above.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("grove-bad-data");
        WriteFile(dir / "project.json",
                  R"({"scenes": ["Good", "Huge", "Deep"], "sortingLayers": ["Default"],
                      "screen": {"width": 1e400}})");
        // The one sound scene. Its object shows later that a failed load left the current scene in
        // place.
        WriteFile(dir / "scenes/Good.json", R"({"objects": [{"name": "Stays"}]})");
        WriteFile(dir / "scenes/Huge.json", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})");
        WriteFile(dir / "scenes/Deep.json", "{\"objects\": " + kDeep + "}");
        // The minus sign stands at column 24, the place the template test expects.
        WriteFile(dir / "resources/Props/Huge.json", R"({"name": "P", "scale": -1e400})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The error lines of reading the project of `dir`, and what it read.
std::vector<std::string> ReadProject(const std::filesystem::path& dir, ProjectInfo& project) {
    // Declared before the log, so it outlives the sink that writes to it.
    std::vector<std::string> errors;
    Log log;
    log.SetSink([&](std::string_view line) {
        if (line.rfind("ERROR: ", 0) == 0) errors.emplace_back(line);
    });
    // Built after the sink is set, so that errors from the constructor are caught as well as those
    // from project().
    Resources resources(dir, log);
    project = resources.project();
    return errors;
}

TEST_F(BrokenContent, TheAppGoesOnWithAnErrorNamingTheFile) {
    // project.json could not be read: the defaults hold.
    ProjectInfo project;
    const auto errors = ReadProject(dir, project);
    // One fault in the file makes one error, not one for each setting that was lost with it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("project.json: line 2"), std::string::npos) << errors[0];
    EXPECT_EQ(project.screenWidth, ProjectInfo{}.screenWidth);

    TestWorld tw{{.contentDir = dir, .registerGame = false}};
    // Drops what was logged while the world was built on this broken folder, so the counts below
    // cover the loads alone.
    tw.ClearLines();

    // Loads even though the scene list in project.json could not be read.
    ASSERT_TRUE(tw->scenes().LoadScene("Good"));
    for (const char* scene : {"Huge", "Deep"}) {
        SCOPED_TRACE(scene);
        tw.ClearLines();
        // Loading at once reports the failure through its result; the background load below can
        // only do so through the log.
        EXPECT_FALSE(tw->scenes().LoadScene(scene));
        ASSERT_EQ(tw.ErrorLines().size(), 1u);
        EXPECT_NE(tw.ErrorLines()[0].find(std::string(scene) + ".json: line 1"), std::string::npos);

        // The same in the background: the load completes, the current scene stays.
        tw.ClearLines();
        auto op = tw->scenes().LoadSceneAsync(scene);
        // The file exists, so an operation is handed out; its content is found broken only later.
        ASSERT_TRUE(op);
        // At most 600 rounds of 5 ms, about 3 seconds. The sleep gives the background read real
        // time, and the frame lets the world take up its result.
        for (int i = 0; i < 600 && !op->isDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            tw.Frames(1);
        }
        // Done means over, not successful: the active scene below is still the old one.
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(tw->scenes().activeSceneName(), "Good");
        EXPECT_TRUE(tw->Find("Stays"));
        ASSERT_EQ(tw.ErrorLines().size(), 1u);
        EXPECT_NE(tw.ErrorLines()[0].find(std::string(scene) + ".json: line 1"), std::string::npos);
    }

    tw.ClearLines();
    // The broken template ends as a null object, not an exception.
    EXPECT_EQ(tw->Instantiate(tw->resources().LoadTemplate("Props/Huge")), nullptr);
    ASSERT_FALSE(tw.ErrorLines().empty());
    EXPECT_NE(tw.ErrorLines()[0].find("Huge.json: line 1, column 24: number out of range"), std::string::npos)
        << tw.ErrorLines()[0];
}

TEST_F(BrokenContent, AScreenTooLargeOrTooSmallIsRefused) {
    // Replaces the file written by SetUp. This one is valid JSON, so each value is judged by
    // itself: three errors, and three defaults kept.
    WriteFile(dir / "project.json", R"({"scenes": ["Good"], "screen": {"width": 100000000, "height": 2,
                                        "cameraSize": 0}})");
    ProjectInfo project;
    const auto errors = ReadProject(dir, project);
    EXPECT_EQ(project.screenWidth, ProjectInfo{}.screenWidth);
    EXPECT_EQ(project.screenHeight, ProjectInfo{}.screenHeight);
    EXPECT_EQ(project.cameraSize, ProjectInfo{}.cameraSize);
    ASSERT_EQ(errors.size(), 3u);
    for (const char* key : {"screen.width", "screen.height", "screen.cameraSize"}) {
        bool named = false;
        // Looks through all lines for each key, so the order of the errors does not matter.
        for (const auto& line : errors) named = named || line.find(key) != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
}

// A "Sparks" object with one ParticleSystem whose fields are the JSON text given, built as a
// template from "Effects/Sparks.json"; null (with a failure) when the text does not build.
ParticleSystem* SparksFrom(TestWorld& tw, const std::string& fields) {
    // `fields` follows a comma, so it must hold at least one member, such as "seed": 5; an empty
    // string would leave a trailing comma and fail to parse.
    std::string error;
    auto doc = JsonDocument::Parse(R"({"name": "Sparks", "components": [{"type": "ParticleSystem", )" + fields + "}]}",
                                   "Effects/Sparks.json", &error);
    EXPECT_TRUE(doc) << error;
    if (!doc) return nullptr;
    // The source name goes to the builder because errors about a field have to name the file it
    // came from.
    SceneBuilder builder(tw.world(), doc->sourceName());
    tw->BeginBatch();
    Object* sparks = builder.BuildTemplate(*doc, "Effects/Sparks", nullptr);
    builder.Finish();
    tw->EndBatch();
    EXPECT_TRUE(sparks);
    return sparks ? sparks->GetComponent<ParticleSystem>() : nullptr;
}

TEST(BadData, AParticleCountBeyondTheLimitIsClampedWithAnErrorNamingFileAndObject) {
    TestWorld tw{{.registerGame = false}};
    // Two billion still fits an int, so this tests the limit itself; the next test covers numbers
    // that do not fit.
    auto* particles = SparksFrom(tw, R"("maxParticles": 2000000000)");
    ASSERT_TRUE(particles);
    EXPECT_EQ(particles->maxParticles, ParticleSystem::kMaxParticlesLimit);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    const std::string line = tw.ErrorLines()[0];
    for (const char* part : {"Effects/Sparks.json", "Sparks", "maxParticles", "out of range"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    particles->Emit(20000);  // storage stays within the limit
    EXPECT_LE(particles->particleCount(), ParticleSystem::kMaxParticlesLimit);
}

// Whole numbers far beyond a field's type are bounded before they are narrowed: 2^32 + 100 wrapped
// into an int would pass a range check as 100, and 10^12 would land below zero.
TEST(BadData, WholeNumbersAreBoundedBeforeTheyAreNarrowed) {
    struct Case {
        const char* field;  // of ParticleSystem: ranged int, plain uint32_t, enum
        const char* value;  // JSON text
        // Wide enough for the largest uint32_t, 4294967295, which an int could not hold.
        int64_t expect;
        bool error;
    };
    // The values are chosen for what a careless cast would make of them: -4294967196 is 100 - 2^32
    // and would wrap to a harmless 100, and 4294967297 would become seed 1. Numbers beyond a limit
    // end on the nearer limit, while an enum value out of range leaves 0. A fraction is rounded
    // without an error, 2.6 to 3.
    const Case cases[] = {
        {"maxParticles", "1000000000000", ParticleSystem::kMaxParticlesLimit, true},
        {"maxParticles", "4294967396", ParticleSystem::kMaxParticlesLimit, true},
        {"maxParticles", "18446744073709551615", ParticleSystem::kMaxParticlesLimit, true},
        {"maxParticles", "1e300", ParticleSystem::kMaxParticlesLimit, true},
        {"maxParticles", "-4294967196", 0, true},
        {"maxParticles", "-1e300", 0, true},
        {"maxParticles", "10000", 10000, false},
        {"maxParticles", "2.6", 3, false},
        {"seed", "4294967295", 4294967295, false},
        {"seed", "4294967297", 4294967295, true},
        {"seed", "-1", 0, true},
        {"seed", "1e30", 4294967295, true},
        {"simulationSpace", "4294967297", 0, true},  // not taken as 1 (WORLD)
        {"simulationSpace", "1", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // A new world for each case, so its error lines belong to that case alone.
        TestWorld tw{{.registerGame = false}};
        auto* particles = SparksFrom(tw, std::string("\"") + c.field + "\": " + c.value);
        ASSERT_TRUE(particles);
        const std::string name = c.field;
        // Brings the three field types to int64_t, so that one comparison serves the whole table.
        const int64_t got = name == "maxParticles" ? particles->maxParticles
                            : name == "seed"       ? int64_t{particles->seed}
                                                   : static_cast<int64_t>(particles->simulationSpace);
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(tw.ErrorLines().size(), c.error ? 1u : 0u);
        // The count above does not stop the test when it fails, so the first line is read only if
        // there is one.
        if (c.error && !tw.ErrorLines().empty()) {
            EXPECT_NE(tw.ErrorLines()[0].find(c.field), std::string::npos) << tw.ErrorLines()[0];
        }
    }

    // The project's screen and a script's setting value are bounded the same way.
    const auto dir = MakeTempDir("grove-wide-numbers");
    // Cut to 32 bits these would be 100 and 1000, both believable screen sizes, so a late check
    // would let them through.
    WriteFile(dir / "project.json", R"({"screen": {"width": 4294967396, "height": 4294968296}})");
    ProjectInfo project;
    EXPECT_EQ(ReadProject(dir, project).size(), 2u);
    EXPECT_EQ(project.screenWidth, ProjectInfo{}.screenWidth);
    EXPECT_EQ(project.screenHeight, ProjectInfo{}.screenHeight);
    std::filesystem::remove_all(dir);
    std::string error;
    // The largest unsigned 64-bit number, which would turn into -1 if it were simply cast to a
    // signed type.
    EXPECT_FALSE(ParseScript(R"([{"at": 0, "do": "setSetting", "key": "K", "int": 18446744073709551615}])",
                             "wide.json", error));
    EXPECT_NE(error.find("fits 32 bits"), std::string::npos) << error;
}

}  // namespace
