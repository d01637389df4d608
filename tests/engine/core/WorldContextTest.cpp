// The World's context: one component a type, the last one set wins, a slot empties when its
// component goes, and each World has its own.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/world/World.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

// Two empty component types are enough here, since the context tells its entries apart by type
// alone.
struct Clockwork : Component {};
struct Weather : Component {};

TEST(WorldContextTest, HoldsOneComponentATypeUntilItGoes) {
    TestWorld tw{{.registerGame = false}};
    EXPECT_EQ(tw->context().Get<Clockwork>(), nullptr) << "nothing set yet";

    auto* first = tw->CreateObject("First")->AddComponent<Clockwork>();
    auto* second = tw->CreateObject("Second")->AddComponent<Clockwork>();
    auto* weather = tw->CreateObject("Weather")->AddComponent<Weather>();
    tw->context().Set(first);
    tw->context().Set(weather);
    EXPECT_EQ(tw->context().Get<Clockwork>(), first);
    EXPECT_EQ(tw->context().Get<Weather>(), weather) << "types do not share a slot";
    tw->context().Set(second);
    EXPECT_EQ(tw->context().Get<Clockwork>(), second) << "the last one set wins";

    // Destroying the object takes its component with it, and a frame runs before the check. The
    // slot then reads null instead of falling back to first, which is still alive: the second Set
    // replaced that entry and kept no history.
    tw->Destroy(&second->object());
    tw.Frames(1);
    EXPECT_EQ(tw->context().Get<Clockwork>(), nullptr) << "a slot empties when its component goes";
    EXPECT_EQ(tw->context().Get<Weather>(), weather);
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    tw->context().Set<Weather>(nullptr);
    EXPECT_EQ(tw->context().Get<Weather>(), nullptr);
}

// Both worlds are alive at once, so a slot shared between them would show up in the last check.
TEST(WorldContextTest, EachWorldHasItsOwn) {
    TestWorld one{{.registerGame = false}};
    TestWorld two{{.registerGame = false}};
    auto* c = one->CreateObject("Clock")->AddComponent<Clockwork>();
    one->context().Set(c);
    EXPECT_EQ(one->context().Get<Clockwork>(), c);
    EXPECT_EQ(two->context().Get<Clockwork>(), nullptr);
}

}  // namespace
