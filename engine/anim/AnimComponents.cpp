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
    static bool Read(const DataNode& n, ParticleSystem::MinMax& out, BindContext& ctx) {
        if (n.IsNumber()) {
            out.min = out.max = static_cast<float>(n.AsDouble());
        } else if (n.IsArray() && n.Size() == 2 && n[0].IsNumber() && n[1].IsNumber()) {
            out.min = static_cast<float>(n[0].AsDouble());
            out.max = static_cast<float>(n[1].AsDouble());
        } else {
            return ctx.Error(std::string("expected a number or [min, max], found ") + n.Excerpt()), false;
        }
        if (!std::isfinite(out.min) || !std::isfinite(out.max))
            return ctx.Error("expected finite numbers"), false;
        if (out.min > out.max) std::swap(out.min, out.max);
        return true;
    }
    static std::string Write(const ParticleSystem::MinMax& v) {
        return JsonNumberList({v.min, v.max});
    }
};

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Add<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeleton", &SkeletonAnimation::skeleton)
        .Field("initialSkin", &SkeletonAnimation::initialSkin)
        .Field("initialAnimation", &SkeletonAnimation::initialAnimation)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("color", &SkeletonAnimation::color)
        .Field("sortingLayerName", &SkeletonAnimation::sortingLayerName)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder)
        .Field("maskInteraction", &SkeletonAnimation::maskInteraction);

    registry.Enum<ParticleSystem::SimulationSpace>("ParticleSystem.SimulationSpace",
                                                   {{"LOCAL", 0}, {"WORLD", 1}});
    registry.Add<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, ParticleSystem::kMaxParticlesLimit)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("shapeSize", &ParticleSystem::shapeSize)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("additive", &ParticleSystem::additive)
        .Field("seed", &ParticleSystem::seed)
        .Field("killOnTriggerEnter", &ParticleSystem::killOnTriggerEnter)
        .Field("triggerColliders", &ParticleSystem::triggerColliders)
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("maskInteraction", &ParticleSystem::maskInteraction)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Restart", &ParticleSystem::Restart)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
