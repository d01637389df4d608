/*
 * Emits, moves and draws small textured quads, and reports when they enter trigger colliders. Each
 * Update passes the frame's time to Simulate, which ages and moves the live particles, spawns new
 * ones, checks the triggers and finally measures the bounds; Draw then turns the particles into
 * one batch of triangles. Positions are in the world or in the object's own frame depending on
 * simulationSpace, so whatever reads them has to convert. Dead particles are replaced by the last
 * one in the list, so the order of particles means nothing and an index does not stay with a
 * particle.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/ObjectWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Transforms.h"

namespace engine {

namespace {

// Each particle remembers the colliders it is inside as one bit apiece, and the mask is built in
// 32 bits.
constexpr size_t kMaxTriggers = 32;

// A soft white disc: the particle when no sprite is named.
Image MakeDot() {
    constexpr int side = 32;
    Image image(side, side);
    const float c = (side - 1) * 0.5f, radius = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
            // Opaque inside, fading to clear over the outer 1.5 pixels, which smooths the edge. A
            // pixel at distance 15.25 from the centre gets (16 - 15.25) / 1.5, an alpha of one
            // half.
            float a = math::Clamp01((radius - d) / 1.5f);
            image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
        }
    return image;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// --- control ---------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

// Calling this while already playing changes nothing. Only a fresh start drops the fraction of a
// particle left over from earlier.
void ParticleSystem::Play() {
    if (!playing_) emitAccumulator_ = 0;
    playing_ = true;
}

// Without clear, the particles in flight stay and Simulate goes on ageing and moving them until
// they expire.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

// Does not touch playing_, so a playing system carries on from empty. The bounds shrink to the
// object's position at once instead of waiting for the next step.
void ParticleSystem::Clear() {
    particles_.clear();
    emitAccumulator_ = 0;
    bounds_ = Bounds{object().position(), {}};
}

// Starts from empty even in the middle of play. The random sequence goes on rather than beginning
// again, because Seed acts once in the life of the component.
void ParticleSystem::Restart() {
    Clear();
    playing_ = false;
    Play();
}

// Runs on the first Emit or Simulate, so a seed set before then is used and a later change has no
// effect. A seed of 0 means taking one from the world's generator, which also moves that generator
// on.
void ParticleSystem::Seed() {
    if (seeded_) return;
    seeded_ = true;
    random_.Seed(seed != 0 ? seed : objectWorld().random().NextU32());
}

// maxParticles is an open field that can change at any time, so it is clamped before each use.
// Reserving the whole amount keeps spawning from reallocating. When the limit is lowered, the
// particles at the end of the list go, which need not be the oldest.
void ParticleSystem::EnsureCapacity() {
    maxParticles = std::clamp(maxParticles, 0, kMaxParticlesLimit);
    size_t max = static_cast<size_t>(maxParticles);
    if (particles_.capacity() < max) particles_.reserve(max);
    if (particles_.size() > max) particles_.resize(max);
}

// Works whether or not the system is playing, up to the cap. EnsureCapacity must come before
// Spawn, which casts maxParticles to an unsigned type: a negative value would otherwise turn into
// a huge limit.
void ParticleSystem::Emit(int count) {
    Seed();
    EnsureCapacity();
    Affine2 toWorld = ObjectToWorld(object());
    for (int i = 0; i < count; ++i) Spawn(toWorld, 0);
}

// --- simulation ------------------------------------------------------------------------------

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::WORLD ? p.position : ObjectToWorld(object()).Apply(p.position);
}

// Adds one particle, or none when the system is full. preAge is how long ago within the current
// step it was emitted; toWorld is passed in so that a batch computes it once.
void ParticleSystem::Spawn(const Affine2& toWorld, float preAge) {
    if (particles_.size() >= static_cast<size_t>(maxParticles)) return;
    Particle p;
    Vec2 local{0, 0};
    // An axis without extent draws no random number, so giving it one shifts all later draws of
    // the same seed.
    if (shapeSize.x != 0) local.x = random_.Range(-0.5f, 0.5f) * shapeSize.x;
    if (shapeSize.y != 0) local.y = random_.Range(-0.5f, 0.5f) * shapeSize.y;
    // In degrees, with 0 along +x and -90 straight down. The spread is the whole fan, so 30 around
    // -90 gives angles from -105 to -75.
    float angle = direction;
    if (spread != 0) angle += random_.Range(-0.5f, 0.5f) * spread;
    float r = angle * math::Deg2Rad;
    Vec2 dir{std::cos(r), std::sin(r)};
    float speed = startSpeed.Draw(random_);
    if (simulationSpace == SimulationSpace::WORLD) {
        p.position = toWorld.Apply(local);
        // The direction turns with the object; the speed is in world units either way.
        p.velocity = toWorld.ApplyVector(dir).Normalized() * speed;
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    // The floor keeps the division by lifetime in Draw from being a division by zero.
    p.lifetime = std::max(startLifetime.Draw(random_), 1e-4f);
    p.size = startSize.Draw(random_);
    p.rotation = startRotation.Draw(random_);
    p.angularVelocity = angularVelocity.Draw(random_);
    if (preAge > 0) {
        // Emitted part way through the step: already moved for the rest of it.
        p.age = preAge;
        p.position += p.velocity * preAge;
        p.rotation += p.angularVelocity * preAge;
        // A particle whose life is shorter than the rest of the step is already over and is never
        // added.
        if (p.age >= p.lifetime) return;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(objectWorld().time().deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    Seed();
    EnsureCapacity();
    // Written this way round so that NaN becomes 0 as well as negative values. With 0 nothing
    // moves or is emitted, but triggers and bounds are still brought up to date.
    if (!(dt > 0)) dt = 0;
    Affine2 toWorld = ObjectToWorld(object());

    // Gravity is in the world; in local space it is turned (and scaled) into the object's frame.
    Vec2 g = gravity;
    if (simulationSpace == SimulationSpace::LOCAL) {
        Affine2 linear = toWorld;
        // Gravity is a direction, so the object's position is taken out before inverting. In an
        // object scaled by 2, gravity of -10 becomes -5 locally and shows as -10 in the world
        // again.
        linear.tx = linear.ty = 0;
        g = linear.Inverse().ApplyVector(gravity);
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place, and i stays put so that the moved one
            // is handled in this same step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    // Comes after the loop above, so that new particles, which Spawn has already moved by their
    // preAge, are not moved twice.
    if (isEmitting() && dt > 0) {
        // Carries the fraction between steps. At 100 a second and 60 steps a second, the first
        // step adds 1.67, emits 1 and keeps 0.67; the next reaches 2.33, emits 2 and keeps 0.33.
        // With two in a step, the first is half a step old and the second new. Those refused at
        // the cap are not made up for later.
        emitAccumulator_ += static_cast<double>(rateOverTime) * dt;
        int n = static_cast<int>(std::floor(emitAccumulator_));
        emitAccumulator_ -= n;
        // Spread the step's particles over it, so a stream does not come out in clumps.
        for (int k = 0; k < n; ++k) Spawn(toWorld, dt * (n - 1 - k) / static_cast<float>(n));
    }

    // Before the bounds, since particles killed by a trigger should not count in them.
    if (!triggerColliders.empty()) CheckTriggers(toWorld);

    // Bounds in the world, grown by the largest particle.
    if (particles_.empty()) {
        bounds_ = Bounds{object().position(), {}};
    } else {
        // Starts inside out, so the first particle sets both corners.
        Vec2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
        float largestSize = 0;
        bool local = simulationSpace == SimulationSpace::LOCAL;
        // Plain comparisons, not fmin/fmax: those are library calls (for their NaN rules), and this
        // loop runs for every particle every frame.
        for (const Particle& p : particles_) {
            Vec2 w = local ? toWorld.Apply(p.position) : p.position;
            mn.x = w.x < mn.x ? w.x : mn.x;
            mn.y = w.y < mn.y ? w.y : mn.y;
            mx.x = w.x > mx.x ? w.x : mx.x;
            mx.y = w.y > mx.y ? w.y : mx.y;
            largestSize = p.size > largestSize ? p.size : largestSize;
        }
        // endSize is a factor on the starting size, so a particle is largest at its birth or at
        // its end, whichever is greater.
        float largest = largestSize * std::fmax(1.0f, endSize);
        if (local) largest *= std::sqrt(std::fabs(toWorld.Determinant()));
        Vec2 pad{largest, largest};
        float z = object().position().z;
        bounds_.SetMinMax(Vec3(mn - pad, z), Vec3(mx + pad, z));
    }
}

// --- triggers --------------------------------------------------------------------------------

void ParticleSystem::SetTriggerColliders(const std::vector<Collider*>& colliders) {
    if (colliders.size() > kMaxTriggers)
        objectWorld().log().Error("ParticleSystem on \"" + object().path() +
                                  "\": " + std::to_string(colliders.size()) +
                                  " trigger colliders given; only the first 32 count");
    // The full list is kept even when it is too long; CheckTriggers is what stops at the first 32.
    triggerColliders.clear();
    for (Collider* c : colliders) triggerColliders.emplace_back(c);
    // Membership is by index: a new list starts everyone outside.
    for (Particle& p : particles_) p.insideTriggers = 0;
}

// Works in two passes: first the particles are tested and entries counted per collider, then
// listeners are told. No listener runs while the particle list is being walked, so one may clear
// or restart the system.
void ParticleSystem::CheckTriggers(const Affine2& toWorld) {
    const size_t n = std::min(triggerColliders.size(), kMaxTriggers);
    // Resized only when the number of colliders changes, so that the shapes are reused from step
    // to step.
    if (triggerCounts_.size() != n) {
        triggerCounts_.resize(n);
        triggerShapes_.resize(n);
    }
    std::fill(triggerCounts_.begin(), triggerCounts_.end(), 0);
    const bool local = simulationSpace == SimulationSpace::LOCAL;
    for (size_t t = 0; t < n; ++t) {
        Collider* c = triggerColliders[t].get();
        const uint32_t bit = 1u << t;
        if (!c || !c->isActiveAndEnabled()) {
            // Forgetting the bit means that particles still in the area count as entering again
            // once the collider is back on.
            for (Particle& p : particles_) p.insideTriggers &= ~bit;
            continue;
        }
        // The outline once per step; each particle then costs a box test and, near it, a point test.
        ColliderShape& shape = triggerShapes_[t];
        c->GetWorldShape(shape);
        const Bounds box = shape.bounds();
        for (size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            Vec2 w = local ? toWorld.Apply(p.position) : p.position;
            bool inside = box.Contains(w) && shape.Contains(w);
            // Counts the change from outside to inside, so a particle resting in the area is
            // reported once and not on each step.
            if (inside && !(p.insideTriggers & bit)) {
                ++triggerCounts_[t];
                if (killOnTriggerEnter) {
                    // The same replacement by the last particle as in Simulate, again without
                    // advancing i. A killed particle is gone before later colliders are tested, so
                    // the earlier one in the list gets the count.
                    p = particles_.back();
                    particles_.pop_back();
                    continue;
                }
            }
            p.insideTriggers = inside ? (p.insideTriggers | bit) : (p.insideTriggers & ~bit);
            ++i;
        }
    }
    // Listeners may change the list; the counts are per index of this step.
    for (size_t t = 0; t < n && t < triggerColliders.size() && t < triggerCounts_.size(); ++t) {
        if (triggerCounts_[t] <= 0) continue;
        // Fetched again because an earlier listener may have removed the collider. Each collider
        // gets one call with its total for the step.
        if (Collider* c = triggerColliders[t].get()) onParticlesEnteredTrigger.Invoke(*c, triggerCounts_[t]);
    }
}

// --- drawing ---------------------------------------------------------------------------------

Bounds ParticleSystem::bounds() const {
    return bounds_;
}

void ParticleSystem::Draw(RenderDevice& device) {
    const size_t n = particles_.size();
    if (n == 0) return;

    RenderSystem& system = service<RenderSystem>();
    TextureId texture;
    float aspect = 1;
    if (!sprite.empty()) {
        // Rasterised for the largest particle as it shows.
        const Vec2 natural =
            sprite_.Current(sprite) ? sprite_.Current(sprite)->size : system.sprites().Measure(sprite).size;
        // Uses the upper end of startSize and any growth through endSize, so the picture is made
        // sharp enough for the biggest particle.
        const float largest = startSize.max * std::fmax(endSize, 1.0f);
        const Affine2 m = simulationSpace == SimulationSpace::LOCAL ? ObjectToWorld(object()) : Affine2{};
        const float density =
            ShownDensity(system.pixelsPerUnit(), m, {largest, largest}, {natural.y, natural.y});
        const Sprite* s = sprite_.Get(system, sprite, density);
        // Not drawn while the picture is still being made (dots would stand in for it).
        if (!s) return;
        texture = sprite_.Texture(system, device);
        if (s->size.y > 0) aspect = s->size.x / s->size.y;
    }
    if (!texture) {
        // The handle is kept until the texture epoch changes. It is looked up by key before it is
        // made, so that particle systems on the same device share one dot.
        if (!dotTexture_ || dotEpoch_ != system.textureEpoch()) {
            dotTexture_ = device.FindTexture(kDotTextureKey);
            if (!dotTexture_) dotTexture_ = device.CreateTexture(kDotTextureKey, MakeDot());
            dotEpoch_ = system.textureEpoch();
        }
        texture = dotTexture_;
    }

    // Sized for maxParticles once; a frame only rewrites them.
    size_t cap = std::max(n, static_cast<size_t>(std::max(maxParticles, 0)));
    if (vertices_.size() < cap * 4) vertices_.resize(cap * 4);
    if (indices_.size() < cap * 6) {
        // Only quads beyond those already indexed are filled in, as the pattern never changes.
        // Quad 2 uses vertices 8 to 11, as the triangles 8, 9, 10 and 8, 10, 11.
        size_t from = indices_.size() / 6;
        indices_.resize(cap * 6);
        for (size_t q = from; q < cap; ++q) {
            int b = static_cast<int>(q * 4);
            int* ix = &indices_[q * 6];
            ix[0] = b, ix[1] = b + 1, ix[2] = b + 2, ix[3] = b, ix[4] = b + 2, ix[5] = b + 3;
        }
    }

    const bool local = simulationSpace == SimulationSpace::LOCAL;
    const Affine2 toWorld = local ? ObjectToWorld(object()) : Affine2{};
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        float t = math::Clamp01(p.age / p.lifetime);
        // Goes evenly from size to size * endSize over the lifetime: a size of 2 with endSize 0.5
        // is 1.5 halfway.
        float s = p.size * (1 + (endSize - 1) * t);
        Color c = Color::Lerp(startColor, endColor, t);
        // The size is the height of the quad; the width follows the picture's proportions.
        float hx = 0.5f * s * aspect, hy = 0.5f * s;
        Vec2 ax{hx, 0}, ay{0, hy};
        // Unrotated particles skip the sine and cosine.
        if (p.rotation != 0) {
            float r = p.rotation * math::Deg2Rad;
            float cs = std::cos(r), sn = std::sin(r);
            ax = {hx * cs, hx * sn};
            ay = {-hy * sn, hy * cs};
        }
        Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                           p.position - ax + ay};
        Vertex* v = &vertices_[i * 4];
        // In the order of the corners, starting at the bottom left. The lower corners take v = 1,
        // since the picture's rows run from the top down.
        static constexpr Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) v[k] = {local ? toWorld.Apply(corners[k]) : corners[k], c, uvs[k]};
    }
    // Passes the first n quads alone; the buffers are sized for the cap and hold old data after
    // them.
    device.DrawTriangles(std::span<const Vertex>(vertices_.data(), n * 4),
                         std::span<const int>(indices_.data(), n * 6), texture,
                         additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
