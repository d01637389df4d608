// Book-keeping of touching collider pairs. During a step Box2D reports fixture contacts that
// begin and end, and the trigger pass reports overlaps; afterwards each pair is compared with
// what was last reported and becomes an enter, stay or exit hook on both sides. Working per
// collider pair (not per Box2D contact) means a shape rebuilt while touching reports nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PairIndex.h"

class b2Contact;

namespace engine {

class ObjectWorld;
class Object;
class Collider;

class ContactTracker {
public:
    explicit ContactTracker(ObjectWorld& world) : world_(world) {}

    static uint64_t Key(uint32_t idA, uint32_t idB, bool trigger);

    // From the contact listener, inside the Box2D step (or when fixtures go).
    void OnBegin(b2Contact& contact);
    void OnEnd(b2Contact& contact);
    // From the trigger pass: the two overlap in this step.
    void MarkOverlap(Collider& a, Collider& b, int64_t step);
    // Turns the pairs into hooks and delivers them. settled: no body was awake in the step, so no
    // collision pair has a stay to report; with no pair changed and no trigger pair either, there
    // is nothing to look at.
    void Dispatch(int64_t step, bool settled = false);
    // The collider is being destroyed: its pairs and undelivered hooks go.
    void Forget(Collider& c);

    bool IsTouching(const Collider& a, const Collider& b) const;
    int touchingCount() const;

private:
    enum class Phase { ENTER, STAY, EXIT };
    struct Snapshot {
        int count = 0;
        Vec2 points[Collision::kMaxContacts];
        Vec2 normals[Collision::kMaxContacts];  // from a towards b
        float separations[Collision::kMaxContacts];
        Vec2 relativeVelocity;  // a's body minus b's
    };
    struct Pair {
        uint64_t key = 0;
        Collider* a = nullptr;  // the lower id
        Collider* b = nullptr;
        int touching = 0;       // touching Box2D contacts (collision pairs)
        int64_t seenStep = -1;  // last step the trigger pass saw the overlap (trigger pairs)
        int snapshot = -1;      // contact points as the pair began
        bool trigger = false, reported = false, began = false;
    };
    struct Event {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Phase phase = Phase::ENTER;
        bool trigger = false;
        int snapshot = -1;
    };

    Pair& FindOrAdd(Collider& a, Collider& b, bool trigger);
    void RemoveAt(size_t i);
    int NewSnapshot();
    void FreeSnapshot(int& index);
    // The contact hooks (Component::ContactHook bits) that the receivers of c's reports override.
    uint8_t Listeners(const Collider& c) const;
    static bool Resting(const Collider& a, const Collider& b);
    void Deliver(size_t eventIndex);
    void DeliverCollision(Collider& own, Collider& other, Phase phase, const Snapshot* points, bool ownIsA);
    void DeliverTrigger(Collider& own, Collider& other, Phase phase);
    template <class Call>
    void ToReceivers(Collider& own, Collider& other, uint8_t hook, const char* hookName, Call&& call);
    void LiveContacts(Collider& a, Collider& b, Snapshot& out) const;

    ObjectWorld& world_;
    bool changed_ = true;      // a pair began, ended, overlapped or went since the last dispatch
    bool hadTriggers_ = true;  // the last dispatch saw a trigger pair
    std::vector<Pair> pairs_;
    PairIndex index_;
    std::vector<Event> events_;
    std::vector<Snapshot> snapshots_;
    std::vector<int> freeSnapshots_;
    Snapshot live_;
    bool dispatching_ = false;
};

}  // namespace engine
