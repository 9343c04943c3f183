/*
 * Emits, moves and ages CPU particles, and registers the effect's settings by name. Simulate
 * drives it: it ages and moves the particles in `live`, then walks the cycle in pieces through
 * EmitInCycle, which turns rate and bursts into Emit calls. Play and Stop reset playTime and
 * rateCarry together, so a restart inherits no fraction from an earlier run. The system's own
 * float settings go through Finite where they are used, so a NaN or infinity becomes a plain
 * value.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

// The constant exists for its initialiser: running the lambda performs the registrations. A field
// added to the class needs a line here too, or the registry does not know it.
const bool registered = [] {
    RegisterEnum<ParticleSimulationSpace>({{"Local", 0}, {"World", 1}});
    RegisterEnum<ParticleShape>({{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}});
    RegisterType<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    RegisterType<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
        .Field("endAlphaMultiplier", &ParticleSystem::endAlphaMultiplier)
        .Field("material", &ParticleSystem::material);
    return true;
}();

constexpr float kGravity = 9.81f;
// A cycle is never shorter, so a long frame loops a bounded number of times.
constexpr float kShortestCycle = 0.05f;

// NaN compares false with everything, so a later min or max cannot be relied on to remove it.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// Starts the search at the children, not at this object, so this system is not visited twice.
template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    action(*this);
    if (!withChildren) return;
    std::vector<ParticleSystem*> below;
    for (auto& child : gameObject().children()) child->GetComponentsInChildren(below);
    for (ParticleSystem* system : below) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // Decided per system: a stopped child starts even when its parent is already playing.
        if (system.playing) return;
        system.playing = true;
        system.playTime = 0.0f;
        system.rateCarry = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        system.playing = false;
        system.playTime = 0.0f;
        system.rateCarry = 0.0f;
        // Without the clear, particles that are out go on ageing, as Simulate moves them whether
        // or not the system plays.
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) system.live.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.live.clear(); });
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
    // Passes false so that a child's own playOnAwake decides whether it starts.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Remove(this);
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

// Must stay above zero: with a length of 0 the loop in Simulate would take steps of 0 and never
// finish.
float ParticleSystem::cycleLength() const { return Mathf::Max(Finite(duration, 5.0f), kShortestCycle); }

int ParticleSystem::capacity() const { return Mathf::Clamp(maxParticles, 0, kParticleLimit); }

// What does not fit is dropped, not queued: with 995 particles out, a capacity of 1000 and a count
// of 30, 5 are emitted.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < capacity(); ++i) EmitOne();
}

// Does not check the capacity; Emit does. Each particle takes one call to Random, and another
// would shift all later choices of a seeded run.
void ParticleSystem::EmitOne() {
    Vector3 position;
    Vector3 direction;
    const float radius = Mathf::Abs(Finite(shapeRadius, 0.0f));
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            Vector3 inside = Random::insideUnitSphere();
            // Folds the lower half of the ball over, so no second random point is needed.
            if (shape == ParticleShape::Hemisphere) inside.z = Mathf::Abs(inside.z);
            position = inside * radius;
            direction = inside.normalized();
            if (direction == Vector3::zero()) direction = Vector3::forward();
            break;
        }
        // Also takes values outside the enum.
        default: {
            const Vector2 onDisc = Random::insideUnitCircle();
            // Stays below 90 degrees, where the tangent has no bound. The tilt grows with the
            // distance from the axis: for 25 degrees the spread is about 0.466, so the rim leans
            // 25 degrees and a point halfway out about 13.
            const float spread = std::tan(Mathf::Clamp(Finite(shapeAngle, 0.0f), 0.0f, 89.0f) * Mathf::Deg2Rad);
            position = Vector3(onDisc.x * radius, onDisc.y * radius, 0.0f);
            direction = Vector3(onDisc.x * spread, onDisc.y * spread, 1.0f).normalized();
            break;
        }
    }
    Particle particle;
    particle.velocity = direction * Finite(startSpeed, 0.0f);
    particle.position = position;
    // Converted once, at birth, so later movement of the object leaves the particle where it is.
    if (simulationSpace == ParticleSimulationSpace::World) {
        particle.position = transform().TransformPoint(position);
        particle.velocity = transform().TransformDirection(particle.velocity);
    }
    particle.startColor = startColor;
    particle.color = startColor;
    particle.startSize = Mathf::Max(Finite(startSize, 0.0f), 0.0f);
    particle.size = particle.startSize;
    particle.lifetime = Mathf::Max(Finite(startLifetime, 0.0f), 0.0f);
    live.push_back(particle);
}

// The range is half-open so that a burst on a boundary fires once: with steps [0, 0.5) and [0.5,
// 1), a burst at 0.5 belongs to the second.
void ParticleSystem::EmitInCycle(float from, float to) {
    const float rate = Finite(rateOverTime, 0.0f);
    if (rate > 0.0f) {
        // At 10 per second and steps of 1/60 s, each step adds about 0.167 and the sixth emits one
        // particle.
        rateCarry += rate * (to - from);
        // The slack keeps float rounding from losing the last particle of a cycle.
        const float whole = std::floor(rateCarry + 1e-4f);
        // The slack can leave this slightly below zero; the next step makes up for it.
        rateCarry -= whole;
        // Limited before the cast, because converting a float beyond the range of int is
        // undefined.
        Emit(static_cast<int>(Mathf::Min(whole, static_cast<float>(kParticleLimit))));
    }
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to && burst.count > 0) Emit(burst.count);
}

void ParticleSystem::Simulate(float deltaTime) {
    // Negated so that NaN is turned away along with zero and negative steps.
    if (!(deltaTime > 0.0f)) return;

    Vector3 gravity = Vector3::down() * (kGravity * Finite(gravityModifier, 0.0f) * deltaTime);
    // Local velocities are in the object's axes, so the downward pull is turned into them and
    // still points down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    const float endSize = Finite(endSizeMultiplier, 1.0f);
    const float endAlpha = Finite(endAlphaMultiplier, 1.0f);
    for (std::size_t i = 0; i < live.size();) {
        Particle& p = live[i];
        p.age += deltaTime;
        // Tested before the division by lifetime below, so a lifetime of 0 ends here.
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, since the moved one has not been
            // aged yet. The list therefore does not keep emission order.
            p = live.back();
            live.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * deltaTime;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * Mathf::LerpUnclamped(1.0f, endSize, t);
        p.color = p.startColor;
        p.color.a *= Mathf::LerpUnclamped(1.0f, endAlpha, t);
        ++i;
    }

    const float cycle = cycleLength();
    float remaining = deltaTime;
    // Runs after the movement, so new particles stay at their emission point until the next step.
    // With a looping cycle of 5, playTime 4.9 and deltaTime 0.3, it emits for [4.9, 5), then for
    // [0, 0.2).
    while (playing && remaining > 0.0f && (looping || playTime < cycle)) {
        const float step = Mathf::Min(remaining, cycle - playTime);
        EmitInCycle(playTime, playTime + step);
        playTime += step;
        remaining -= step;
        if (playTime >= cycle) playTime = looping ? 0.0f : cycle;
    }
    if (playing && !looping && playTime >= cycle && live.empty()) playing = false;
}

// Only the centre goes through the matrix; the size is passed on unscaled.
void ParticleSystem::WriteVertices(std::vector<ParticleVertex>& out) const {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    for (const Particle& p : live)
        out.push_back({local ? toWorld.MultiplyPoint3x4(p.position) : p.position, p.size, p.color});
}

}  // namespace engine
