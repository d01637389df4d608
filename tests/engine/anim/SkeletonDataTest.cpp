// Reading skeleton files: what loads, and errors that name the file and the place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives each test its own log, silent on stderr, whose lines end up in a vector that can be
// searched. The sink keeps a pointer to this object, so an instance must stay where it was built;
// the tests hold it as a local and pass only c.log on.
struct Captured {
    Log log;
    std::vector<std::string> lines;
    Captured() {
        log.SetEchoToStderr(false);
        log.SetSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // Keeps only lines that begin with "ERROR: ", so other log output never fails a test. An empty
    // result means no error was logged, which is what the tests compare against.
    std::string Errors() const {
        std::string all;
        for (const auto& l : lines)
            if (l.starts_with("ERROR: ")) all += l + "\n";
        return all;
    }
};

// One document that uses every section once and must load without an error. The position keys and
// the events of "bounce" are written with the later time first, so the checks on their order fail
// if the reader stops sorting them.
TEST(SkeletonDataTest, ReadsPartsSkinsAnimationsAndEvents) {
    Captured c;
    auto data = SkeletonData::ParseText(R"({
        "parts": [
            {"name": "root"},
            {"name": "face", "parent": "root", "position": [1, 2], "rotation": 30, "scale": 2,
             "picture": "Sun/Face", "size": [2, 2], "pivot": [0.5, 0], "color": "#ff000080"},
            {"name": "ray", "parent": "face", "picture": "Sun/Ray"}
        ],
        "drawOrder": ["ray"],
        "skins": {"sleepy": {"face": "Sun/Sleepy", "ray": ""}},
        "animations": {
            "bounce": {
                "parts": {"face": {"position": [{"time": 0.4, "value": [0, 1]}, {"time": 0, "value": [0, 0]}]}},
                "events": [{"time": 0.6, "name": "land"}, {"time": 0.1, "name": "jump"}]
            },
            "still": {"duration": 2}
        }
    })",
                                        "Skeletons/Sun.json", c.log);
    // A failed load gives a null pointer, so the test has to stop here before anything is read
    // through it. The collected errors then say why.
    ASSERT_TRUE(data) << c.Errors();
    EXPECT_EQ(c.Errors(), "");
    ASSERT_EQ(data->parts().size(), 3u);
    const auto& face = data->parts()[1];
    // Parents are stored as indexes into parts(), not as names: "root" is part 0.
    EXPECT_EQ(face.parent, 0);
    EXPECT_EQ(face.position, (Vec2{1, 2}));
    // The file gives scale as the single number 2, which fills both axes.
    EXPECT_EQ(face.scale, (Vec2{2, 2}));
    EXPECT_EQ(face.picture, "Sun/Face");
    EXPECT_TRUE(face.hasPivot);
    // The colour is written as red, green, blue, alpha in hex pairs. The last pair, 80, is 128 of
    // 255, so alpha is about 0.502.
    EXPECT_NEAR(face.color.a, 128 / 255.0f, 1e-3);
    EXPECT_FALSE(data->parts()[2].hasPivot);
    // Left out of the draw order: drawn after the listed ones, in part order.
    EXPECT_EQ(data->drawOrder(), (std::vector<int>{2, 0, 1}));

    // The file defines only "sleepy", yet a skin called "default" must be there too.
    ASSERT_TRUE(data->FindSkin("default"));
    ASSERT_TRUE(data->FindSkin("sleepy"));
    // The empty picture name given for "ray" still counts as an entry, so the skin holds two
    // pictures and not one.
    EXPECT_EQ(data->FindSkin("sleepy")->pictures.size(), 2u);
    EXPECT_FALSE(data->FindSkin("awake"));

    const auto* bounce = data->FindAnimation("bounce");
    ASSERT_TRUE(bounce);
    // The last key is at 0.4 and the last event at 0.6, so here the event sets the length.
    EXPECT_FLOAT_EQ(bounce->duration, 0.6f);  // the last key or event
    ASSERT_EQ(bounce->timelines.size(), 1u);
    EXPECT_FLOAT_EQ(bounce->timelines[0].keys.front().time, 0.0f);  // keys sorted by time
    ASSERT_EQ(bounce->events.size(), 2u);
    EXPECT_EQ(bounce->events[0].name, "jump");
    // "still" has no keys or events, so its length can come only from the duration field.
    EXPECT_FLOAT_EQ(data->FindAnimation("still")->duration, 2.0f);
}

// Builds a timeline by hand, without a file, to check the sampling on its own: before the first
// key, between keys, on a stepped stretch and after the last key.
TEST(SkeletonDataTest, SamplesInterpolateHoldAndClamp) {
    SkeletonData::Timeline tl;
    tl.property = SkeletonData::Property::POSITION;
    // Each key is time, value and whether it is stepped. The flag on the key at time 1 covers the
    // stretch from 1 to 2; the other stretches are linear.
    tl.keys = {{0, {0, 0}, false}, {1, {2, 4}, true}, {2, {10, 10}, false}, {3, {0, 0}, false}};
    EXPECT_EQ(tl.Sample(-1), (Vec2{0, 0}));
    // A quarter of the way from (0, 0) to (2, 4) is (0.5, 1).
    EXPECT_EQ(tl.Sample(0.25f), (Vec2{0.5f, 1}));
    EXPECT_EQ(tl.Sample(1.5f), (Vec2{2, 4}));  // stepped: held until the next key
    // The stepped stretch ended at 2, so this is again a blend: halfway from (10, 10) to (0, 0).
    EXPECT_EQ(tl.Sample(2.5f), (Vec2{5, 5}));
    EXPECT_EQ(tl.Sample(7), (Vec2{0, 0}));
}

