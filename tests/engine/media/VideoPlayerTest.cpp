/*
 * Checks the clip format and the component that plays it. The fixture writes clip files into a
 * temporary content folder, builds a world on it, then steps frames by hand while listeners count
 * end notices and collect error messages. The format tests need no world: they parse text directly
 * and compare either part of the error message or values sampled at given times. The remaining
 * tests load the game's own intro title, read drawn pixels back from an offscreen device, and look
 * up the names scene data uses.
 */
#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataNode.h"
#include "engine/render/backend/OffscreenDevice.h"

using engine::VideoClip;
using engine::VideoPlayer;
using testing_support::MakeTempDir;
using testing_support::TestWorld;
using testing_support::WriteFile;

namespace {

// The drawing test depends on these values: it expects the background as 0x20, 0x40, 0x10 and a
// red square half the output's height. Change them together.
const char* kOneSecondClip = R"({
  "duration": 1,
  "background": "#204010",
  "elements": [{"type": "rect", "size": [0.5, 0.5], "color": "#ff0000"}]
})";

// A content folder of clips written by the test.
class VideoPlayerTest : public ::testing::Test {
protected:
    std::filesystem::path content = MakeTempDir("grove-clips");
    std::unique_ptr<TestWorld> tw;
    VideoPlayer* player = nullptr;
    int ends = 0;
    std::vector<std::string> errors;

    // The clip is on disk before the world opens the folder. The listeners are added before any
    // test can call Play, so even an error raised inside Play is recorded.
    void SetUp() override {
        WriteFile(content / "resources/Clips/OneSecond.json", kOneSecondClip);
        tw = std::make_unique<TestWorld>(
            testing_support::TestWorldOptions{.contentDir = content, .registerGame = false});
        player = (*tw)->CreateObject("IntroPlayer")->AddComponent<VideoPlayer>();
        player->onEnd.AddListener([this] { ++ends; });
        player->onError.AddListener([this](const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override {
        // The world goes before its content folder, so it never outlives the files it reads.
        tw.reset();
        std::filesystem::remove_all(content);
    }
};

// Broken JSON and a broken clip both come back as nullopt with the message in error. The document
// ends with this function, so the clip must not keep references into it.
std::optional<VideoClip> ParseClip(const std::string& text, std::string& error) {
    auto doc = engine::JsonDocument::Parse(text, "clip.json", &error);
    if (!doc) return std::nullopt;
    return VideoClip::Parse(engine::DataNode::Root(*doc), "clip.json", error);
}

}  // namespace

TEST_F(VideoPlayerTest, EndNoticeComesOnceAfterTheClipsDuration) {
    player->clip = "Clips/OneSecond";
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->length(), 1);
    // Two frames short of the clip's second, which is 60 frames long.
    tw->Frames(58);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->isPlaying());
    tw->Frames(3);  // one frame of slack either side of 60
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    // Time stops exactly at the duration, although 61 frames have gone by.
    EXPECT_DOUBLE_EQ(player->time(), 1);
    // Another whole second shows that the clip neither loops nor repeats its notice.
    tw->Frames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(tw->ErrorLines().empty());

    // Playing again starts over and ends again.
    player->Play();
    tw->Frames(61);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, PlayOnStartAndStop) {
    player->clip = "Clips/OneSecond";
    // Set after the component was added, yet still in time, because no frame has run.
    player->playOnStart = true;
    tw->Frames(1);
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    // 70 frames outlast the one-second clip, so a notice that was merely delayed would have come
    // by now.
    tw->Frames(70);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 0);  // a stopped clip sends no notice
}

