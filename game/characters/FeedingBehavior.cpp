/*
 * Takes a character from needing food or water through finding it, walking there and consuming it.
 * currentFeedState says what it needs and movingState what it is doing about it; a search starts
 * only while movingState is NONE, and Update then advances the chosen target frame by frame.
 * Setting off turns the character's wandering off, and a finished meal or drink sets the need to
 * NORMAL. With needAgainSeconds above 0, a routine brings the same need back later.
 */
#include "game/characters/FeedingBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/characters/IMovingBehavior.h"
#include "game/characters/IPond.h"
#include "game/util/ColliderUtil.h"

namespace game {

namespace {

engine::Vec2 EatableCentre(const IEatableObject& e) {
    if (const engine::Collider* c = e.GetEatableCollider()) return c->bounds().center.xy();
    return e.GetEatableTransform().position().xy();
}

}  // namespace

// Ponds are gathered once, so one added later is not considered. The none_of test keeps an object
// that has both an IPond and the "Pond" tag from being listed twice.
void FeedingBehavior::OnStart() {
    for (IPond* pond : world().FindObjectsOfType<IPond>()) ponds.emplace_back(&pond->PondObject());
    for (engine::Object* pond : world().FindAllWithTag("Pond"))
        if (std::none_of(ponds.begin(), ponds.end(), [&](const auto& p) { return p.get() == pond; }))
            ponds.emplace_back(pond);
}

void FeedingBehavior::Update() {
    // The need comes first, so a target found in this frame is already walked toward by the second
    // switch.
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
        case MovingState::NONE: break;
        case MovingState::MOVING_TO_DRINK:
            if (engine::Object* pond = trackingPond_.get())
                MoveToDrink(*pond);
            else
                StopTracking();
            break;
    }
}

void FeedingBehavior::LookForFood() {
    if (movingState != MovingState::NONE) return;
    world().FindObjectsOfType(candidates_);
    const engine::Vec2 here = object().position().xy();
    IEatableObject* nearest = nullptr;
    float best = 0;
    // The first edible candidate is taken whatever its distance, later ones only when strictly
    // nearer, so a tie keeps the earlier one. With nothing edible, the next Update searches again.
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
        // Read before wandering is switched off, after which the mover would no longer report
        // WANDERING.
        resumeWandering_ = mover->GetMovingBehaviorState() == IMovingBehaviorState::WANDERING;
        mover->EnableWandering(false);
    }
    PlayAnimation("walking", true);
}

void FeedingBehavior::LookForWater() {
    if (movingState != MovingState::NONE || ponds.empty()) return;
    const engine::Vec2 here = object().position().xy();
    engine::Object* nearest = nullptr;
    float best = 0;
    for (const auto& ref : ponds) {
        engine::Object* pond = ref.get();
        if (!pond) continue;
        const float d = (pond->position().xy() - here).Length();
        if (!nearest || d < best) {
            nearest = pond;
            best = d;
        }
    }
    if (!nearest) return;
    trackingPond_ = engine::Ref<engine::Object>(nearest);
    movingState = MovingState::MOVING_TO_DRINK;
    drinkLeft_ = -1;
    resumeWandering_ = false;
    if (auto* mover = GetComponent<IMovingBehavior>()) {
        resumeWandering_ = mover->GetMovingBehaviorState() == IMovingBehaviorState::WANDERING;
        mover->EnableWandering(false);
    }
    PlayAnimation("walking", true);
}

// drinkLeft_ tells the two phases apart: below 0 the character is still walking, from 0 up the
// drink is counting down.
void FeedingBehavior::MoveToDrink(engine::Object& pond) {
    if (drinkLeft_ >= 0) {
        drinkLeft_ -= world().time().deltaTime();
        if (drinkLeft_ < 0) {
            trackingPond_ = {};
            drinkLeft_ = -1;
            PlayAnimation("idle", true);
            // DRINKING hands the character back to its wandering on the next frame.
            movingState = MovingState::DRINKING;
            Satisfied(FeedState::THIRSTY);
        }
        return;
    }
    // To the near shore of the pond, not into it.
    float x = pond.position().x;
    if (auto* r = pond.GetComponent<engine::Renderer>()) {
        const engine::Bounds b = r->bounds();
        const float here = object().position().x;
        // For a pond spanning x 6 to 14, a character at 0 heads for 6 and halts at about 4,
        // kArriveMargin short of it.
        x = here < b.center.x ? b.min().x : b.max().x;
    }
    if (!StepToward(x)) return;
    drinkLeft_ = drinkSeconds;
    PlayAnimation(HasAnimationNamed("drinking") ? "drinking" : "eating", true);
}

