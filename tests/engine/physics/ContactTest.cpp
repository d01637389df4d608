// Contact and trigger hooks: enter once, stay every step, exit once, on both sides and on the
// object carrying the body; triggers moved by transform or kinematic; ignored pairs; removal.
#include <stdexcept>

#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

// A ball dropped a little above a static floor, both recording.
struct Resting {
    Object* floor;
    Object* ball;
    HookRecorder* onFloor;
    HookRecorder* onBall;
};

// Gives the tests one common scene, a ball above a static floor, with a recorder on each side so
// that both halves of a report can be compared.
class ContactFixture : public PhysicsTest {
protected:
    // The recorders go on before the first step, so the first contact is logged too. The ball
    // rests with its centre at y 0.5, so height 0.6 leaves a gap of 0.1, 0.5 starts it just
    // touching, and 2 makes it fall 1.5 first.
    Resting DropBall(float height = 0.6f) {
        Resting r;
        r.floor = Floor();
        r.ball = Ball("Ball", {0, height});
        r.onFloor = r.floor->AddComponent<HookRecorder>();
        r.onBall = r.ball->AddComponent<HookRecorder>();
        return r;
    }
};

TEST_F(ContactFixture, EnterOnceStayEveryStepWhileAwakeExitOnce) {
    Resting r = DropBall();
    auto* body = r.ball->GetComponent<Rigidbody2D>();
    // Negative means not yet asleep; step counts are never negative, so the value cannot be
    // mistaken for one.
    int64_t asleepFrom = -1;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        // Only the first sleeping step is kept. The check runs after the step, so this is the
        // count of the step that put the ball to sleep.
        if (asleepFrom < 0 && body->IsSleeping()) asleepFrom = physics().stepCount();
    }
    ASSERT_GT(asleepFrom, 0) << "the ball comes to rest";
    for (HookRecorder* rec : {r.onBall, r.onFloor}) {
        // This has to stop the test on failure, because front() below needs a log that is not
        // empty.
        ASSERT_EQ(rec->CountHook("CollisionEnter"), 1);
        EXPECT_EQ(rec->CountHook("CollisionExit"), 0);
        // rfind with position 0 matches only at the start, so this asks whether the first entry
        // begins with the hook's name.
        EXPECT_EQ(rec->log.front().rfind("CollisionEnter", 0), 0u);
        // After the enter, one stay in every step while the ball moves, and none once it sleeps.
        int64_t enterStep = rec->steps.front();
        // Both end steps are left out. An enter in step 10 and sleep first seen after step 50 give
        // stays in steps 11 to 49, which is 50 - 1 - 10 = 39.
        EXPECT_EQ(rec->CountHook("CollisionStay"), asleepFrom - 1 - enterStep);
        // Entry i must fall exactly i steps after the enter; a skipped step or two reports in one
        // step would break the row.
        for (size_t i = 1; i < rec->steps.size(); ++i)
            EXPECT_EQ(rec->steps[i], enterStep + static_cast<int64_t>(i));
    }
    // An entry holds the hook's name and then the other side's object, so each recorder names its
    // opposite.
    EXPECT_EQ(r.onBall->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(r.onFloor->Count("CollisionEnter Ball"), 1);
    // Woken, the resting pair reports again.
    r.onBall->Clear();
    // Sleeping did not end the contact, so waking gives a stay and not a second enter.
    body->WakeUp();
    Steps(1);
    EXPECT_EQ(r.onBall->log, (std::vector<std::string>{"CollisionStay Floor"}));

    r.onBall->Clear();
    r.onFloor->Clear();
    // Moving the ball by its transform puts it well clear of the floor, and the next step has to
    // notice that the pair has parted.
    r.ball->SetPosition({0, 10, 0});
    Steps(1);
    EXPECT_EQ(r.onBall->log, (std::vector<std::string>{"CollisionExit Floor"}));
    EXPECT_EQ(r.onFloor->log, (std::vector<std::string>{"CollisionExit Ball"}));
    Steps(10);
    EXPECT_EQ(r.onBall->log.size(), 1u) << "nothing more while apart";
}

