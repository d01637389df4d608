// Finding a service: the World's registered one while it is active, else the first active one a
// search finds (a developer's scene that brings its own, a bare test world).
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

struct Music : Component {};

TEST(FindServiceTest, TheRegisteredOneWhileActiveElseASearch) {
    TestWorld tw;
    EXPECT_EQ(game::FindService<Music>(tw.world()), nullptr);

    auto* found = tw->CreateObject("SceneMusic")->AddComponent<Music>();
    EXPECT_EQ(game::FindService<Music>(tw.world()), found) << "none registered: the search";

    auto* registered = tw->CreateObject("GameMusic")->AddComponent<Music>();
    tw->context().Set(registered);
    EXPECT_EQ(game::FindService<Music>(tw.world()), registered) << "the registered one before the first";

    registered->object().SetActive(false);
    EXPECT_EQ(game::FindService<Music>(tw.world()), found) << "an inactive one is passed over";
    registered->object().SetActive(true);
    EXPECT_EQ(game::FindService<Music>(tw.world()), registered);
}

}  // namespace
