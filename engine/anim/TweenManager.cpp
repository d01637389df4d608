/*
 * Creates tweens, advances them in Tick and writes the resulting values to their objects. The
 * static makers of Tween fetch the world's TweenManager and go through Add, whose returned
 * reference lets the caller adjust the tween before it runs. Tick then takes each one through
 * delay, start value, easing, Apply and completion. Ending a tween only sets its cancelled_ flag;
 * the list is compacted at the end of Tick, so callbacks may add or cancel tweens while it runs.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/core/TweenTargets.h"

namespace engine {

namespace {
IAlphaTarget* AlphaOf(Object& o) { return o.GetComponent<IAlphaTarget>(); }
ISizeTarget* SizeOf(Object& o) { return o.GetComponent<ISizeTarget>(); }

// Depth first, the object before its children. The value found serves as the start for the whole
// tree: with 1 on the parent and 0.5 on a child, both fade from 1.
IAlphaTarget* FirstAlphaInTree(Object& o) {
    if (auto* a = AlphaOf(o)) return a;
    for (auto* ch : o.children())
        if (auto* a = FirstAlphaInTree(*ch)) return a;
    return nullptr;
}

// Walks the tree each time rather than keeping a list: children may come and go while it fades.
void SetAlphaInTree(Object& o, float alpha) {
    // Sets every alpha component on the object, not just the one that AlphaOf finds.
    for (auto& c : o.components())
        if (auto* a = dynamic_cast<IAlphaTarget*>(c.get())) a->SetAlpha(alpha);
    for (auto* ch : o.children()) SetAlphaInTree(*ch, alpha);
}

// The turn from `from` to `to` in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction is
    // enough. From 350 to 10 gives -340, then 20; a half turn either way comes out as 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

TweenManager::~TweenManager() = default;

// Each tween lives on the heap, so the returned reference survives growth of the list, but only
// until the Tick that removes the finished or cancelled tween.
Tween& TweenManager::Add(Object& target, Tween::Kind kind, Vec3 to, float duration) {
    auto t = std::unique_ptr<Tween>(new Tween());
    t->id_ = nextId_++;
    t->kind_ = kind;
    // Two handles on one object: target_ tells whether it still exists, while targetRaw_ serves
    // for comparing addresses and for access once that has been checked.
    t->target_ = Ref<Object>(&target);
    t->targetRaw_ = &target;
    t->to_ = to;
    t->duration_ = duration;
    t->createdFrame_ = world_.time().frameCount();
    Tween& ref = *t;
    tweens_.push_back(std::move(t));
    return ref;
}

// Only marks the tweens, since this may be called from a callback while Tick is walking the list.
// Their completion callbacks are not run.
void TweenManager::KillObject(const Object& o) {
    for (auto& t : tweens_)
        if (t->targetRaw_ == &o) t->cancelled_ = true;
}

bool TweenManager::IsTweening(const Object& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return t->targetRaw_ == &o && !t->cancelled_ && t->target_; });
}

// Dereferences the target unchecked; Tick has tested it just before. Single-number kinds, Y
// included, travel in x, and Apply unpacks them the same way, so a new kind must be added to both.
Vec3 TweenManager::Read(const Tween& t) const {
    Object& o = *t.targetRaw_;
    switch (t.kind_) {
        case Tween::Kind::POSITION: return o.position();
        case Tween::Kind::LOCAL_POSITION: return o.localPosition();
        case Tween::Kind::X: return {o.position().x, 0, 0};
        case Tween::Kind::Y: return {o.position().y, 0, 0};
        case Tween::Kind::LOCAL_X: return {o.localPosition().x, 0, 0};
        case Tween::Kind::LOCAL_Y: return {o.localPosition().y, 0, 0};
        case Tween::Kind::SCALE: return o.localScale();
        case Tween::Kind::ROTATION: return {o.localRotation(), 0, 0};
        case Tween::Kind::WORLD_ROTATION: return {o.rotation(), 0, 0};
        case Tween::Kind::ALPHA_TREE: {
            auto* a = FirstAlphaInTree(o);
            return {a ? a->GetAlpha() : 0.0f, 0, 0};
        }
        case Tween::Kind::ALPHA: {
            auto* a = AlphaOf(o);
            return {a ? a->GetAlpha() : 0.0f, 0, 0};
        }
        case Tween::Kind::SIZE: {
            auto* s = SizeOf(o);
            return s ? Vec3(s->GetSize()) : Vec3{};
        }
        // There is no object property behind this kind; its start is the one given to
        // Tween::Value.
        case Tween::Kind::VALUE: return t.from_;
    }
    return {};
}

void TweenManager::Apply(Tween& t, Vec3 v) {
    Object& o = *t.targetRaw_;
    switch (t.kind_) {
        case Tween::Kind::POSITION: o.SetPosition(v); break;
        case Tween::Kind::LOCAL_POSITION: o.SetLocalPosition(v); break;
        // The other axes are read at each step rather than remembered, so an X and a Y tween can
        // run on one object together.
        case Tween::Kind::X: {
            Vec3 p = o.position();
            o.SetPosition({v.x, p.y, p.z});
            break;
        }
        case Tween::Kind::Y: {
            Vec3 p = o.position();
            o.SetPosition({p.x, v.x, p.z});
            break;
        }
        case Tween::Kind::LOCAL_X: {
            Vec3 p = o.localPosition();
            o.SetLocalPosition({v.x, p.y, p.z});
            break;
        }
        case Tween::Kind::LOCAL_Y: {
            Vec3 p = o.localPosition();
            o.SetLocalPosition({p.x, v.x, p.z});
            break;
        }
        case Tween::Kind::SCALE: o.SetLocalScale(v); break;
        case Tween::Kind::ROTATION: o.SetLocalRotation(v.x); break;
        case Tween::Kind::WORLD_ROTATION: o.SetRotation(v.x); break;
        case Tween::Kind::ALPHA_TREE: SetAlphaInTree(o, v.x); break;
        // The component is looked up at each step; without one the tween still runs its time and
        // completes.
        case Tween::Kind::ALPHA:
            if (auto* a = AlphaOf(o)) a->SetAlpha(v.x);
            break;
        case Tween::Kind::SIZE:
            if (auto* s = SizeOf(o)) s->SetSize(v.xy());
            break;
        case Tween::Kind::VALUE: break;
    }
    // Called after the object has changed. Kinds with several components pass on only x.
    if (t.onUpdate_) t.onUpdate_(v.x);
}

void TweenManager::Tick() {
    const int64_t frame = world_.time().frameCount();
    const size_t n = tweens_.size();  // tweens made meanwhile start next frame
    // Goes by index because a callback may append to tweens_, which would invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.cancelled_) continue;
        if (!t.target_ || t.targetRaw_->isDestroying()) {
            t.cancelled_ = true;  // the object went: the tween ends without completing
            continue;
        }
        float dt = t.unscaled_ ? world_.time().unscaledDeltaTime() : world_.time().deltaTime();
        // A tween ticked in the frame it was made gets no time, so it first shows its start value
        // and its delay does not shrink yet.
        if (t.createdFrame_ == frame) dt = 0;
        if (t.delay_ > 0) {
            t.delay_ -= dt;
            if (t.delay_ > 1e-6f) continue;
            // Time beyond the delay is carried over: with 0.010 left and a step of 0.016, the
            // tween itself advances 0.006.
            dt = -t.delay_;
            t.delay_ = 0;
        }
        if (!t.started_) {
            t.started_ = true;
            // Read after the delay, so changes to the object while it waited count towards the
            // start.
            if (!t.hasFrom_) t.from_ = Read(t);
            // Needs from_, hence done here and not in the maker: from 350 to 10 the end becomes
            // 370, and plain interpolation turns 20 degrees.
            if (t.kind_ == Tween::Kind::WORLD_ROTATION) t.to_.x = t.from_.x + ShortestTurn(t.from_.x, t.to_.x);
        }
        t.elapsed_ += dt;
        // A duration of zero or less finishes on the first active step and never reaches the
        // division.
        float p = t.duration_ <= 0 ? 1.0f : math::Clamp01(t.elapsed_ / t.duration_);
        if (t.duration_ > 0 && t.elapsed_ + 1e-5f >= t.duration_) p = 1;
        float e = EvaluateEase(t.ease_, p);
        Vec3 v = t.ease_ == Ease::PUNCH ? t.from_ + (t.to_ - t.from_) * e : Vec3::Lerp(t.from_, t.to_, e);
        // The end value is set directly so that rounding leaves no remainder. PUNCH ends back at
        // from_, with to_ only setting how far it swings.
        if (p >= 1) v = t.ease_ == Ease::PUNCH ? t.from_ : t.to_;
        try {
            Apply(t, v);
            if (p >= 1) {
                // Flagged before the callback runs, so this tween no longer counts in IsTweening
                // when onComplete_ asks or starts a follow-up.
                t.cancelled_ = true;
                auto done = std::move(t.onComplete_);
                bool destroy = t.destroyOnComplete_;
                Object* target = t.targetRaw_;
                if (done) done();
                // Destruction comes after the callback, and is skipped if the callback throws.
                if (destroy) world_.Destroy(target);
            }
        } catch (const std::exception& ex) {
            // A throwing callback ends its own tween only; the loop goes on with the others.
            t.cancelled_ = true;
            world_.log().Error(Format("tween on \"", t.targetRaw_->path(), "\" threw: ", ex.what()));
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->cancelled_; }),
                  tweens_.end());
}

// --- makers ------------------------------------------------------------------------------------

Tween& Tween::Move(Object& o, Vec3 to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::POSITION, to, d);
}
// Keeps the depth: z is taken from the object when the tween is made, not when it starts.
Tween& Tween::Move(Object& o, Vec2 to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::POSITION, {to.x, to.y, o.position().z}, d);
}
Tween& Tween::MoveLocal(Object& o, Vec3 to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::LOCAL_POSITION, to, d);
}
Tween& Tween::MoveX(Object& o, float to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::X, {to, 0, 0}, d);
}
Tween& Tween::MoveY(Object& o, float to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::Y, {to, 0, 0}, d);
}
Tween& Tween::MoveLocalX(Object& o, float to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::LOCAL_X, {to, 0, 0}, d);
}
Tween& Tween::MoveLocalY(Object& o, float to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::LOCAL_Y, {to, 0, 0}, d);
}
Tween& Tween::Scale(Object& o, Vec3 to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::SCALE, to, d);
}
// The current z scale, read at this call, becomes the target's z.
Tween& Tween::Scale(Object& o, Vec2 to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::SCALE, {to.x, to.y, o.localScale().z}, d);
}
// Interpolates the plain number, so 0 to 360 is a full turn; RotateWorldShortest takes the short
// way instead.
Tween& Tween::RotateZ(Object& o, float deg, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::ROTATION, {deg, 0, 0}, d);
}
Tween& Tween::RotateWorldShortest(Object& o, float deg, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::WORLD_ROTATION, {deg, 0, 0}, d);
}
Tween& Tween::Alpha(Object& o, float to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::ALPHA, {to, 0, 0}, d);
}
Tween& Tween::AlphaTree(Object& o, float to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::ALPHA_TREE, {to, 0, 0}, d);
}
Tween& Tween::Size(Object& o, Vec2 to, float d) {
    return o.objectWorld().service<TweenManager>().Add(o, Kind::SIZE, Vec3(to), d);
}
// Changes nothing on the owner; the number goes to onUpdate_. The owner ties the tween to an
// object, so it stops when that object goes.
Tween& Tween::Value(Object& owner, float from, float to, float d) {
    Tween& t = owner.objectWorld().service<TweenManager>().Add(owner, Kind::VALUE, {to, 0, 0}, d);
    return t.SetFrom({from, 0, 0});
}
// The tweens stop where they are, without jumping to their end values or running onComplete_.
void Tween::CancelAll(Object& o) {
    o.objectWorld().service<TweenManager>().KillObject(o);
}
bool Tween::IsTweening(const Object& o) {
    return o.objectWorld().service<TweenManager>().IsTweening(o);
}

}  // namespace engine
