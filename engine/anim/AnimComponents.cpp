/*
 * Makes skeletal animation and particle systems available to scene data by listing, for each
 * component, the field names that data may set and, for particles, the methods it may call by
 * name. Ranges such as startLifetime need their own codec, which turns a number or a pair into a
 * MinMax and back. The codec is specialised ahead of the registration because a template
 * specialisation has to be declared before its first use.
 */
#include "engine/anim/AnimComponents.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// A range in data: a number (min = max) or [min, max].
template <>
struct FieldCodec<ParticleSystem::MinMax> {
    // On failure it reports through ctx and returns false, but out may already have been
    // overwritten, so its value counts only after true.
    static bool Read(const DataNode& n, ParticleSystem::MinMax& out, BindContext& ctx) {
        // A single number such as 2 gives min = max = 2, for which Draw returns 2 without using up
        // a random number.
        if (n.IsNumber()) {
            out.min = out.max = static_cast<float>(n.AsDouble());
        } else if (n.IsArray() && n.Size() == 2 && n[0].IsNumber() && n[1].IsNumber()) {
            out.min = static_cast<float>(n[0].AsDouble());
            out.max = static_cast<float>(n[1].AsDouble());
        } else {
            return ctx.Error(std::string("expected a number or [min, max], found ") + n.Excerpt()), false;
        }
        // Tested after narrowing to float, so that a double too large for a float is refused as
        // well.
        if (!std::isfinite(out.min) || !std::isfinite(out.max))
            return ctx.Error("expected finite numbers"), false;
        // A reversed pair is accepted: [4, 2] is read as 2 to 4.
        if (out.min > out.max) std::swap(out.min, out.max);
        return true;
    }
    // Writes both ends even when they are equal: 2 comes back as a pair of 2s, which Read accepts.
    static std::string Write(const ParticleSystem::MinMax& v) {
        return JsonNumberList({v.min, v.max});
    }
};

void RegisterAnimComponents(ComponentRegistry& registry) {
    // The sorting and mask fields are inherited, yet each component lists them again for itself.
    registry.Add<SkeletonAnimation>("SkeletonAnimation")
        .Field(FIELD(SkeletonAnimation, skeleton))
        .Field(FIELD(SkeletonAnimation, initialSkin))
        .Field(FIELD(SkeletonAnimation, initialAnimation))
        .Field(FIELD(SkeletonAnimation, loop))
        .Field(FIELD(SkeletonAnimation, timeScale))
        .Field(FIELD(SkeletonAnimation, color))
        .Field(FIELD(SkeletonAnimation, sortingLayerName))
        .Field(FIELD(SkeletonAnimation, sortingOrder))
        .Field(FIELD(SkeletonAnimation, maskInteraction));

    // These numbers have to match the enumerators' order in ParticleSystem, where LOCAL is 0 and
    // WORLD is 1.
    registry.Enum<ParticleSystem::SimulationSpace>("ParticleSystem.SimulationSpace",
                                                   {{"LOCAL", 0}, {"WORLD", 1}});
    // maxParticles is bounded because storage is sized from it up front. A method pointer carries
    // no default arguments, so a call to Stop by name has to get its clear value from the
    // registry's side.
    registry.Add<ParticleSystem>("ParticleSystem")
        .Field(FIELD(ParticleSystem, playOnAwake))
        .Field(FIELD(ParticleSystem, emissionEnabled))
        .Field(FIELD(ParticleSystem, rateOverTime))
        .Field(FIELD(ParticleSystem, maxParticles), 0, ParticleSystem::kMaxParticlesLimit)
        .Field(FIELD(ParticleSystem, startLifetime))
        .Field(FIELD(ParticleSystem, startSpeed))
        .Field(FIELD(ParticleSystem, startSize))
        .Field(FIELD(ParticleSystem, startRotation))
        .Field(FIELD(ParticleSystem, angularVelocity))
        .Field(FIELD(ParticleSystem, direction))
        .Field(FIELD(ParticleSystem, spread))
        .Field(FIELD(ParticleSystem, shapeSize))
        .Field(FIELD(ParticleSystem, gravity))
        .Field(FIELD(ParticleSystem, endSize))
        .Field(FIELD(ParticleSystem, startColor))
        .Field(FIELD(ParticleSystem, endColor))
        .Field(FIELD(ParticleSystem, sprite))
        .Field(FIELD(ParticleSystem, simulationSpace))
        .Field(FIELD(ParticleSystem, additive))
        .Field(FIELD(ParticleSystem, seed))
        .Field(FIELD(ParticleSystem, killOnTriggerEnter))
        .Field(FIELD(ParticleSystem, triggerColliders))
        .Field(FIELD(ParticleSystem, sortingLayerName))
        .Field(FIELD(ParticleSystem, sortingOrder))
        .Field(FIELD(ParticleSystem, maskInteraction))
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Restart", &ParticleSystem::Restart)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
