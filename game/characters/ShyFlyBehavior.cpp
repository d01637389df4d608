/*
 * Takes a shy fly from its hiding place through flight and capture to friendship or back into
 * hiding. Discovery starts RunAway, whose routine moves the fly along a random curve; a tap, a
 * drag or the cage ends that in OnCatched. From there the heart button makes it a wandering friend
 * in IDLE, or a timer sends it off to hide again. Delayed steps test the state afresh, because the
 * child may have acted in the meantime.
 */
#include "game/characters/ShyFlyBehavior.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/characters/FlyingCharacterBehavior.h"
#include "game/characters/HideableCharacterBehavior.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/characters/IHideableCharacter.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/ShyFlyCharacterScript.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/SceneBounds.h"
#include "game/util/MathUtil.h"
#include "game/util/TimeUtil.h"

namespace game {

void ShyFlyBehavior::OnStart() {
    if (menuTemplate.valid()) {
        if (engine::Object* m = world().Instantiate(menuTemplate, &object())) {
            m->SetLocalPosition({0, 0, 0});
            if (auto* menu = m->GetComponent<CharacterMenuScript>()) {
                menu->Configure({CharacterMenuScript::Button::HEART});
                menu->listener = engine::Ref<CharacterMenuScript::Listener>(this);
                menu_ = menu;
            }
        }
    }
    if (auto* hideable = GetComponent<HideableCharacterBehavior>())
        hideable->SetOnDiscoveredListener([this] { RunAway(); });
    // As a child of the fly, the bubble travels with it.
    if (engine::Object* bubble = moodIndicator.get()) bubble->SetParent(&object());
}

std::vector<engine::Vec2> ShyFlyBehavior::EscapePath(engine::Vec2 from, engine::Vec2 min, engine::Vec2 max,
                                                     engine::World& world) {
    std::vector<engine::Vec2> path{from};
    for (int i = 1; i < ESCAPE_POINTS; ++i) {
        // Each third point repeats the one before it. Seven points would be the start, A, B, B, C,
        // D, D, with A to D drawn at random within the bounds.
        if (i % 3 == 0) {
            path.push_back(path.back());
        } else {
            const float x = world.random().Range(min.x, max.x);
            const float y = world.random().Range(min.y, max.y);
            path.push_back({x, y});
        }
    }
    return path;
}

void ShyFlyBehavior::RunAway() {
    // Both corners begin at the fly's own position, so without bounds or a renderer the random
    // points all fall there and the fly stays in place.
    engine::Vec2 min = object().position().xy(), max = min;
    if (engine::Object* area = flyAwayBounds.get()) {
        if (auto* r = area->GetComponentInChildren<engine::Renderer>()) {
            min = r->bounds().min().xy();
            max = r->bounds().max().xy();
        }
    } else {
        world().log().Error("ShyFlyBehavior on \"" + object().path() + "\" has no flyAwayBounds");
    }
    // A routine still running from an earlier escape would set the position against the new one.
    StopEscape();
    flyRoutine = StartRoutine(Flee(EscapePath(object().position().xy(), min, max, world()), ESCAPE_SECONDS));
    state = State::RUNNING_AWAY;
}

// The path is taken by value so that the routine owns it across frames; the caller's temporary is
// gone by then. Progress t is the share of the time used: with 10 seconds and frames of 0.02, it
// grows by 0.002 a frame. Capping it at 1 makes the last step land on the end of the curve.
engine::Routine ShyFlyBehavior::Flee(std::vector<engine::Vec2> path, float seconds) {
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + world().time().deltaTime() / seconds);
        const engine::Vec2 p = MathUtil::MultiBezier(t, path);
        object().SetPosition({p, object().position().z});
        co_await engine::NextFrame();
    }
    // Cleared so that StopEscape does not stop a finished routine. The state stays RUNNING_AWAY,
    // so the fly can still be caught after its flight.
    flyRoutine = {};
}

void ShyFlyBehavior::StopEscape() {
    if (flyRoutine) StopRoutine(flyRoutine);
    flyRoutine = {};
}

bool ShyFlyBehavior::IsCaged() const {
    auto* fly = GetComponent<ShyFlyCharacterScript>();
    return fly && fly->IsCaptured;
}

bool ShyFlyBehavior::IsHeldOrCaged() const {
    auto* draggable = GetComponent<DraggableRigidBody>();
    return IsCaged() || (draggable && draggable->IsDragged());
}