TEST_F(ContactFixture, CollisionTellsTheOtherSideAndTheContactPoints) {
    // The higher drop gives the ball time to pass the speed of 4 that is checked below.
    Resting r = DropBall(2);
    Steps(40);
    ASSERT_FALSE(r.onBall->collisions.empty());
    // The first recorded collision is the enter, so its relative velocity is the one at impact,
    // before the floor stopped the ball.
    const Collision& ballSide = r.onBall->collisions.front();
    EXPECT_EQ(ballSide.collider, r.floor->GetComponent<Collider>());
    EXPECT_EQ(ballSide.rigidbody, nullptr) << "the floor has no body";
    EXPECT_EQ(ballSide.object, r.floor);
    EXPECT_EQ(ballSide.ownCollider, r.ball->GetComponent<Collider>());
    ASSERT_GE(ballSide.contactCount, 1);
    EXPECT_NEAR(ballSide.contacts[0].point.y, 0, 0.05f);
    EXPECT_NEAR(ballSide.contacts[0].normal.y, 1, 1e-3f) << "out of the floor, towards the ball";
    EXPECT_LT(ballSide.relativeVelocity.y, -4) << "the ball's speed as it hit";

    // The same contact seen from the floor: other and own side swap, and both the normal and the
    // relative velocity change sign.
    const Collision& floorSide = r.onFloor->collisions.front();
    EXPECT_EQ(floorSide.collider, r.ball->GetComponent<Collider>());
    EXPECT_EQ(floorSide.rigidbody, r.ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(floorSide.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_GT(floorSide.relativeVelocity.y, 4);

    // Stays carry the points of now.
    const Collision& stay = r.onBall->collisions.back();
    EXPECT_GE(stay.contactCount, 1);
    ContactPoint2D points[10];
    // The second argument is the room in the array. Only the first n entries are filled, hence the
    // check on n before points[0] is read.
    int n = r.ball->GetComponent<Collider>()->GetContacts(points, 10);
    ASSERT_GE(n, 1);
    EXPECT_EQ(points[0].collider, r.floor->GetComponent<Collider>());
    EXPECT_NEAR(points[0].normal.y, 1, 1e-3f);
    EXPECT_TRUE(r.ball->GetComponent<Collider>()->IsTouching(*r.floor->GetComponent<Collider>()));
}

// Asks for the enter alone, as most game components that react to a hit do.
class EnterOnly : public Component {
public:
    // Holds copies, because the test reads them long after the hook has returned.
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

// The two sides ask for different things: the ball's component overrides one hook, the floor's
// recorder listens to them all. What one side leaves out must not cost the other its reports.
TEST_F(ContactTest, AComponentGetsTheHooksItOverridesWithTheirPoints) {
    Object* floor = Floor();
    Object* ball = Ball("Ball", {0, 2});
    auto* enter = ball->AddComponent<EnterOnly>();
    auto* recorder = floor->AddComponent<HookRecorder>();
    Steps(40);
    ASSERT_EQ(enter->enters.size(), 1u);
    ASSERT_GE(enter->enters[0].contactCount, 1);
    EXPECT_NEAR(enter->enters[0].contacts[0].normal.y, 1, 1e-3f);
    EXPECT_LT(enter->enters[0].relativeVelocity.y, -4);
    // The other side, which asks for everything, still hears every step of it.
    EXPECT_EQ(recorder->CountHook("CollisionEnter"), 1);
    // Forty steps cover the fall and some rest, so more than one stay shows that reports went on
    // after the enter.
    EXPECT_GT(recorder->CountHook("CollisionStay"), 1);
}

// The contact begins and ends inside a single step, so comparing which pairs touch after each step
// would miss it. Both the enter and the exit still have to arrive.
TEST_F(ContactFixture, BounceWithinOneStepStillReportsEnterAndExit) {
    physics().SetGravity({0, 0});
    Object* wall = Make("Wall", {0, 0});
    // Full bounciness on both colliders sends the ball back at nearly its old speed, which the
    // last check relies on.
    BoxOn(wall, {1, 10})->bounciness = 1;
    auto* onWall = wall->AddComponent<HookRecorder>();
    // The ball reaches to x -0.6 and the wall's face is at -0.5. At 150 units a second the gap of
    // 0.1 is crossed in less than a thousandth of a second.
    Object* ball = Ball("Ball", {-1.1f, 0}, 0.5f);
    ball->GetComponent<Collider>()->bounciness = 1;
    ball->GetComponent<Rigidbody2D>()->SetVelocity({150, 0});
    Steps(3);
    EXPECT_EQ(onWall->Count("CollisionEnter Ball"), 1);
    EXPECT_EQ(onWall->Count("CollisionExit Ball"), 1);
    EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().x, -100) << "it bounced back";
}

// The collider sits on a child without a body, while the body is on its parent. Both objects must
// hear the hook, and the floor must be told the child as the object and the parent's body as the
// rigidbody.
TEST_F(ContactFixture, HooksReachTheBodyObjectWhenTheColliderIsOnAChild) {
    Floor();
    Object* cart = Make("Cart", {0, 2});
    Body(cart);
    Object* bumper = Make("Bumper", {0, 0}, cart);
    // Set in the cart's own space, so the box hangs 0.5 below the cart wherever the cart is.
    bumper->SetLocalPosition({0, -0.5f, 0});
    auto* bumperCollider = BoxOn(bumper, {1, 0.5f});
    auto* onCart = cart->AddComponent<HookRecorder>();
    auto* onBumper = bumper->AddComponent<HookRecorder>();
    // The floor is found by a query at a point just under its surface at y 0, where nothing else
    // lies at the start.
    auto* onFloor = physics().OverlapPoint({0, -0.5f})->object().AddComponent<HookRecorder>();
    Steps(60);
    EXPECT_EQ(onCart->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(onBumper->Count("CollisionEnter Floor"), 1);
    ASSERT_EQ(onFloor->CountHook("CollisionEnter"), 1);
    EXPECT_EQ(onFloor->Count("CollisionEnter Bumper"), 1);
    EXPECT_EQ(onFloor->collisions.front().rigidbody, cart->GetComponent<Rigidbody2D>());
    EXPECT_EQ(onCart->collisions.front().ownCollider, bumperCollider);
    // The box is 0.5 high, so at rest its centre is at 0.25. The cart is 0.5 above that, which
    // makes 0.75.
    EXPECT_NEAR(cart->position().y, 0.75f, 0.02f) << "the child's collider holds the body up";
}

// Neither side is moved by the simulation: the ball sleeps and the area has no body. The overlap
// must still be found when the area's transform changes, and without waking the ball.
TEST_F(ContactFixture, TriggerOnAMovedObjectReportsASleepingBodyEntering) {
    Resting r = DropBall(0.5f);
    Steps(100);
    // The rest of the test means nothing unless the ball is asleep by now.
    ASSERT_TRUE(r.ball->GetComponent<Rigidbody2D>()->IsSleeping());
    // An area moved by code, without a body of its own.
    Object* area = Make("Area", {10, 1});
    // A 2 x 2 box at x 10 covers 9 to 11, far from the ball at 0.
    BoxOn(area, {2, 2})->isTrigger = true;
    auto* onArea = area->AddComponent<HookRecorder>();
    Steps(2);
    EXPECT_TRUE(onArea->log.empty());
    r.onBall->Clear();

    // The box now covers x -1 to 1 and y 0 to 2, which takes in the whole ball.
    area->SetPosition({0, 1, 0});
    Steps(1);
    EXPECT_EQ(onArea->log, (std::vector<std::string>{"TriggerEnter Ball"}));
    EXPECT_EQ(r.onBall->Count("TriggerEnter Area"), 1);
    Steps(3);
    // Trigger stays go on for a sleeping body, three in three steps, unlike collision stays, which
    // stop when the ball sleeps.
    EXPECT_EQ(onArea->Count("TriggerStay Ball"), 3);
    EXPECT_EQ(onArea->CountHook("TriggerStay"), 3) << "the floor has no body: no report with it";
    area->SetPosition({-10, 1, 0});
    Steps(1);
    EXPECT_EQ(onArea->Count("TriggerExit Ball"), 1);
    EXPECT_EQ(r.onBall->Count("TriggerExit Area"), 1);
    // The count is used as a truth value, so false means that no exit was logged.
    EXPECT_FALSE(r.onBall->CountHook("CollisionExit")) << "a trigger does not disturb the ball's contacts";
    EXPECT_TRUE(r.ball->GetComponent<Rigidbody2D>()->IsSleeping()) << "nor wakes it";
}

// Two crossings run side by side: a solid kinematic body through a trigger without a body, and a
// kinematic trigger across a solid collider without a body. No dynamic body takes part in either.
TEST_F(ContactFixture, TriggerReportsAKinematicBodyAndAKinematicTriggerReportsStaticColliders) {
    physics().SetGravity({0, 0});
    Object* zone = Make("Zone", {5, 0});
    BoxOn(zone, {1, 1})->isTrigger = true;
    auto* onZone = zone->AddComponent<HookRecorder>();
    Object* rock = Make("Rock", {0, 5});
    BoxOn(rock, {1, 1});
    auto* onRock = rock->AddComponent<HookRecorder>();

    Object* pony = Make("Pony", {0, 0});
    auto* rb = Body(pony, BodyType::KINEMATIC);
    BoxOn(pony, {1, 1});
    auto* onPony = pony->AddComponent<HookRecorder>();
    Object* finger = Make("Finger", {-5, 5});
    Body(finger, BodyType::KINEMATIC);
    CircleOn(finger, 0.3f)->isTrigger = true;
    auto* onFinger = finger->AddComponent<HookRecorder>();

    for (int i = 1; i <= 50; ++i) {
        // Each step advances 0.2, so Pony goes from x 0 to 10. Zone covers 4.5 to 5.5 and Pony is
        // 1 wide, so they overlap while its centre is between 4 and 6, about ten steps. That
        // leaves room for an enter, several stays and an exit.
        rb->MovePosition({0.2f * i, 0});
        // The finger passes Rock at the same height, y 5, and overlaps it while its centre is
        // between x -0.8 and 0.8.
        finger->GetComponent<Rigidbody2D>()->MovePosition({-5 + 0.2f * i, 5});
        Steps(1);
    }
    EXPECT_EQ(onZone->Count("TriggerEnter Pony"), 1);
    EXPECT_EQ(onZone->Count("TriggerExit Pony"), 1);
    EXPECT_GT(onZone->Count("TriggerStay Pony"), 3);
    EXPECT_EQ(onPony->Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(onFinger->Count("TriggerEnter Rock"), 1) << "a kinematic trigger meets a static collider";
    EXPECT_EQ(onFinger->Count("TriggerExit Rock"), 1);
    EXPECT_EQ(onRock->Count("TriggerEnter Finger"), 1);
    EXPECT_EQ(onPony->CountHook("CollisionEnter"), 0) << "kinematic and static never collide";
}

// When both sides are triggers, each could be reported once as the trigger and once as the
// visitor. The exact logs rule out such doubles.
TEST_F(ContactFixture, TwoTriggersReportOncePerSide) {
    physics().SetGravity({0, 0});
    Object* a = Make("A", {0, 0});
    Body(a, BodyType::KINEMATIC);
    CircleOn(a, 1)->isTrigger = true;
    Object* b = Make("B", {1, 0});
    CircleOn(b, 1)->isTrigger = true;
    auto* onA = a->AddComponent<HookRecorder>();
    auto* onB = b->AddComponent<HookRecorder>();
    // The circles overlap from the start, with radius 1 and centres 1 apart, so the first step
    // gives the enter and the second the stay.
    Steps(2);
    EXPECT_EQ(onA->log, (std::vector<std::string>{"TriggerEnter B", "TriggerStay B"}));
    EXPECT_EQ(onB->log, (std::vector<std::string>{"TriggerEnter A", "TriggerStay A"}));
}

// Follows one pair through touching, ignored and colliding again, with an exit when the ignoring
// starts and a fresh enter afterwards.
TEST_F(ContactFixture, IgnoredPairPassesThroughFromTheNextStep) {
    Resting r = DropBall(0.5f);
    Steps(20);
    ASSERT_EQ(r.onBall->Count("CollisionEnter Floor"), 1);
    auto* ballCollider = r.ball->GetComponent<Collider>();
    auto* floorCollider = r.floor->GetComponent<Collider>();
    r.onBall->Clear();
    physics().IgnoreCollision(*ballCollider, *floorCollider);
    // Asked with the two colliders swapped, because the ignored pair has no order.
    EXPECT_TRUE(physics().GetIgnoreCollision(*floorCollider, *ballCollider));
    Steps(1);
    EXPECT_EQ(r.onBall->log, (std::vector<std::string>{"CollisionExit Floor"}));
    Steps(30);
    EXPECT_LT(r.ball->position().y, -1) << "it fell through the floor";
    // The log still holds only the exit, so falling through the floor reported nothing.
    EXPECT_EQ(r.onBall->log.size(), 1u);

    // Colliding again: a ball dropped anew lands.
    physics().IgnoreCollision(*ballCollider, *floorCollider, false);
    r.ball->SetPosition({0, 2, 0});
    // Setting the position leaves the speed gathered in the fall, so it is cleared for a clean
    // drop.
    r.ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Steps(60);
    EXPECT_NEAR(r.ball->position().y, 0.5f, 0.02f);
    // The log was cleared after the first landing, so the one enter counted here is the new one.
    EXPECT_EQ(r.onBall->Count("CollisionEnter Floor"), 1);
}

// The ball lies inside the area from the start, and the pair is ignored before the first step, so
// no enter may ever be logged.
TEST_F(ContactFixture, IgnoredPairAlsoSilencesTriggers) {
    Resting r = DropBall(0.5f);
    Object* area = Make("Area", {0, 0.5f});
    auto* trigger = BoxOn(area, {2, 2});
    trigger->isTrigger = true;
    auto* onArea = area->AddComponent<HookRecorder>();
    physics().IgnoreCollision(*trigger, *r.ball->GetComponent<Collider>());
    Steps(5);
    EXPECT_TRUE(onArea->log.empty());
}

TEST_F(ContactFixture, LayersCanStopCollidingAndHideFromQueries) {
    Resting r = DropBall(2);
    // The layer is changed before any step, so the ball never meets the floor on its old layer.
    r.ball->GetComponent<Collider>()->layer = 5;
    physics().IgnoreLayerCollision(0, 5);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(5, 0));
    Steps(60);
    EXPECT_LT(r.ball->position().y, -1);
    EXPECT_EQ(r.onBall->CountHook("CollisionEnter"), 0);
    // The ball's own centre is a point that surely lies inside its collider, wherever the fall has
    // taken it.
    Vec2 at = r.ball->position().xy();
    // Queries take a mask with one bit per layer: 1 << 5 lets through layer 5 alone, and its
    // complement every layer but that one.
    EXPECT_EQ(physics().OverlapPoint(at, 1u << 5), r.ball->GetComponent<Collider>());
    EXPECT_EQ(physics().OverlapPoint(at, ~(1u << 5)), nullptr);
}

TEST_F(ContactFixture, DisablingAColliderEndsItsContacts) {
    Resting r = DropBall(0.5f);
    Steps(10);
    r.onFloor->Clear();
    // Only the shape goes. The body stays and is still under gravity, so the ball sinks through
    // the floor.
    r.ball->GetComponent<Collider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(r.onFloor->log, (std::vector<std::string>{"CollisionExit Ball"}));
    Steps(30);
    EXPECT_LT(r.ball->position().y, -1) << "the body fell without its shape";

    // A deactivated object tells the other side too, but hears nothing itself.
    Object* second = Ball("Second", {5, 0.5f});
    auto* onSecond = second->AddComponent<HookRecorder>();
    Steps(10);
    onSecond->Clear();
    r.onFloor->Clear();
    // Everything logged before is cleared, so what follows comes from the deactivation alone.
    second->SetActive(false);
    Steps(1);
    EXPECT_EQ(r.onFloor->log, (std::vector<std::string>{"CollisionExit Second"}));
    EXPECT_TRUE(onSecond->log.empty());
}

// The ball is in a collision and in a trigger when it is destroyed, so both kinds of pair have to
// be dropped without a later report naming it.
TEST_F(ContactFixture, DestroyingAnObjectMidContactIsSafe) {
    Resting r = DropBall(0.5f);
    Object* area = Make("Area", {0, 0.5f});
    BoxOn(area, {3, 3})->isTrigger = true;
    auto* onArea = area->AddComponent<HookRecorder>();
    Steps(10);
    ASSERT_EQ(onArea->Count("TriggerEnter Ball"), 1);
    r.onFloor->Clear();
    onArea->Clear();
    world().Destroy(r.ball);
    Steps(1);  // the ball goes at the end of this frame, after its physics step
    // Cleared again, because the step just run still saw the ball and may have reported a stay.
    r.onFloor->Clear();
    onArea->Clear();
    Steps(5);
    // The exit may come or not when an object is destroyed; what is ruled out is more than one.
    EXPECT_LE(r.onFloor->Count("CollisionExit Ball"), 1);
    EXPECT_LE(onArea->Count("TriggerExit Ball"), 1);
    EXPECT_EQ(r.onFloor->CountHook("CollisionStay"), 0);
    EXPECT_EQ(onArea->CountHook("TriggerStay"), 0);
    // The floor and the area remain, but neither has a body, so no pair may be left.
    EXPECT_EQ(physics().touchingPairCount(), 0);

    // The floor going from under a resting ball lets it fall.
    Object* other = Ball("Other", {0, 0.5f});
    // Lets the new ball settle first, so that the floor is taken from under a contact at rest.
    Steps(30);
    world().Destroy(r.floor);
    Steps(30);
    EXPECT_LT(other->position().y, -1);
}

// Destroys the other side's object (or, with selfDestroy, its own) on the first enter.
class Destroyer : public Component {
public:
    bool selfDestroy = false;
    int enters = 0;
    // Destroys from inside the hook, while the step's reports are still being handed out. The
    // count shows whether an object was reported again after that.
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        world().Destroy(selfDestroy ? &object() : c.object);
    }
    // The trigger form always destroys the visitor and does not look at selfDestroy.
    void OnTriggerEnter(Collider& other) override { world().Destroy(&other.object()); }
};

// Three cases in one run: the other side destroyed from a collision, the own side destroyed from a
// collision, and a visitor destroyed from a trigger.
TEST_F(ContactFixture, HooksMayDestroyEitherSide) {
    Resting r = DropBall(1);
    r.floor->AddComponent<Destroyer>();
    Object* second = Ball("Second", {3, 1});
    // The floor's Destroyer meets this ball as well, so the same object is destroyed from both
    // sides of one contact.
    second->AddComponent<Destroyer>()->selfDestroy = true;
    Object* pit = Make("Pit", {-3, 0.5f});
    BoxOn(pit, {1, 1})->isTrigger = true;
    pit->AddComponent<Destroyer>();
    // Its lower half starts inside Pit, so it is gone before it can land, and the floor's count
    // below leaves it out.
    Object* third = Ball("Third", {-3, 1});
    Steps(40);
    EXPECT_EQ(world().Find("Ball"), nullptr);
    EXPECT_EQ(world().Find("Second"), nullptr);
    EXPECT_EQ(world().Find("Third"), nullptr);
    (void)third;
    EXPECT_EQ(r.floor->GetComponent<Destroyer>()->enters, 2) << "Ball and Second, once each";
    Steps(5);
    EXPECT_EQ(physics().touchingPairCount(), 0);
}

// Stands in for a game component whose hook fails.
class Thrower : public Component {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(ContactFixture, AThrowingHookIsLoggedAndTheRestGoOn) {
    Resting r = DropBall(1);
    r.ball->AddComponent<Thrower>();
    // Added after the thrower, so it shows that components later on the same object still get
    // their hook.
    auto* after = r.ball->AddComponent<HookRecorder>();
    Steps(40);
    // The log must name the hook that failed as well as carry the exception's message.
    EXPECT_TRUE(tw.HasLine("OnCollisionEnter"));
    EXPECT_TRUE(tw.HasLine("boom"));
    EXPECT_EQ(after->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(r.onFloor->Count("CollisionEnter Ball"), 1);
}

// Changing a size makes the collider's shape anew while the pair touches. Listeners must see one
// unbroken contact, not an exit and an enter at each change.
TEST_F(ContactFixture, ShapeRebuiltWhileTouchingReportsNothingNew) {
    Resting r = DropBall(0.5f);
    Steps(20);
    r.onBall->Clear();
    auto* floorBox = r.floor->GetComponent<BoxCollider2D>();
    auto* ball = r.ball->GetComponent<CircleCollider2D>();
    for (int i = 0; i < 20; ++i) {
        // Both sides change before every step, so each of the twenty steps has to deal with a new
        // floor box and a new ball.
        floorBox->size.x += 0.5f;
        ball->radius += 0.01f;
        Steps(1);
    }
    EXPECT_EQ(r.onBall->CountHook("CollisionEnter"), 0);
    EXPECT_EQ(r.onBall->CountHook("CollisionExit"), 0);
    // One stay for each step also shows that the ball was kept awake, since a sleeping one would
    // report fewer.
    EXPECT_EQ(r.onBall->CountHook("CollisionStay"), 20);
    Steps(20);
    // The radius has grown by 20 x 0.01, from 0.5 to 0.7, and the centre rests one radius above
    // the floor.
    EXPECT_NEAR(r.ball->position().y, 0.7f, 0.02f) << "the grown ball sits higher";
}

}  // namespace
}  // namespace physics_test