TEST_F(VideoPlayerTest, MissingOrBrokenClipsSendTheErrorNoticeNamingTheFileAndPlace) {
    WriteFile(content / "resources/Clips/NotJson.json", "{\"duration\": 1,\n  \"background\": }");
    // The first key is valid and the second has text for its time, so the place must count from
    // zero: keys[1].
    WriteFile(
        content / "resources/Clips/BadKey.json",
        R"({"duration": 2, "elements": [{"type": "text", "text": "Hi", "keys": [{"t": 0}, {"t": "late"}]}]})");
    struct Case {
        std::string clip;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"", "no clip given"},
        {"Clips/Missing", "Clips/Missing.json"},
        {"../outside", "no file"},
        {"Clips/NotJson", "NotJson.json: line 2"},
        {"Clips/BadKey", "BadKey.json: elements[0].keys[1]: \"t\" must be a number"},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, so the counts of one below belong to this clip
        // alone.
        errors.clear();
        tw->ClearLines();
        player->clip = c.clip;
        player->Play();
        EXPECT_FALSE(player->isPlaying()) << c.clip;
        ASSERT_EQ(errors.size(), 1u) << c.clip;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        auto lines = tw->ErrorLines();
        ASSERT_EQ(lines.size(), 1u) << c.clip;
        // One failure is told twice: listeners get the bare message, and the log line holds the
        // same message plus the name of the object that failed.
        EXPECT_NE(lines[0].find(errors[0]), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("IntroPlayer"), std::string::npos) << lines[0];
    }
    // Longer than the 2 seconds BadKey.json declares, so a failed clip that was running unseen
    // would have ended by now.
    tw->Frames(200);
    EXPECT_EQ(ends, 0);
}

TEST(VideoClip, FormatErrorsNameThePlace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"[]", "clip.json: a clip is an object"},
        {"{}", "\"duration\" must be a number"},
        {R"({"duration": 0})", "\"duration\" must be above 0"},
        {R"({"duration": 1, "background": "green"})", "\"background\" must be a colour"},
        {R"({"duration": 1, "elements": {}})", "\"elements\" must be a list"},
        {R"({"duration": 1, "elements": [{"type": "star"}]})", "elements[0]: \"type\" must be"},
        {R"({"duration": 1, "elements": [{"type": "text"}]})", "elements[0]: a text element needs \"text\""},
        {R"({"duration": 1, "elements": [{"type": "rect", "size": [1]}]})",
         "elements[0]: \"size\" must be [x, y]"},
        {R"({"duration": 1, "elements": [{"type": "rect"}, {"type": "rect", "colour": "#fff"}]})",
         "elements[1]: unknown key \"colour\""},
        {R"({"duration": 1, "elements": [{"type": "rect", "keys": [{"t": 1}, {"t": 0}]}]})",
         "elements[0].keys[1]: keys must be in time order"},
        {R"({"duration": 1, "elements": [{"type": "rect", "keys": [{"t": 0, "ease": "wobbly"}]}]})",
         "elements[0].keys[0]: unknown ease \"wobbly\""},
        {R"({"duration": 1, "length": 2})", "unknown key \"length\""},
        {R"({"duration": 1, "elements": [{"type": "image"}]})", "elements[0]: an image element needs \"sprite\""},
        {R"({"duration": 1, "elements": [{"type": "image", "sprite": "A/B", "size": [0, 1]}]})",
         "elements[0]: \"size\" must be above 0"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseClip(c.text, error)) << c.text;
        // Only part of the message is compared, so the wording around it may change, but the place
        // and the key it names may not.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\nmessage: " << error;
    }
}

TEST(VideoClip, KeysInterpolateEachValueOverTheKeysThatSetIt) {
    std::string error;
    // Each value skips the keys that leave it out: scale runs straight from the key at 1 to the
    // one at 3, past the key at 2 that sets only alpha. An ease shapes the stretch leading up to
    // its own key.
    auto clip = ParseClip(R"({"duration": 4, "elements": [
        {"type": "rect", "keys": [{"t": 1, "alpha": 0, "scale": 2}, {"t": 2, "alpha": 1},
                                  {"t": 3, "scale": 4, "ease": "IN_QUAD"}]},
        {"type": "ellipse"}]})",
                          error);
    ASSERT_TRUE(clip) << error;
    const auto& el = clip->elements[0];
    struct Case {
        float t, alpha, scale;
    };
    // At 2 s alpha has reached its last key and stays at 1 from there on, while scale is halfway
    // through its stretch: 2 + 2 * 0.5^2 = 2.5.
    const Case cases[] = {
        {0, 0, 2},             // before the first key: its values hold
        {1.5f, 0.5f, 2.125f},  // alpha linear over 1..2 s; scale in-quad over 1..3 s: 2 + 2 * 0.25^2
        {2, 1, 2.5f},
        {3, 1, 4},
        {10, 1, 4},  // after the last key: its values hold
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(el.AlphaAt(c.t), c.alpha, 1e-4) << c.t;
        EXPECT_NEAR(el.ScaleAt(c.t), c.scale, 1e-4) << c.t;
    }
    EXPECT_FLOAT_EQ(clip->elements[1].AlphaAt(2), 1);  // no keys: fully shown at its size
    EXPECT_FLOAT_EQ(clip->elements[1].ScaleAt(2), 1);
}

