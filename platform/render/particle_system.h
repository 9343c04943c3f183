#pragma once
// A small CPU particle effect: emits particles from a shape at a rate and in
// bursts, moves them with their start velocity and gravity, and ages them
// out. The render system advances every enabled system at the animate step
// and draws its particles as camera-facing quads (see render_frame.h).
//
// Determinism: every random choice (emission point and direction) comes from
// the engine's shared Random, in emission order, so a seeded run repeats.
//
// Cycle: Play starts a cycle of `duration` seconds; rate emission and bursts
// (burst times in [0, duration)) happen inside it; a looping system starts
// the next cycle at once, a one-shot one stops emitting and stops playing
// when its last particle is gone. Stop ends emission at once; particles that
// are out live on unless the stop clears them. Deactivating the object stops
// and clears the system; with playOnAwake it plays again when enabled.
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/render/material.h"
#include "platform/render/render_frame.h"

namespace engine {

enum class ParticleSimulationSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were emitted
};

enum class ParticleShape {
    Sphere,      // from inside a ball of shapeRadius, outwards
    Hemisphere,  // the half of the ball towards +z
    Cone,        // from a disc of shapeRadius, along +z, opening by shapeAngle
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, in the simulation space
    Color startColor;
    float startSize = 1.0f;
    Color color;  // as of the last step
    float size = 1.0f;  // as of the last step
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    /// Upper bound on maxParticles, whatever a data file says.
    static constexpr int kParticleLimit = 10000;

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    /// Colour of particles emitted from now on.
    Color startColor = Color::white();
    /// Times the world's gravity (9.81 units/s² downwards).
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape, in the object's local space.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    // Over the lifetime, linear from 1 at birth to these at death.
    float endSizeMultiplier = 1.0f;
    float endAlphaMultiplier = 1.0f;
    /// nullptr: the default particle material.
    Ref<Material> material;

    /// Starts a cycle (nothing if playing already); with children, the
    /// systems on active objects below do the same.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every particle; playing goes on.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return playing && (looping || playTime < cycleLength()); }
    /// Playing, or particles still out.
    bool IsAlive() const { return playing || !live.empty(); }
    /// Seconds into the current cycle.
    float time() const { return playTime; }
    int particleCount() const { return static_cast<int>(live.size()); }
    const std::vector<Particle>& particles() const { return live; }

    /// Advances by `deltaTime` scaled seconds: ages, moves and emits.
    /// Called by the render system at the animate step.
    void Simulate(float deltaTime);
    /// Appends the particles as world-space quads.
    void WriteVertices(std::vector<ParticleVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachSystem(bool withChildren, Action action);
    float cycleLength() const;
    int capacity() const;
    /// Rate emission and bursts for the part [from, to) of the cycle.
    void EmitInCycle(float from, float to);
    void EmitOne();

    bool playing = false;
    float playTime = 0.0f;
    float rateCarry = 0.0f;  // fraction of a particle owed by the rate
    std::vector<Particle> live;
};

}  // namespace engine
