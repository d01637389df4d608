// The physics components as scene data: types, fields and enums by name.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneBuilder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {
namespace {

// Door's hinge names Frame, which comes later, and Frame's spring names Door, so references must
// work in both directions. One is written as a plain object name, the other as an object with a
// component. Enums are given by name, and limits, motor and suspension are nested objects.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "components": [
     {"type": "EdgeCollider2D", "points": [[-10, 0], [10, 0]], "friction": 0.9}]},
  {"name": "Door", "position": [0, 3], "components": [
     {"type": "Rigidbody2D", "bodyType": "KINEMATIC", "gravityScale": 0.5, "mass": 3,
      "linearDrag": 0.2, "angularDrag": 1, "freezeRotation": true, "sleepMode": "START_ASLEEP"},
     {"type": "BoxCollider2D", "size": [1, 2], "offset": [0, 1], "isTrigger": true, "bounciness": 0.5,
      "density": 2, "layer": 3},
     {"type": "HingeJoint2D", "connectedBody": "Frame", "anchor": [0, 2], "useLimits": true,
      "limits": {"min": -10, "max": 80}, "useMotor": true, "motor": {"motorSpeed": 30, "maxMotorTorque": 50},
      "breakForce": 100000, "enableCollision": true, "autoConfigureConnectedAnchor": false,
      "connectedAnchor": [1, 1]}]},
  {"name": "Frame", "position": [2, 3], "components": [
     {"type": "Rigidbody2D", "bodyType": "STATIC"},
     {"type": "CircleCollider2D", "radius": 0.25},
     {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
     {"type": "SpringJoint2D", "connectedBody": {"object": "Door", "component": "Rigidbody2D"},
      "distance": 2, "autoConfigureDistance": false, "frequency": 3, "dampingRatio": 0.4},
     {"type": "WheelJoint2D", "suspension": {"dampingRatio": 0.5, "frequency": 4, "angle": 45}}]}
]})";