// The step is not clamped to the target. The arrival window is 4 units wide, so at 3 units a
// second a frame would have to last over 1.3 s to jump across it.
bool FeedingBehavior::StepToward(float x) {
    engine::Object& self = object();
    const engine::Vec3 here = self.position();
    const float dx = x - here.x;
    if (std::abs(dx) <= kArriveMargin) return true;
    // With naturalDirection -1 and a target 5 units to the right, the product is -5 and the x
    // scale turns negative; the abs below keeps its size.
    const float facing = dx * naturalDirection >= 0 ? 1.0f : -1.0f;
    engine::Vec3 s = self.localScale();
    self.SetLocalScale({std::abs(s.x) * facing, s.y, s.z});
    const float step = (dx > 0 ? 1.0f : -1.0f) * kWalkSpeed * world().time().deltaTime();
    self.SetPosition({here.x + step, here.y, here.z});
    return false;
}

void FeedingBehavior::MoveToEat(IEatableObject& eatable) {
    // Once biting, IsEdible is no longer asked: a FoodPileScript with no bites left is not edible,
    // and the check below would drop the meal before mealFinished_ is seen.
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
    // Where a ray toward the food meets it, 2 units short; a ray that misses aims at the food's
    // own position, and standing on it counts as arrived.
    const engine::Vec2 approach = ColliderUtil::ClosestPointToCollider(
        object().position(), eatable.GetEatableTransform(), eatable.GetEatableCollider(), kApproachMargin);
    if (!StepToward(approach.x)) return;
    // Arrived. Food that can be bitten is eaten up; other food is only stood by.
    if (!eatable.SupportsBiting()) return;
    biting_ = true;
    // At 0 the first bite falls on the next frame; later ones follow biteInterval apart.
    biteTimer_ = 0;
    PlayAnimation("eating", true);
    // The action only raises a flag, so tracking is wound up from MoveToEat and not inside the
    // food's own call. The guard covers food that outlives this component.
    eatable.SetEatingFinishedAction([this, guard = engine::Ref<engine::Component>(this)](IEatableObject&) {
        if (guard) mealFinished_ = true;
    });
}

// Serves both giving up and finishing. The need itself is left alone, so after giving up the next
// Update searches again.
void FeedingBehavior::StopTracking() {
    trackingEatable = {};
    trackingPond_ = {};
    drinkLeft_ = -1;
    movingState = MovingState::NONE;
    biting_ = mealFinished_ = false;
    PlayAnimation("idle", true);
    if (resumeWandering_)
        if (auto* mover = GetComponent<IMovingBehavior>()) mover->EnableWandering(true);
    resumeWandering_ = false;
}

void FeedingBehavior::FinishMeal() {
    StopTracking();
    // Must follow StopTracking, which resets movingState to NONE.
    movingState = MovingState::EATING;
    Satisfied(FeedState::HUNGRY);
}

void FeedingBehavior::Satisfied(FeedState need) {
    currentFeedState = FeedState::NORMAL;
    if (needAgainSeconds > 0) StartRoutine(NeedAgainAfter(needAgainSeconds, need));
}

engine::Routine FeedingBehavior::NeedAgainAfter(float seconds, FeedState need) {
    co_await engine::Seconds(seconds);
    // A need set by other code during the wait is kept.
    if (currentFeedState == FeedState::NORMAL) currentFeedState = need;
}

void FeedingBehavior::PlayAnimation(const char* name, bool loop) {
    if (auto* s = skeleton_.Get(*this))
        if (s->HasAnimation(name)) s->SetAnimation(0, name, loop);
}

}  // namespace game

namespace game {

bool FeedingBehavior::HasAnimationNamed(const char* name) {
    auto* s = skeleton_.Get(*this);
    return s && s->HasAnimation(name);
}

}  // namespace game
