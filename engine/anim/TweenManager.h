// Tweens: timed changes of an object's position, x, y, scale, rotation, alpha or size, or of a
// plain value, each bound to the object it animates and gone with it.
//
//   Tween::Scale(object, {1.2f, 1.2f}, 0.2f).SetEase(Ease::SPRING).OnComplete([&] { ... });
//   Tween::Value(object, 0, 0.4f, 2).SetEase(Ease::IN_BACK).OnUpdate([&](float v) { ... });
//
// A tween takes its start value when its delay is over; a tween made during a frame starts
// counting from the next frame (one made with no duration and no delay applies at once).
// With no ease named it is linear. Starting a tween does not stop others on the same object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectWorld;
class Object;
class Component;

class Tween {
public:
    enum class Kind {
        POSITION, LOCAL_POSITION, X, Y, LOCAL_X, LOCAL_Y, SCALE, ROTATION, WORLD_ROTATION, ALPHA, ALPHA_TREE, SIZE, VALUE
    };

    // --- makers (the tween lives in the World of its object) ---------------------------------
    static Tween& Move(Object& o, Vec3 to, float duration);
    static Tween& Move(Object& o, Vec2 to, float duration);  // keeps z
    static Tween& MoveLocal(Object& o, Vec3 to, float duration);
    static Tween& MoveX(Object& o, float to, float duration);
    static Tween& MoveY(Object& o, float to, float duration);
    static Tween& MoveLocalX(Object& o, float to, float duration);
    static Tween& MoveLocalY(Object& o, float to, float duration);
    static Tween& Scale(Object& o, Vec3 to, float duration);
    static Tween& Scale(Object& o, Vec2 to, float duration);  // keeps z
    static Tween& RotateZ(Object& o, float degrees, float duration);
    // World rotation about z to `degrees` by the shorter way round: an object that has turned
    // several times comes back without unwinding them (it ends within 180 degrees of its start).
    static Tween& RotateWorldShortest(Object& o, float degrees, float duration);
    // Alpha of the object's first IAlphaTarget component (sprite, image...).
    static Tween& Alpha(Object& o, float to, float duration);
    // Alpha of every alpha target on the object and all its children, inactive ones included,
    // so a bubble and its icon fade as one. Starts from the first target found.
    static Tween& AlphaTree(Object& o, float to, float duration);
    static Tween& Size(Object& o, Vec2 to, float duration);
    static Tween& Value(Object& owner, float from, float to, float duration);
    // Stops every tween of the object; none of their completions run.
    static void CancelAll(Object& o);
    static bool IsTweening(const Object& o);

    // --- options -----------------------------------------------------------------------------
    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tween& OnUpdate(std::function<void(float)> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    Tween& DestroyOnComplete(bool destroy = true) {
        destroyOnComplete_ = destroy;
        return *this;
    }
    // Runs on unscaled time.
    Tween& SetUnscaled(bool unscaled = true) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& SetFrom(Vec3 from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }
    uint64_t id() const { return id_; }
    void Cancel() { cancelled_ = true; }

private:
    friend class TweenManager;
    Tween() = default;

    uint64_t id_ = 0;
    Kind kind_ = Kind::VALUE;
    Ref<Object> target_;
    Object* targetRaw_ = nullptr;
    Vec3 from_, to_;
    bool hasFrom_ = false, started_ = false;
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::LINEAR;
    bool destroyOnComplete_ = false, unscaled_ = false, cancelled_ = false;
    int64_t createdFrame_ = 0;
    std::function<void()> onComplete_;
    std::function<void(float)> onUpdate_;
};

class TweenManager {
public:
    explicit TweenManager(ObjectWorld& world) : world_(world) {}
    ~TweenManager();

    Tween& Add(Object& target, Tween::Kind kind, Vec3 to, float duration);
    void KillObject(const Object& o);
    void KillComponent(const Component&) {}  // tweens bind to objects, not components
    bool IsTweening(const Object& o) const;
    size_t count() const { return tweens_.size(); }

    // Once a frame.
    void Tick();

private:
    Vec3 Read(const Tween& t) const;
    void Apply(Tween& t, Vec3 v);

    ObjectWorld& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
