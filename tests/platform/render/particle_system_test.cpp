/*
 * Drives particle systems through engine frames of 1/30 s and checks their counts, states and
 * positions. MakeSystem builds a system that is idle, a test sets its fields and calls Play or
 * Emit, and Step moves time on, so an expected count is frames / 30 times the rate, plus bursts.
 * The tests read the system directly, except the last, which reads the vertices that reached the
 * backend.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::ParticleBurst;
using engine::ParticleSystem;

class ParticleTest : public RenderTest {
protected:
    /// A system that does not start by itself, on an active object.
    ParticleSystem* MakeSystem(const std::string& name, const Vector3& position = {0, 0, 5},
                               engine::Transform* parent = nullptr) {
        GameObject* object = Make(name, position, parent);
        // The object is inactive while the component is added, so playOnAwake is already false
        // when activation wakes the system. On an active object it could start before the flag was
        // cleared.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        object->SetActive(true);
        return system;
    }

    std::vector<Vector3> Positions(const ParticleSystem& system) {
        std::vector<Vector3> out;
        for (const engine::Particle& p : system.particles()) out.push_back(p.position);
        return out;
    }

    /// Runs a fresh, seeded sphere emitter for 20 frames.
    std::vector<Vector3> SeededRun(int seed) {
        engine::Random::InitState(seed);
        ParticleSystem* system = MakeSystem("Run");
        system->shape = engine::ParticleShape::Sphere;
        system->simulationSpace = engine::ParticleSimulationSpace::World;
        system->gravityModifier = 1.0f;
        system->rateOverTime = 30.0f;
        system->bursts = {{0.0f, 4}};
        system->Play();
        Step(20);
        std::vector<Vector3> positions = Positions(*system);
        // The positions were copied first, since the system goes with its object. Left behind, it
        // would keep emitting and could take random numbers meant for the next run.
        engine::Object::Destroy(&system->gameObject());
        Step();
        return positions;
    }
};

TEST_F(ParticleTest, ASeedRepeatsTheSameParticles) {
    const std::vector<Vector3> first = SeededRun(5);
    const std::vector<Vector3> again = SeededRun(5);
    const std::vector<Vector3> other = SeededRun(6);
    ASSERT_EQ(first.size(), 4u + 20u);  // the burst and 30 per second for 2/3 s
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x) << i;
        EXPECT_EQ(first[i].y, again[i].y) << i;
        EXPECT_EQ(first[i].z, again[i].z) << i;
    }
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other[0].x, first[0].x);
}

TEST_F(ParticleTest, EmissionCountsFollowRateBurstsDurationAndLooping) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        int frames;
        int expected;
        bool playingAfter;
    };
    // Frames / 30 gives seconds. Bursts at their times: 25 frames reach 0.83 s, so those at 0 and
    // 0.5 s fire (3 + 2 = 5) and the one at 0.9 s does not. Each loop: 45 frames are three loops
    // of 0.5 s, so 3 x 2 = 6. One-shot: 10 per second for 1 s gives 10, and it still plays after 2
    // s because its particles are alive. The cap cuts the burst of 50 to 40.
    const Case cases[] = {
        {"rate only", 15, {}, 5, true, 30, 15, true},
        {"bursts at their times", 0, {{0, 3}, {0.5f, 2}, {0.9f, 1}}, 1, false, 25, 5, true},
        {"burst again each loop", 0, {{0.1f, 2}}, 0.5f, true, 45, 6, true},
        {"one-shot stops emitting", 10, {}, 1, false, 60, 10, true},
        {"max particles caps", 300, {{0, 50}}, 5, true, 30, 40, true},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = MakeSystem(c.name);
        system->rateOverTime = c.rate;
        system->bursts = c.bursts;
        system->duration = c.duration;
        system->looping = c.looping;
        // Far longer than the longest case, 2 s, so no particle dies and the count equals the
        // number emitted.
        system->startLifetime = 100.0f;
        system->maxParticles = 40;
        system->Play();
        Step(c.frames);
        EXPECT_EQ(system->particleCount(), c.expected) << c.name;
        EXPECT_EQ(system->isPlaying(), c.playingAfter) << c.name;
        engine::Object::Destroy(&system->gameObject());
        Step();
    }
}

TEST_F(ParticleTest, StopEndsEmissionClearEmptiesAndAOneShotStopsWhenItsLastParticleDies) {
    ParticleSystem* system = MakeSystem("Splash");
    system->rateOverTime = 30.0f;
    system->startLifetime = 0.5f;
    system->Play();
    Step(10);
    const int out = system->particleCount();
    EXPECT_GT(out, 5);

    system->Stop();
    // Stop ends playing at once, even with particles out. A one-shot that runs out by itself keeps
    // isPlaying true until its last particle dies, as checked at the end.
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive()) << "particles already out live on";
    Step(3);
    EXPECT_LE(system->particleCount(), out) << "no new particles after Stop";
    EXPECT_GT(system->particleCount(), 0);
    // With the 3 frames above this makes 18, or 0.6 s, past the 0.5 s lifetime of even the last
    // particle emitted.
    Step(15);
    EXPECT_EQ(system->particleCount(), 0) << "they age out";
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    Step(5);
    EXPECT_GT(system->particleCount(), 0);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()) << "Clear does not stop";
    Step(2);
    EXPECT_GT(system->particleCount(), 0);
    system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);

    // One-shot: 0.5 s of emission, particles of 0.5 s: done after 1 s.
    system->looping = false;
    system->duration = 0.5f;
    system->Play();
    // 20 frames are 0.67 s: emission ended at 0.5 s but late particles are still out. Another 20
    // reach 1.33 s, after the last has died.
    Step(20);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    Step(20);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleTest, StartColourAppliesToNewParticlesAndAlphaFadesOverTheLifetime) {
    ParticleSystem* system = MakeSystem("Coloured");
    system->rateOverTime = 0.0f;
    system->startLifetime = 1.0f;
    system->endAlphaMultiplier = 0.0f;
    system->endSizeMultiplier = 2.0f;
    system->startColor = engine::Color::red();
    system->Emit(1);
    // Colour is taken at emission, so this change leaves the first particle red.
    system->startColor = engine::Color::blue();
    system->Emit(1);
    Step(15);  // half the lifetime
    ASSERT_EQ(system->particleCount(), 2);
    EXPECT_EQ(system->particles()[0].color.r, 1.0f);
    EXPECT_EQ(system->particles()[1].color.b, 1.0f);
    // Halfway through life, alpha is halfway from 1 to 0 and size halfway from 1 to 2.
    EXPECT_NEAR(system->particles()[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(system->particles()[0].size, 1.5f, 1e-4f);
}

TEST_F(ParticleTest, PlayReachesChildSystemsAndDeactivationStopsAndClears) {
    ParticleSystem* parent = MakeSystem("Finish");
    ParticleSystem* child = MakeSystem("Sparks", {0, 0, 0}, &parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false keeps the stop to this system, whereas Play above reached the child too.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    Step(5);
    EXPECT_GT(child->particleCount(), 0);

    parent->gameObject().SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
    // Only the child gets the flag, so reactivating the parent object restarts the child and
    // leaves the parent system stopped.
    child->playOnAwake = true;
    parent->gameObject().SetActive(true);
    EXPECT_TRUE(child->isPlaying()) << "playOnAwake plays again when enabled";
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectAndAreDrawnInWorldSpace) {
    Make("Camera")->AddComponent<engine::Camera>();
    ParticleSystem* local = MakeSystem("Local", {0, 0, 10});
    ParticleSystem* world = MakeSystem("World", {0, 0, 10});
    world->simulationSpace = engine::ParticleSimulationSpace::World;
    for (ParticleSystem* system : {local, world}) {
        // No speed and no radius put the particle exactly at the object's position. Emit must come
        // before the move, or both systems would show (3, 0, 10).
        system->startSpeed = 0.0f;
        system->shapeRadius = 0.0f;
        system->Emit(1);
        system->gameObject().transform().SetPosition({3, 0, 10});
    }
    Step();
    ASSERT_EQ(backend.views.size(), 1u);
    ASSERT_EQ(backend.views[0].particles.size(), 2u);
    EXPECT_EQ(backend.views[0].particles[0].position, Vector3(3, 0, 10)) << "local: moved with the object";
    EXPECT_EQ(backend.views[0].particles[1].position, Vector3(0, 0, 10)) << "world: stayed where emitted";
}

}  // namespace
}  // namespace rendertest
