/*
 * Builds the camera for tests that need a view, since the fixture's SetUp makes none.
 */
#include "tests/game/world/WorldFixture.h"

#include "engine/render/Camera.h"

namespace world_test {

engine::Object* WorldFixture::MakeCamera() {
    engine::Object* cam = tw->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->SetPosition({0, 0, -10});
    return cam;
}

}  // namespace world_test
