// Searching components by interface: the index follows additions, removals, deactivation and
// disabling, and keeps the order components were added in.
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "engine/world/World.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

struct IFood {
    virtual ~IFood() = default;
};
struct Apple : Component, IFood {};
struct Stone : Component {};

TEST(InterfaceIndexTest, SearchesFollowTheWorldAsItChanges) {
    TestWorld tw{{.registerGame = false}};
    Object* a = tw->CreateObject("A");
    auto* first = a->AddComponent<Apple>();
    a->AddComponent<Stone>();
    EXPECT_EQ(tw->FindObjectsOfType<IFood>(), std::vector<IFood*>{first});  // the first search scans

    Object* b = tw->CreateObject("B");
    auto* second = b->AddComponent<Apple>();  // joins the group already made
    std::vector<IFood*> found;
    tw->FindObjectsOfType(found);
    EXPECT_EQ(found, (std::vector<IFood*>{first, second}));

    b->SetActive(false);
    EXPECT_EQ(tw->FindObjectsOfType<IFood>(), std::vector<IFood*>{first});
    EXPECT_EQ(tw->FindObjectsOfType<IFood>(true).size(), 2u);
    b->SetActive(true);
    first->SetEnabled(false);
    EXPECT_EQ(tw->FindObjectOfType<IFood>(), second);
    first->SetEnabled(true);

    tw->Destroy(a);
    tw.Frames(1);
    EXPECT_EQ(tw->FindObjectsOfType<IFood>(), std::vector<IFood*>{second});
    tw->Destroy(second);
    tw.Frames(1);
    EXPECT_TRUE(tw->FindObjectsOfType<IFood>().empty());
    EXPECT_EQ(tw->FindObjectOfType<IFood>(), nullptr);
    EXPECT_EQ(tw->FindObjectsOfType<Stone>(true).size(), 0u);
}

}  // namespace
