// Scene data: fields by name, references by path, events bound in data, templates, errors that
// name the file, the object and the field, and background loads with held activation.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Loads fixture scenes into a test world and inspects the component they fill. Probe carries a
// field for each kind of value tested, and Register ties its members to the names used in the
// data; that must happen before a scene is loaded, so the fixture does it in SetUp. Scenes are
// loaded either at once or in the background, where a worker reads the file and activation follows
// in a later frame. Probe's counters and its creation flag are not registered, so they change only
// when the code runs.
class Probe : public Component {
public:
    enum class Mode { SLOW, FAST };
    float speed = 1;
    int count = 0;
    std::string label;
    Mode mode = Mode::SLOW;
    Vec2 offset;
    Color tint;
    Ref<Object> target;
    Ref<Probe> probe;
    std::vector<int> numbers;
    Template prop;
    Event<> onPoke;
    int bumps = 0, added = 0;
    bool targetSeenAtCreate = false;
    void Bump() { ++bumps; }
    void Add(int n) { added += n; }
    void OnCreate() override { targetSeenAtCreate = static_cast<bool>(target); }
};

// The strings here are the contract with the fixture files: renaming a member leaves them valid,
// changing a string does not. The enum's numbers must match the order of Probe::Mode.
void Register(ComponentRegistry& r) {
    r.Enum<Probe::Mode>("Mode", {{"SLOW", 0}, {"FAST", 1}});
    r.Add<Probe>("Probe")
        .Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("probe", &Probe::probe)
        .Field("numbers", &Probe::numbers)
        .Field("prop", &Probe::prop)
        .Field("onPoke", &Probe::onPoke)
        .Method("Bump", &Probe::Bump)
        .Method("Add", &Probe::Add);
}

// Blocks (in real time, up to 10 s for a loaded machine) until the worker has read the file.
void WaitForRead(const std::shared_ptr<SceneLoadOperation>& op) {
    // Steps no frames, so nothing depending on them moves while it waits. When the time runs out
    // it just returns, and the assertions of the caller fail.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (op && op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct SceneDataTest : ::testing::Test {
    // Joined to the path as adjacent literals, so the macro has to be a string literal.
    TestWorld tw{{.contentDir = GROVE_FIXTURES_DIR "/core", .registerGame = false}};
    void SetUp() override { Register(tw->registry()); }
    // Null both when the path leads nowhere and when the object has no Probe.
    Probe* ProbeOn(const char* path) {
        Object* o = tw->Find(path);
        return o ? o->GetComponent<Probe>() : nullptr;
    }
};

TEST_F(SceneDataTest, FieldsReferencesAndEventsBind) {
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    // The streamed part is evaluated only on failure, so element 0 is not touched when the list is
    // empty.
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    Probe* k = ProbeOn("Keeper");
    ASSERT_TRUE(k);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->count, 3);
    EXPECT_EQ(k->label, "hi");
    EXPECT_EQ(k->mode, Probe::Mode::FAST);
    EXPECT_EQ(k->offset, (Vec2{1, 2}));
    EXPECT_NEAR(k->tint.g, 128 / 255.0, 1e-6);
    EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(k->prop.valid());
    // A reference to an inactive object resolves, and is there before the creation steps run.
    ASSERT_TRUE(k->target);
    EXPECT_EQ(k->target->path(), "Box/Lid");
    EXPECT_TRUE(k->targetSeenAtCreate);
    Probe* box = ProbeOn("Box");
    EXPECT_EQ(k->probe.get(), box);
    // One call reaches both methods bound in the data: Bump, and Add with the argument 10.
    k->onPoke();
    EXPECT_EQ(box->bumps, 1);
    EXPECT_EQ(box->added, 10);
    Object* b = tw->Find("Box");
    EXPECT_EQ(b->tag(), "Crate");
    EXPECT_FLOAT_EQ(b->localRotation(), 45);
    EXPECT_FLOAT_EQ(b->localScale().x, 2);
}