// Loads the scene, compares the fields with the text above, and then runs it to show that the
// bound components also work in the simulation.
TEST(PhysicsDataTest, SceneDataBindsEveryPhysicsComponent) {
    testing_support::TestWorld tw{{.registerGame = false}};
    std::string error;
    auto doc = JsonDocument::Parse(kScene, "physics-test.json", &error);
    ASSERT_TRUE(doc) << error;
    // The whole scene is built inside one batch, and the builder finishes before the batch ends.
    // The references between objects must be settled by then.
    tw->BeginBatch();
    SceneBuilder builder(tw.world(), "physics-test.json");
    builder.BuildScene(DataNode::Root(*doc));
    builder.Finish();
    tw->EndBatch();
    // The message is only built when the check fails, and then there is at least one line, so
    // index 0 is valid.
    ASSERT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];

    Object* door = tw->Find("Door");
    auto* rb = door->GetComponent<Rigidbody2D>();
    // Stops here if the component is missing, since the lines below read through the pointer.
    ASSERT_TRUE(rb);
    // The enum was text in the scene and must have become the matching value, as must the sleep
    // mode.
    EXPECT_EQ(rb->bodyType, Rigidbody2D::BodyType::KINEMATIC);
    EXPECT_EQ(rb->sleepMode, Rigidbody2D::SleepMode::START_ASLEEP);
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(rb->mass, 3);
    EXPECT_FLOAT_EQ(rb->linearDrag, 0.2f);
    EXPECT_FLOAT_EQ(rb->angularDrag, 1);
    EXPECT_TRUE(rb->freezeRotation);
    auto* box = door->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{1, 2}));
    EXPECT_EQ(box->offset, (Vec2{0, 1}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->bounciness, 0.5f);
    EXPECT_FLOAT_EQ(box->density, 2);
    EXPECT_EQ(box->layer, 3);
    auto* hinge = door->GetComponent<HingeJoint2D>();
    // The scene gives only the object's name; the type of the field decides that its Rigidbody2D
    // is meant.
    EXPECT_EQ(hinge->connectedBody.get(), tw->Find("Frame")->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->anchor, (Vec2{0, 2}));
    EXPECT_EQ(hinge->connectedAnchor, (Vec2{1, 1}));
    EXPECT_FALSE(hinge->autoConfigureConnectedAnchor);
    EXPECT_TRUE(hinge->useLimits);
    // Read from the nested object by the names min and max, not by position.
    EXPECT_FLOAT_EQ(hinge->limits.min, -10);
    EXPECT_FLOAT_EQ(hinge->limits.max, 80);
    EXPECT_TRUE(hinge->useMotor);
    EXPECT_FLOAT_EQ(hinge->motor.motorSpeed, 30);
    EXPECT_FLOAT_EQ(hinge->motor.maxMotorTorque, 50);
    EXPECT_FLOAT_EQ(hinge->breakForce, 100000);
    EXPECT_TRUE(hinge->enableCollision);

    Object* frame = tw->Find("Frame");
    EXPECT_EQ(frame->GetComponent<Rigidbody2D>()->bodyType, Rigidbody2D::BodyType::STATIC);
    EXPECT_FLOAT_EQ(frame->GetComponent<CircleCollider2D>()->radius, 0.25f);
    EXPECT_EQ(frame->GetComponent<PolygonCollider2D>()->points.size(), 3u);
    auto* spring = frame->GetComponent<SpringJoint2D>();
    // The longer form, naming object and component, leads back to the door's body, which closes
    // the circle between the two objects.
    EXPECT_EQ(spring->connectedBody.get(), rb);
    EXPECT_FLOAT_EQ(spring->distance, 2);
    EXPECT_FALSE(spring->autoConfigureDistance);
    EXPECT_FLOAT_EQ(spring->frequency, 3);
    EXPECT_FLOAT_EQ(spring->dampingRatio, 0.4f);
    auto* wheel = frame->GetComponent<WheelJoint2D>();
    // The angle and frequency are written in another order in the scene, which must not matter.
    EXPECT_FLOAT_EQ(wheel->suspension.angle, 45);
    EXPECT_FLOAT_EQ(wheel->suspension.frequency, 4);
    auto* edge = tw->Find("Ground")->GetComponent<EdgeCollider2D>();
    // Each pair of numbers becomes one point, in the order written.
    EXPECT_EQ(edge->points, (std::vector<Vec2>{{-10, 0}, {10, 0}}));
    EXPECT_FLOAT_EQ(edge->friction, 0.9f);

    // And it all runs.
    tw.Frames(10);
    EXPECT_FALSE(hinge->isJoined()) << "a kinematic body on a static one: nothing to join";
    // With Frame dynamic the joint has a body it can move, so the same hinge now has to form
    // without being set up again.
    tw->Find("Frame")->GetComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::BodyType::DYNAMIC);
    tw.Frames(2);
    EXPECT_TRUE(hinge->isJoined());
    // Gravity and the motor now load the joint, but the break force of 100000 is far above that.
    EXPECT_FALSE(hinge->isBroken());
    EXPECT_TRUE(tw.ErrorLines().empty());
    // The door stands at (0, 3) and its box is 1 x 2 with offset (0, 1), so it covers y 3 to 5 and
    // holds the point. Being kinematic, the door has not fallen. The mask 1 << 3 asks for layer 3
    // alone, and the query finds the box although it is a trigger.
    EXPECT_EQ(tw->physics().OverlapPoint({0, 3.5f}, 1u << 3), box);
}

// A field shared by several colliders or joints must be found when the search starts from one
// concrete type, because scene data names only that type.
TEST(PhysicsDataTest, FieldsAreFoundOnTheBaseTypes) {
    testing_support::TestWorld tw{{.registerGame = false}};
    Object* o = tw->CreateObject("Body");
    o->AddComponent<Rigidbody2D>();
    const TypeInfo* type = tw->registry().Find("Rigidbody2D");
    // The lookup gives a pointer, so it is checked before it is dereferenced below.
    ASSERT_TRUE(type);
    EXPECT_TRUE(tw->registry().FindField(*type, "bodyType"));
    // isTrigger is common to the colliders, and connectedBody on the next line to the joints.
    EXPECT_TRUE(tw->registry().FindField(*tw->registry().Find("BoxCollider2D"), "isTrigger"));
    EXPECT_TRUE(tw->registry().FindField(*tw->registry().Find("WheelJoint2D"), "connectedBody"));
}

}  // namespace
}  // namespace engine
