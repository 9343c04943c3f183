// One physics step of the runner's load: static trigger boxes in rows, 20
// balls falling onto a ground plane (put back up every 50 steps so that they
// keep falling) and one kinematic box moving through the trigger rows. The
// same bodies are stepped through the engine's PhysicsWorld and through a
// bare Bullet world that reads its contacts the plain way (one pass over the
// manifolds). "x_bare" is the world's time per step over the bare world's,
// measured alternately in the same run; the aim is 1.3 or less.
// "allocs_per_step" counts heap allocations (operator new and Bullet's
// allocator) during the world's steps; the aim is none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {
// The same bodies are stepped in the engine's physics world and in a plain Bullet world, and both
// times and their ratio are reported. BM_PhysicsWorldStep hands this function and its partner to
// Bullet, so that Bullet's allocations are counted too, and builds both worlds at one size. After
// a warm-up the engine world runs alone under the allocation counter, then the two take turns
// through SecondsFor. Their constructors and Step methods mirror each other, so a change to the
// load in one needs its match in the other.
void* BulletAllocate(std::size_t size) {
    CountAllocation();
    return std::malloc(size);
}
void BulletFree(void* memory) { std::free(memory); }
}  // namespace

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kBalls = 20;
constexpr int kResetEvery = 50;

// The layout both worlds share.
Vector3 TriggerAt(int i) { return {-20.0f + static_cast<float>(i % 10), 0.5f, 3.0f * static_cast<float>(i / 10)}; }
// Five columns at x 10 to 18, away from the triggers at x -20 to -11. Heights vary with the index:
// ball 11 starts at (12, 9, 4).
Vector3 BallStart(int i) {
    return {10.0f + 2.0f * static_cast<float>(i % 5), 5.0f + static_cast<float>(i % 7), 2.0f * static_cast<float>(i / 5)};
}

// The kinematic box runs along z through the trigger rows and starts again.
struct Runner {
    // Three units per row of ten triggers: 300 triggers give 90, about 1800 steps at 0.05 each.
    float length;
    float z = 0.0f;
    Vector3 Next() {
        z += 0.05f;
        if (z > length) z = 0.0f;
        // x -15 is the centre of the triggers with i % 10 == 5, so the box passes through one in
        // each row.
        return {-15.0f, 0.5f, z};
    }
};

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }

class BareWorld {
public:
    explicit BareWorld(int triggers) : runner{3.0f * static_cast<float>(triggers / 10)} {
        // Bullet then refreshes bounding boxes only for active objects, which leaves out the
        // sleeping triggers.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Bullet pairs two objects only if each one's mask holds the other's group. Triggers
        // accept just balls and the kinematic box, so they pair neither with each other nor with
        // the ground; a mask of -1 accepts every group.
        enum : int { kGround = 1, kTrigger = 2, kBall = 4, kKinematic = 8 };
        ground.setCollisionShape(&plane);
        world.addCollisionObject(&ground, kGround, kBall | kKinematic);
        triggerObjects.reserve(static_cast<std::size_t>(triggers));
        for (int i = 0; i < triggers; ++i) {
            auto& object = *triggerObjects.emplace_back(std::make_unique<btCollisionObject>());
            object.setCollisionShape(&triggerBox);
            object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet takes the bounding box when the object is added and does not refresh it while
            // the object sleeps, so shape and position have to be set before addCollisionObject.
            object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(TriggerAt(i))));
            object.forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(&object, kTrigger, kBall | kKinematic);
        }
        btVector3 inertia;
        ball.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBalls; ++i) {
            balls.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, &ball, inertia));
            balls.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(BallStart(i))));
            world.addRigidBody(balls.back().get(), kBall, -1);
        }
        kinematic = std::make_unique<btRigidBody>(0.0f, nullptr, &runnerBox);
        // A mass of 0 marks the body static. This replaces that flag, and comes before
        // addRigidBody because static bodies are put to sleep there.
        kinematic->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet skips a pair when both objects are inactive; as the triggers sleep, this box has
        // to stay awake to meet them.
        kinematic->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(kinematic.get(), kKinematic, -1);
    }
    // The bodies are declared after the world and so die before it. Removing them here keeps the
    // world from holding pointers to destroyed objects.
    ~BareWorld() {
        world.removeRigidBody(kinematic.get());
        for (auto& body : balls) world.removeRigidBody(body.get());
        for (auto& object : triggerObjects) world.removeCollisionObject(object.get());
        world.removeCollisionObject(&ground);
    }

    void Step() {
        // 50 steps of 0.02 s are one second, in which a ball falls about 5 units. The velocity is
        // cleared so that the fall starts from rest, and activate wakes a ball that has gone to
        // sleep.
        if (++steps % kResetEvery == 0)
            for (int i = 0; i < kBalls; ++i) {
                btRigidBody& body = *balls[static_cast<std::size_t>(i)];
                body.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(BallStart(i))));
                body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
                body.activate(true);
            }
        kinematic->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(runner.Next())));
        // With 0 as the substep limit Bullet takes one step of exactly the given length and
        // carries no time over to the next call.
        world.stepSimulation(kStep, 0, kStep);
        int touching = 0;
        // A manifold can exist for a pair that is only close, so a point has to have a negative
        // distance to count; the break counts a manifold once, however many points it has.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() < 0.0f) {
                    ++touching;
                    break;
                }
        }
        benchmark::DoNotOptimize(touching);
    }

private:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Receives the addresses of the four members above, so it has to be declared after them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape plane{btVector3(0.0f, 1.0f, 0.0f), 0.0f};
    btBoxShape triggerBox{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ball{0.5f};
    // btBoxShape takes half extents, so this is the 1 x 1 x 2 box that EngineWorld gives in full
    // size.
    btBoxShape runnerBox{btVector3(0.5f, 0.5f, 1.0f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btCollisionObject>> triggerObjects;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::unique_ptr<btRigidBody> kinematic;
    Runner runner;
    int steps = 0;
};

class EngineWorld {
public:
    explicit EngineWorld(int triggers) : runner{3.0f * static_cast<float>(triggers / 10)} {
        using engine::GameObject;
        GameObject::Create("Ground")->AddComponent<engine::PlaneCollider>();
        for (int i = 0; i < triggers; ++i) {
            GameObject* trigger = GameObject::Create("Trigger");
            trigger->transform().SetPosition(TriggerAt(i));
            trigger->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        }
        for (int i = 0; i < kBalls; ++i) {
            GameObject* ball = GameObject::Create("Ball");
            ball->transform().SetPosition(BallStart(i));
            ball->AddComponent<engine::SphereCollider>();
            balls.push_back(ball->AddComponent<engine::Rigidbody>());
        }
        GameObject* box = GameObject::Create("Runner");
        box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 2.0f));
        kinematic = box->AddComponent<engine::Rigidbody>();
        kinematic->SetIsKinematic(true);
    }

    void Step() {
        if (++steps % kResetEvery == 0)
            for (int i = 0; i < kBalls; ++i) {
                engine::Rigidbody& body = *balls[static_cast<std::size_t>(i)];
                body.transform().SetPosition(BallStart(i));
                body.SetVelocity(Vector3());
            }
        kinematic->MovePosition(runner.Next());
        world.PhysicsStep(kStep);
    }

private:
    // Declared first, so that the engine exists before the constructor creates objects and is
    // destroyed last.
    engine::Engine running;
    engine::PhysicsWorld world;
    std::vector<engine::Rigidbody*> balls;
    engine::Rigidbody* kinematic = nullptr;
    Runner runner;
    int steps = 0;
};

template <class World>
double SecondsFor(World& world, int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    const int triggers = static_cast<int>(state.range(0));
    // Set before either world is built, so that a block is returned through the same pair of
    // functions that supplied it.
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    {  // both worlds go before the next run makes new ones
        EngineWorld world(triggers);
        BareWorld bare(triggers);
        SecondsFor(world, 200);  // warm up: pools and pair caches reach their size
        SecondsFor(bare, 200);
        // The bare world is not stepped between the two readings, so the growth belongs to the
        // engine world.
        const std::size_t before = AllocationCount();
        for (auto _ : state) world.Step();
        const std::size_t made = AllocationCount() - before;
        state.counters["allocs_per_step"] =
            benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));

        double worldSeconds = 0.0;
        double bareSeconds = 0.0;
        // Taking turns spreads a drift in machine speed over both worlds, and 500 steps hold
        // exactly ten ball resets in each turn. Ten turns make the 5000 steps divided by below.
        // This runs after the timed loop, so it does not enter the time that the benchmark library
        // reports.
        for (int round = 0; round < 10; ++round) {
            worldSeconds += SecondsFor(world, 500);
            bareSeconds += SecondsFor(bare, 500);
        }
        state.counters["bare_us"] = benchmark::Counter(bareSeconds / 5000.0 * 1e6);
        state.counters["world_us"] = benchmark::Counter(worldSeconds / 5000.0 * 1e6);
        state.counters["x_bare"] = benchmark::Counter(worldSeconds / bareSeconds);
    }
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