TEST_F(SceneDataTest, TemplateInstancesTakeOverridesAndResolveInsideThemselves) {
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    Probe* copy = ProbeOn("CrateCopy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->count, 9);
    ASSERT_TRUE(copy->target);
    // The reference leads to the Handle inside this copy, not to one of another instance.
    EXPECT_EQ(copy->target->path(), "CrateCopy/Handle");
    Object* made = tw->Instantiate(ProbeOn("Keeper")->prop);
    ASSERT_TRUE(made);
    // An instance made in code gets the same treatment. Comparing pointers rather than names tells
    // its own Handle from others of that name.
    EXPECT_EQ(made->GetComponent<Probe>()->target.get(), made->FindChild("Handle"));
}

TEST_F(SceneDataTest, TwoComponentsOfOneTypeStayTwo) {
    // Two entries of a type make two components; on a template instance the first overrides the
    // template's own and the second is added beside it.
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    // The counts of the object's Probes in component order, so a merged or swapped pair shows.
    auto counts = [&](const char* path) {
        std::vector<int> out;
        for (auto& c : tw->Find(path)->components())
            if (auto* p = dynamic_cast<Probe*>(c.get())) out.push_back(p->count);
        return out;
    };
    EXPECT_EQ(counts("Twins"), (std::vector<int>{1, 2}));
    EXPECT_EQ(counts("CrateTwins"), (std::vector<int>{5, 6}));
    EXPECT_EQ(counts("CrateCopy"), (std::vector<int>{9}));
}

TEST_F(SceneDataTest, ErrorsNameFileObjectAndFieldAndTheRestLoads) {
    ASSERT_TRUE(tw->scenes().LoadScene("Errors"));
    auto errors = tw.ErrorLines();
    // Both texts and the file name must stand in the same line; pieces spread over several errors
    // do not count.
    auto has = [&](const std::string& a, const std::string& b) {
        for (auto& e : errors)
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos && e.find("Errors.json") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("object \"Bad\"", "unknown component type \"NoSuchType\""));
    EXPECT_TRUE(has("field \"Probe.nosuchfield\"", "no field"));
    EXPECT_TRUE(has("field \"Probe.count\"", "expected a number"));
    EXPECT_TRUE(has("field \"Probe.mode\"", "SIDEWAYS"));
    EXPECT_TRUE(has("field \"Probe.target\"", "Nowhere/AtAll"));
    EXPECT_TRUE(has("object \"Bad\"", "unknown key \"colour\""));
    // An object beside the faulty one is filled as usual, and the faulty one still exists with its
    // Probe.
    EXPECT_EQ(ProbeOn("Good")->count, 4);
    EXPECT_TRUE(ProbeOn("Bad"));
}

TEST_F(SceneDataTest, BrokenAndMissingScenesAreErrorsThatKeepTheCurrentScene) {
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    EXPECT_FALSE(tw->scenes().LoadScene("Broken"));
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("Broken.json: line 1, column"), std::string::npos) << tw.ErrorLines()[0];
    // An unknown name is refused at once with a null operation, unlike a file that turns out to be
    // broken while it is read.
    EXPECT_FALSE(tw->scenes().LoadSceneAsync("Nowhere"));
    EXPECT_TRUE(tw.HasLine("scene \"Nowhere\" is not part of the build"));
    EXPECT_FALSE(tw->scenes().LoadSceneAsync("../First"));
    EXPECT_TRUE(tw->Find("Keeper"));
}

TEST_F(SceneDataTest, BackgroundLoadsHoldActivationAndKeepSurvivors) {
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    // Keeper is the survivor; Box, from the same scene, is left unmarked and must be gone at the
    // end.
    tw->DontDestroyOnLoad(tw->Find("Keeper"));
    auto op = tw->scenes().LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Set before any frame is stepped, so the load cannot activate first.
    op->allowSceneActivation = false;
    WaitForRead(op);
    tw.Frames(1);
    // A load that is read but held stays at 0.9.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    tw.Frames(3);
    EXPECT_EQ(tw->scenes().activeSceneName(), "First");
    op->allowSceneActivation = true;
    tw.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(tw->scenes().activeSceneName(), "Second");
    EXPECT_TRUE(tw->Find("SecondRoot"));
    EXPECT_TRUE(tw->Find("Keeper"));
    EXPECT_FALSE(tw->Find("Box"));
}

TEST_F(SceneDataTest, TwoOverlappingLoadsActivateInOrder) {
    ASSERT_TRUE(tw->scenes().LoadScene("Second"));
    auto a = tw->scenes().LoadSceneAsync("First");
    auto b = tw->scenes().LoadSceneAsync("Second");
    // Only the first is held. The second may activate but has to wait its turn.
    a->allowSceneActivation = false;
    WaitForRead(a);
    WaitForRead(b);
    tw.Frames(1);
    EXPECT_FALSE(b->isDone());  // waits behind the first
    a->allowSceneActivation = true;
    // One frame activates both in order, First and then Second, so Second is active and First's
    // Keeper is already gone.
    tw.Frames(1);
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(b->isDone());
    EXPECT_EQ(tw->scenes().activeSceneName(), "Second");
    EXPECT_FALSE(tw->Find("Keeper"));
}

TEST_F(SceneDataTest, ResourcePathsCannotLeaveTheContentFolder) {
    EXPECT_TRUE(tw->resources().Find("../project", {".json"}).empty());
    EXPECT_TRUE(tw->resources().Find("/etc/passwd", {""}).empty());
    // A proper path is found, which shows that the empty results above are refusals and not a
    // lookup that always fails.
    EXPECT_FALSE(tw->resources().Find("Props/Crate", {".json"}).empty());
}

}  // namespace

namespace {
TEST_F(SceneDataTest, AHeldLoadNobodyHoldsNoLongerBlocksLaterLoads) {
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    {
        // Held in an inner block so that the test's only pointer to it ends there; after that
        // nobody could allow its activation.
        auto abandoned = tw->scenes().LoadSceneAsync("Second");
        abandoned->allowSceneActivation = false;
        WaitForRead(abandoned);
    }
    auto next = tw->scenes().LoadSceneAsync("Errors");
    WaitForRead(next);
    tw.Frames(1);
    // A single frame is enough: the abandoned load does not keep its place in the queue.
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(tw->scenes().activeSceneName(), "Errors");
}
}  // namespace

namespace {
TEST_F(SceneDataTest, FieldsWriteBackAsJsonWithEnumsByName) {
    ASSERT_TRUE(tw->scenes().LoadScene("First"));
    Probe* k = ProbeOn("Keeper");
    const TypeInfo* t = tw->registry().Find("Probe");
    // Writes the named field of Keeper's Probe as JSON text, so strings come with their quotes.
    auto write = [&](const char* f) { return t->FindField(f)->write(k); };
    EXPECT_EQ(write("mode"), "\"FAST\"");
    EXPECT_EQ(write("count"), "3");
    EXPECT_EQ(write("label"), "\"hi\"");
    EXPECT_EQ(write("offset"), "[1.0,2.0]");
    // A reference is written as the path of its object, the form in which scene data refers to
    // objects.
    EXPECT_EQ(write("target"), "\"Box/Lid\"");
}
}  // namespace