void ShyFlyBehavior::Update() {
    // Being dragged or caged counts as a catch without any tap, and it stops the routine that
    // would pull the fly away.
    if (state == State::RUNNING_AWAY && IsHeldOrCaged()) OnCatched();
    // A friend wanders, but not out of a finger or the cage: its flights would fight them.
    if (befriended_ && state == State::IDLE) {
        auto* mover = GetComponent<FlyingCharacterBehavior>();
        const bool free = !IsHeldOrCaged();
        if (mover && mover->isWandering != free) mover->EnableWandering(free);
    }
}

void ShyFlyBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    // A tap on the fly and on its bubble (which passes it on) arrive in the same frame: one tap.
    const int64_t frame = world().time().frameCount();
    if (frame == lastTapFrame_) return;
    lastTapFrame_ = frame;
    if (state == State::IDLE) {
        ShowMood(static_cast<int>(Mood::SpriteType::LOVE), IDLE_LOVE_SECONDS);
    } else if (state == State::RUNNING_AWAY) {
        OnCatched();
    } else if (state == State::CATCHED && caughtAtTouchDown_ && !IsCaged()) {
        // A caught fly hanging with its heart: a tap opens its heart menu, or closes it again. (A
        // finger that lands on a fleeing fly catches it as it goes down: that tap only catches.)
        if (CharacterMenuScript* menu = menu_.get()) menu->Toggle();
    }
}

void ShyFlyBehavior::OnTouchDown() {
    // Noted before this same touch can catch the fly, so OnTouchUp can tell a catching tap from a
    // later one.
    caughtAtTouchDown_ = state == State::CATCHED;
}

void ShyFlyBehavior::OnCatched() {
    StopEscape();
    ShowMood(static_cast<int>(Mood::SpriteType::LOVE), CAUGHT_LOVE_SECONDS);
    state = State::CATCHED;
    TimeUtil::AfterSeconds(*this, CAUGHT_LOVE_SECONDS, [this] {
        // A fly the child has put into the cage, holds, or has befriended in the meantime, stays.
        if (state != State::CATCHED || IsHeldOrCaged()) return;
        engine::Camera* camera = engine::Camera::main(world());
        auto* bounds = camera ? camera->object().GetComponent<SceneBounds>() : nullptr;
        auto* mover = GetComponent<FlyingCharacterBehavior>();
        if (!bounds || !mover) return;
        const engine::Vec3 corner = bounds->GetBounds().max();
        mover->FlyToLocation({corner.x + LEAVE_MARGIN, corner.y + LEAVE_MARGIN}, [this](bool) {
            // Tested again on arrival: during the flight out the state is still CATCHED, so the
            // fly can be grabbed or befriended on its way.
            if (state == State::CATCHED && !IsHeldOrCaged()) HideAgain();
        }, LEAVE_SPEED);
    });
}

bool ShyFlyBehavior::HideAgain() {
    auto* hideable = GetComponent<IHideableCharacter>();
    if (!hideable) return false;
    // The first spot found that can hide it is taken. If there is none, the state is left as it
    // was and the result is false.
    for (engine::Object* prop : world().FindAllWithTag(HIDE_SPOT_TAG)) {
        auto* spot = prop->GetComponent<ICharacterHideSpot>();
        if (!spot || !spot->CanHideCharacter()) continue;
        spot->HideCharacter(*hideable);
        state = State::HIDING;
        return true;
    }
    return false;
}

void ShyFlyBehavior::OnButtonPressed(CharacterMenuScript::Button button) {
    if (button == CharacterMenuScript::Button::HEART) {
        if (auto* mover = GetComponent<FlyingCharacterBehavior>()) mover->EnableWandering(true);
        ShowMood(static_cast<int>(Mood::SpriteType::LOVE), CAUGHT_LOVE_SECONDS);
        // Leaving CATCHED also cancels the departure, as the timer and the arrival action both
        // test for that state. With befriended_ set, Update then switches the wandering off and
        // on.
        state = State::IDLE;
        befriended_ = true;
    }
    if (CharacterMenuScript* menu = menu_.get()) menu->HideAnimated();
}

void ShyFlyBehavior::ShowMood(int sprite, float seconds) {
    engine::Object* bubble = moodIndicator.get();
    auto* indicator = bubble ? bubble->GetComponent<MoodIndicatorScript>() : nullptr;
    if (indicator) indicator->SetSprite(static_cast<Mood::SpriteType>(sprite), seconds);
}

}  // namespace game
