/*
 * Keeps a pool of sprite children that grows on demand up to maxParticles and reuses finished
 * ones. Each update turns elapsed time into spawn credit, spends it on new particles, then ages,
 * moves and fades the living ones, including those spawned in that same frame. Finished particles
 * are deactivated, not destroyed.
 */
#include "game/world/PlaceholderParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Reactivating the object restarts the emitter: particles in flight go.
void PlaceholderParticleEmitter::OnEnable() {
    for (auto& p : particles_) {
        p.alive = false;
        if (auto* o = p.object.get()) o->SetActive(false);
    }
    spawnCredit_ = 0;
}

int PlaceholderParticleEmitter::aliveCount() const {
    return static_cast<int>(
        std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void PlaceholderParticleEmitter::Spawn() {
    Particle* slot = nullptr;
    for (auto& p : particles_)
        if (!p.alive && p.object) {
            slot = &p;
            break;
        }
    if (!slot) {
        // At the cap the spawn is dropped, and its credit is already spent, so no backlog bursts
        // out later.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        engine::Object* o = world().CreateObject("Particle", &object());
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        // Sprite, size and sorting are copied only here, so later changes do not reach pooled
        // particles; the colour is renewed at each spawn.
        r->sprite = sprite;
        r->size = size;
        r->sortingLayerName = sortingLayerName;
        r->sortingOrder = sortingOrder;
        particles_.push_back({engine::Ref<engine::Object>(o), r, {}, 0, 0, 0, false});
        slot = &particles_.back();
    }
    auto& rnd = world().random();
    slot->alive = true;
    slot->age = 0;
    slot->life = startLifetime * rnd.Range(0.8f, 1.0f);
    slot->phase = rnd.Range(0.0f, 6.2831853f);
    // One factor scales both axes, so the direction is kept: a velocity of -4 with spread 0.3
    // becomes -2.8 to -5.2.
    float k = 1 + rnd.Range(-velocitySpread, velocitySpread);
    slot->velocity = velocity * k;
    engine::Object* o = slot->object.get();
    o->SetActive(true);
    o->SetLocalPosition({rnd.Range(-0.5f, 0.5f) * area.x, rnd.Range(-0.5f, 0.5f) * area.y, 0});
    o->SetLocalRotation(rnd.Range(0.0f, 360.0f));
    slot->renderer->color = color;
}

void PlaceholderParticleEmitter::Update() {
    float dt = world().time().deltaTime();
    if (emissionEnabled && emissionRate > 0) {
        spawnCredit_ += emissionRate * dt;
        // From zero credit, 10 per second over a 0.25 s frame gives 2.5: two particles spawn and
        // 0.5 carries over.
        while (spawnCredit_ >= 1) {
            spawnCredit_ -= 1;
            Spawn();
        }
    } else {
        spawnCredit_ = 0;
    }
    for (auto& p : particles_) {
        if (!p.alive) continue;
        engine::Object* o = p.object.get();
        if (!o) {
            p.alive = false;
            continue;
        }
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            o->SetActive(false);
            continue;
        }
        p.velocity.y -= gravity * dt;
        engine::Vec3 pos = o->localPosition();
        float sway = swayAmplitude * std::sin(p.phase + p.age * 3.0f);
        o->SetLocalPosition({pos.x + (p.velocity.x + sway) * dt, pos.y + p.velocity.y * dt, pos.z});
        if (spinSpeed != 0) o->SetLocalRotation(o->localRotation() + spinSpeed * dt);
        // Full alpha until the last 0.3 seconds, then linear: with 0.15 left it is half.
        float fade = std::clamp((p.life - p.age) / 0.3f, 0.0f, 1.0f);
        p.renderer->color.a = color.a * fade;
    }
}

}  // namespace game