// One broken file and what must be said about it. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* place;  // expected in the error line
    bool loads;         // the rest still loads
};

class SkeletonDataErrorTest : public ::testing::TestWithParam<BrokenCase> {};

// Runs once for each BrokenCase. The file name must directly follow "ERROR: ", while the place may
// stand anywhere in the collected errors. A null result means the whole file was refused, and that
// must agree with the case's loads value.
TEST_P(SkeletonDataErrorTest, NamesFileAndPlace) {
    const BrokenCase& bc = GetParam();
    Captured c;
    auto data = SkeletonData::ParseText(bc.json, "content/resources/Skeletons/Broken.json", c.log);
    std::string errors = c.Errors();
    ASSERT_NE(errors, "") << "no error for " << bc.name;
    EXPECT_NE(errors.find("ERROR: content/resources/Skeletons/Broken.json: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(bc.place), std::string::npos) << errors;
    EXPECT_EQ(data != nullptr, bc.loads) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataErrorTest,
    ::testing::Values(
        BrokenCase{"syntax", "{\n  \"parts\": [\n    {\"name\": \"a\",}\n  ]\n}", "line 3, column", false},
        BrokenCase{"notAnObject", "[1, 2]", "top level", false},
        BrokenCase{"noParts", R"({"animations": {}})", "parts", false},
        BrokenCase{"unknownTopEntry", R"({"parts": [{"name": "a"}], "bones": []})", "\"bones\"", true},
        BrokenCase{"unnamedPart", R"({"parts": [{"name": "a"}, {"position": [0, 0]}]})", "parts[1].name",
                   true},
        BrokenCase{"duplicatePart", R"({"parts": [{"name": "a"}, {"name": "a"}]})", "parts[1] (\"a\").name",
                   true},
        BrokenCase{"parentLater", R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                   "parts[0] (\"a\").parent: no part \"b\" listed before", true},
        BrokenCase{"badPosition", R"({"parts": [{"name": "a", "position": [1]}]})",
                   "parts[0] (\"a\").position", true},
        BrokenCase{"unknownPartField", R"({"parts": [{"name": "a", "colour": "#fff"}]})",
                   "parts[0] (\"a\").colour", true},
        BrokenCase{"badColor", R"({"parts": [{"name": "a", "color": "red"}]})", "parts[0] (\"a\").color",
                   true},
        BrokenCase{"drawOrderUnknown", R"({"parts": [{"name": "a"}], "drawOrder": ["b"]})", "drawOrder[0]",
                   true},
        BrokenCase{"skinUnknownPart", R"({"parts": [{"name": "a"}], "skins": {"s": {"b": "X/Y"}}})",
                   "skins.s.b", true},
        BrokenCase{"timelineUnknownPart",
                   R"({"parts": [{"name": "a"}], "animations": {"go": {"parts": {"b": {}}}}})",
                   "animations.go.parts.b", true},
        BrokenCase{"unknownProperty",
                   R"({"parts": [{"name": "a"}], "animations": {"go": {"parts": {"a": {"spin": []}}}}})",
                   "animations.go.parts.a.spin", true},
        BrokenCase{
            "keyWithoutTime",
            R"({"parts": [{"name": "a"}], "animations": {"go": {"parts": {"a": {"rotation": [{"time": 0, "value": 1}, {"value": 2}]}}}}})",
            "animations.go.parts.a.rotation[1].time", true},
        BrokenCase{
            "keyBadValue",
            R"({"parts": [{"name": "a"}], "animations": {"go": {"parts": {"a": {"position": [{"time": 0, "value": 3}]}}}}})",
            "animations.go.parts.a.position[0].value", true},
        BrokenCase{
            "badCurve",
            R"({"parts": [{"name": "a"}], "animations": {"go": {"parts": {"a": {"alpha": [{"time": 0, "value": 1, "curve": "bezier"}]}}}}})",
            "animations.go.parts.a.alpha[0].curve", true},
        BrokenCase{"eventWithoutName",
                   R"({"parts": [{"name": "a"}], "animations": {"go": {"events": [{"time": 1}]}}})",
                   "animations.go.events[0].name", true},
        BrokenCase{"negativeDuration",
                   R"({"parts": [{"name": "a"}], "animations": {"go": {"duration": -1}}})",
                   "animations.go.duration", true}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Checks what is left after errors, where the cases above check only the messages. Part "b" has an
// unknown parent and the first rotation key has text for a value; both must be reported without
// taking their neighbours along.
TEST(SkeletonDataTest, BrokenPiecesAreSkippedAndTheRestLoads) {
    Captured c;
    auto data = SkeletonData::ParseText(R"({
        "parts": [{"name": "a"}, {"name": "b", "parent": "nope"}, {"name": "c", "parent": "a"}],
        "animations": {"go": {"parts": {"a": {"rotation": [{"time": 0, "value": "x"}, {"time": 1, "value": 90}]}}}}
    })",
                                        "T.json", c.log);
    ASSERT_TRUE(data);
    EXPECT_NE(c.Errors(), "");
    ASSERT_EQ(data->parts().size(), 3u);
    EXPECT_EQ(data->parts()[1].parent, -1);  // the bad parent is dropped, the part kept
    // Since "b" is kept, "c" stays at index 2 and its own parent still resolves to "a".
    EXPECT_EQ(data->parts()[2].parent, 0);
    ASSERT_TRUE(data->FindAnimation("go"));
    ASSERT_EQ(data->FindAnimation("go")->timelines.size(), 1u);
    EXPECT_EQ(data->FindAnimation("go")->timelines[0].keys.size(), 1u);  // only the good key
}

}  // namespace
}  // namespace engine