TEST(VideoClip, TheIntroTitleIsAShortGroveTitle) {
    std::string error;
    auto clip =
        VideoClip::Load(std::filesystem::path(GROVE_CONTENT_DIR) / "resources/Intro/IntroTitle.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GE(clip->duration, 3);
    EXPECT_LE(clip->duration, 4);
    // The checks inside the loop run only if the picture is found, so without this flag a clip
    // lacking it would pass.
    bool title = false;
    for (auto& el : clip->elements)
        // A picture, not text: text would look different with each machine's fonts.
        if (el.type == VideoClip::Element::Type::IMAGE && el.sprite == "Art/IntroTitle") {
            title = true;
            EXPECT_FLOAT_EQ(el.AlphaAt(0), 0);  // fades in
            EXPECT_FLOAT_EQ(el.AlphaAt(2), 1);
        }
    EXPECT_TRUE(title);
    // Green woodland: more green than red or blue.
    EXPECT_GT(clip->background.g, clip->background.r);
    EXPECT_GT(clip->background.g, clip->background.b);
}

TEST_F(VideoPlayerTest, DrawsTheClipOverTheWholeOutput) {
    // Local to the test, so the device is gone before TearDown ends the world whose log it was
    // given.
    engine::OffscreenDevice device(80, 40, (*tw)->log());
    ASSERT_TRUE(device.ok());
    auto frame = [&] {
        // Clearing to blue, a colour the clip does not use, makes pixels the player left untouched
        // easy to tell.
        device.BeginFrame({0, 0, 1, 1});
        player->Draw(device);
        device.EndFrame();
        return device.ReadPixels();
    };
    // Stopped: nothing of the player shows.
    engine::Image blank = frame();
    EXPECT_EQ(blank.At(2, 2), (engine::Color32{0, 0, 255, 255}));

    player->clip = "Clips/OneSecond";
    player->Play();
    // No world frame runs between Play and this drawing, so the clip must show from the moment it
    // starts.
    engine::Image image = frame();
    EXPECT_EQ(image.At(2, 2), (engine::Color32{0x20, 0x40, 0x10, 255}));  // the background everywhere
    EXPECT_EQ(image.At(77, 37), (engine::Color32{0x20, 0x40, 0x10, 255}));
    EXPECT_EQ(image.At(40, 20), (engine::Color32{255, 0, 0, 255}));  // the rect in the middle
    // Half a screen height square: 20 pixels wide, from x = 30 to 50.
    EXPECT_EQ(image.At(32, 20), (engine::Color32{255, 0, 0, 255}));
    // The square is 0.5 * 40 = 20 pixels wide around x = 40. The samples at 32 and 27 lie a few
    // pixels either side of its left edge at 30, clear of any rounding there.
    EXPECT_EQ(image.At(27, 20), (engine::Color32{0x20, 0x40, 0x10, 255}));
}

// Scene data refers to these by text, so renaming one in code would break scenes without a compile
// error. The type is found even though the game's own registration is turned off.
TEST(VideoPlayerRegistration, SceneDataCanNameItsFieldsAndMethods) {
    TestWorld tw{{.registerGame = false}};
    const auto* type = tw->registry().Find("VideoPlayer");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clip", "playOnStart", "onEnd", "onError", "sortingLayerName", "sortingOrder"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_NE(type->FindMethod("Play"), nullptr);
    EXPECT_NE(type->FindMethod("Stop"), nullptr);
}
