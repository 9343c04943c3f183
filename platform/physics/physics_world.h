#pragma once
// The physics world: a Bullet world behind the engine's colliders and rigid
// bodies, stepped once per engine physics step. One world at a time; the
// components find it through PhysicsWorld::Current(). Colliders and bodies
// that are enabled and active when the world is made join it then; later ones
// join when they are enabled. The world takes itself out of the running
// engine's systems when it is destroyed.
//
// One step (PhysicsStep):
//   1. sync: transforms that game code moved since the last step are put
//      into Bullet (bodies teleport, static colliders move), pending
//      MovePosition / MoveRotation targets are applied. A static collider
//      is looked at only when the core lists its transform as changed
//      (ChangedTransforms: it or a parent moved, a new parent, a new layer),
//      so one that never moves costs nothing per step. A collider whose
//      parent changed finds its new rigid body here too;
//   2. one fixed Bullet step;
//   3. read back: the pose of every awake body goes into its transform;
//   4. contacts: this step's touching pairs are compared with the last
//      step's, and the enter / exit hooks are called after the step, never
//      from inside Bullet.
//
// Contact rules:
// - A pair is two colliders, at least one of them on a rigid body (static
//   colliders never meet each other), never two colliders of the same body,
//   and on layers that the matrix lets touch (Physics::IgnoreLayerCollision).
// - It is a trigger pair when either collider is a trigger, trigger-trigger
//   included (the crocodile's jaw trigger meets the animals' trigger
//   volumes); trigger pairs touch while the shapes overlap. Solid pairs touch
//   while Bullet keeps a contact point for them (surfaces closer than about
//   0.02). Kinematic-static and kinematic-kinematic solid pairs report too.
// - Trigger pairs call OnTriggerEnter / OnTriggerExit(other collider), solid
//   pairs OnCollisionEnter / OnCollisionExit(Collision). Each side is told
//   about the other: every enabled component on the collider's own object
//   and, when the collider moves with a rigid body on another object (a
//   child collider), every enabled component on the body's object too.
// - Order within a step: all exits, then all enters; within each, the order
//   in which the colliders joined the world.
// - A collider that leaves the world (disabled, its object deactivated, or
//   destroyed, or its scene unloading) ends its pairs silently: neither side
//   hears an exit, and events of the step still waiting for delivery that
//   involve it are dropped. The game relies on this: an eaten animal
//   switches its trigger off while the crocodile's jaw still holds it, and
//   the jaw must keep chewing instead of hearing the animal leave. Enabled
//   again while still overlapping, it enters afresh.
// - Any other change shows as exit and enter by comparison with the last
//   step: isTrigger switched (the pair exits as the old kind and enters as the
//   new one), a layer change, a rigid body removed or added (a pair whose
//   colliders are now both static ends with an exit).
//
// Queries: see physics.h. Gravity defaults to (0, -9.81, 0).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ray.h"
#include "platform/core/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
struct PhysicsWorldImpl;

class PhysicsWorld : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running world, nullptr when none.
    static PhysicsWorld* Current();

    void PhysicsStep(float seconds) override;
    void SceneUnloading(Scene& scene) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    void SyncTransforms();

    // Queries (the Physics facade forwards here).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask, bool hitTriggers);
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, std::uint32_t layerMask,
                   bool hitTriggers);
    bool CheckCapsule(const Vector3& p0, const Vector3& p1, float radius, std::uint32_t layerMask, bool hitTriggers);
    int OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask, std::vector<Collider*>& colliders,
                      bool hitTriggers);

    /// Colliders in the world, for measuring and tests.
    int colliderCount() const;

    // Called by the components and the layer matrix.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// Shape fields or isTrigger changed.
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Mass, kinematic flag, gravity flag, drag or constraints changed.
    void BodySettingsChanged(Rigidbody& body);
    void LayerMatrixChanged();

    PhysicsWorldImpl& impl() { return *state; }

private:
    std::unique_ptr<PhysicsWorldImpl> state;
};

}  // namespace engine
