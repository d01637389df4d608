#include "game/characters/FeedingBehavior.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/IMovingBehavior.h"
#include "game/util/ColliderUtil.h"

namespace game {

namespace {

engine::Vec2 EatableCentre(const IEatableObject& e) {
    if (const engine::Collider* c = e.GetEatableCollider()) return c->bounds().center.xy();
    return e.GetEatableTransform().position().xy();
}

}  // namespace

void FeedingBehavior::OnStart() {
    for (engine::Object* pond : world().FindAllWithTag("Pond")) ponds.emplace_back(pond);
}

void FeedingBehavior::Update() {
    switch (currentFeedState) {
        case FeedState::HUNGRY: LookForFood(); break;
        case FeedState::THIRSTY: LookForWater(); break;
        case FeedState::NORMAL: break;
    }
    switch (movingState) {
        case MovingState::MOVING_TO_EAT:
            if (IEatableObject* e = trackingEatable.get())
                MoveToEat(*e);
            else
                StopTracking();  // eaten by someone else or removed: look again
            break;
        case MovingState::EATING: movingState = MovingState::NONE; break;
        case MovingState::DRINKING:
            movingState = MovingState::NONE;
            if (auto* mover = GetComponent<IMovingBehavior>()) mover->EnableWandering(true);
            break;
        case MovingState::NONE:
        case MovingState::MOVING_TO_DRINK: break;
    }
}

void FeedingBehavior::LookForFood() {
    if (movingState != MovingState::NONE) return;
    world().FindObjectsOfType(candidates_);
    const engine::Vec2 here = object().position().xy();
    IEatableObject* nearest = nullptr;
    float best = 0;
    for (IEatableObject* e : candidates_) {
        if (!e->IsEdible()) continue;
        const float d = (EatableCentre(*e) - here).Length();
        if (!nearest || d < best) {
            nearest = e;
            best = d;
        }
    }
    if (!nearest) return;
    trackingEatable = engine::Ref<IEatableObject>(nearest);
    movingState = MovingState::MOVING_TO_EAT;
    biting_ = mealFinished_ = false;
    // Food comes first: a wandering walk would pull the other way.
    resumeWandering_ = false;
    if (auto* mover = GetComponent<IMovingBehavior>()) {
        resumeWandering_ = mover->GetMovingBehaviorState() == IMovingBehaviorState::WANDERING;
        mover->EnableWandering(false);
    }
    PlayAnimation("walking", true);
}

void FeedingBehavior::LookForWater() {
    // Knows which pond is nearest; going there to drink is not part of the forest yet.
    if (movingState != MovingState::NONE || ponds.empty()) return;
}

void FeedingBehavior::MoveToEat(IEatableObject& eatable) {
    if (biting_) {
        if (mealFinished_) {
            FinishMeal();
            return;
        }
        biteTimer_ -= world().time().deltaTime();
        if (biteTimer_ <= 0) {
            biteTimer_ = biteInterval;
            eatable.CrunchOnce();
        }
        return;
    }
    if (!eatable.IsEdible()) {
        StopTracking();
        return;
    }
    engine::Object& self = object();
    const engine::Vec3 here = self.position();
    const engine::Vec2 approach = ColliderUtil::ClosestPointToCollider(here, eatable.GetEatableTransform(),
                                                                       eatable.GetEatableCollider(), kApproachMargin);
    const float dx = approach.x - here.x;
    if (std::abs(dx) > kArriveMargin) {
        const float facing = dx * naturalDirection >= 0 ? 1.0f : -1.0f;
        engine::Vec3 s = self.localScale();
        self.SetLocalScale({std::abs(s.x) * facing, s.y, s.z});
        const float step = (dx > 0 ? 1.0f : -1.0f) * kWalkSpeed * world().time().deltaTime();
        self.SetPosition({here.x + step, here.y, here.z});
        return;
    }
    // Arrived. Food that can be bitten is eaten up; other food is only stood by.
    if (!eatable.SupportsBiting()) return;
    biting_ = true;
    biteTimer_ = 0;
    PlayAnimation("eating", true);
    eatable.SetEatingFinishedAction([this, guard = engine::Ref<engine::Component>(this)](IEatableObject&) {
        if (guard) mealFinished_ = true;
    });
}

void FeedingBehavior::StopTracking() {
    trackingEatable = {};
    movingState = MovingState::NONE;
    biting_ = mealFinished_ = false;
    PlayAnimation("idle", true);
    if (resumeWandering_)
        if (auto* mover = GetComponent<IMovingBehavior>()) mover->EnableWandering(true);
    resumeWandering_ = false;
}

void FeedingBehavior::FinishMeal() {
    StopTracking();
    movingState = MovingState::EATING;
    currentFeedState = FeedState::NORMAL;
    if (hungryAgainSeconds > 0) StartRoutine(HungryAgainAfter(hungryAgainSeconds));
}

engine::Routine FeedingBehavior::HungryAgainAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (currentFeedState == FeedState::NORMAL) currentFeedState = FeedState::HUNGRY;
}

void FeedingBehavior::PlayAnimation(const char* name, bool loop) {
    if (auto* s = skeleton_.Get(*this))
        if (s->HasAnimation(name)) s->SetAnimation(0, name, loop);
}

}  // namespace game
