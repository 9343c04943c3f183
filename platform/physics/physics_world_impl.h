#pragma once
// Inside platform/physics only: the Bullet side of PhysicsWorld. Everything
// here lives on the main thread and belongs to the one running world.
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;
struct BodyRecord;

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// Tags in btCollisionObject::getUserIndex, telling what getUserPointer holds.
enum BulletOwnerTag : int { kColliderTag = 1, kBodyTag = 2 };

// Shapes live inside their record and are rebuilt in place, so a change of
// size never allocates.
using ShapeStorage = std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShapeX, btCapsuleShape,
                                  btCapsuleShapeZ, btStaticPlaneShape>;

struct ColliderRecord {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;  // watched while the collider is static
    const GameObject* parent = nullptr;  // at the last sync: a new one may mean a new body
    std::uint32_t id = 0;        // unique per joining, never reused by a world
    BodyRecord* body = nullptr;  // the body it moves with, nullptr when static
    int child = -1;              // index in body->solids for a solid on a body
    bool trigger = false;
    int layer = 0;
    ShapeStorage shape;
    btCollisionShape* shapePointer = nullptr;
    /// Its own Bullet object: static colliders and triggers of bodies.
    std::optional<btCollisionObject> own;
    Matrix4x4 seen;                  // world matrix at the last sync
    Vector3 scale = Vector3::one();  // lossy scale the shape was built with
    Vector3 center;                  // scaled centre offset, in the object's frame
    btTransform offset = btTransform::getIdentity();  // pose in the body's frame
    std::size_t ownerSlot = 0;  // index in PhysicsWorldImpl::colliders
    std::size_t listSlot = 0;   // index in statics or in body->triggers
    std::uint64_t movedStep = 0;  // step in which a static last moved
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    btCompoundShape compound{false};
    std::optional<btRigidBody> body;
    std::vector<ColliderRecord*> solids;    // compound child i is solids[i]
    std::vector<ColliderRecord*> triggers;  // followers, placed every step
    /// One solid at the body's origin: its shape is the body's, no compound.
    bool direct = false;
    Matrix4x4 seen;                         // world matrix after the last read-back
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    Vector3 stepVelocity;  // before the step, for Collision::relativeVelocity
    bool movedThisStep = false;
    std::size_t slot = 0;  // index in PhysicsWorldImpl::bodies
};

/// A pair touching in this step or the last one. a->id < b->id.
struct Touch {
    std::uint64_t key = 0;
    bool trigger = false;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    std::uint32_t firstPoint = 0;  // this step's points, when current
    std::uint32_t pointCount = 0;
};

/// One contact point of this step, for the pair (a, b) with a->id < b->id.
struct TouchPoint {
    std::uint64_t key = 0;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    Vector3 onA;     // on a's surface
    Vector3 onB;     // on b's surface
    Vector3 normal;  // from b towards a
    float separation = 0.0f;
};

struct ContactEvent {
    bool enter = false;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint32_t idA = 0;
    std::uint32_t idB = 0;
    Vector3 relativeVelocity;  // b's minus a's
    std::uint32_t firstContact = 0;  // a's contacts, then b's, in contactBuffer
    std::uint32_t contactCount = 0;
};

class OverlapFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    // [registration]
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(ColliderRecord& record);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void ApplyBodySettings(BodyRecord& record);
    void RefilterAll();
    void JoinOpenScenes();
    void DetachAll();

    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record, bool rebuildBody = true);
    void RebuildBody(BodyRecord& record);
    void BuildShape(ColliderRecord& record);
    BodyRecord* NearestBody(const Collider& collider) const;
    btTransform ColliderPose(const ColliderRecord& record) const;
    btTransform OffsetInBody(const ColliderRecord& record, const BodyRecord& body) const;

    // [step]
    void Step(float seconds);
    /// `stepping`: also apply move targets and note the bodies' velocities.
    void Sync(float seconds, bool stepping);
    void SyncBody(BodyRecord& record, float seconds, bool stepping);
    /// Lists the static colliders on a transform that changed.
    void FindChangedStatics(Transform& transform);
    void Resync(ColliderRecord& record);
    void ReadBack();

    // [contacts] (contact_events.cpp)
    void GatherContacts();
    void MakeEvents();
    void Deliver();
    void ForgetPairs(std::uint32_t id);
    static bool StillIn(const Ref<Collider>& collider, std::uint32_t id);

    // Bullet, in construction order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    OverlapFilter filter;
    btManifoldArray manifoldScratch;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // record->slot indexes here
    std::vector<ColliderRecord*> statics;                   // record->listSlot indexes here
    std::vector<std::unique_ptr<BodyRecord>> bodies;         // record->slot indexes here
    std::vector<ColliderRecord*> changed;  // found by Sync, handled after its loops
    std::vector<Transform*> moved;         // taken from ChangedTransforms by Sync
    std::uint32_t nextId = 1;
    std::uint64_t stepIndex = 0;
    std::uint64_t syncStep = 0;  // the step that the running Sync prepares
    float lastStep = 0.02f;

    std::vector<TouchPoint> points;
    std::vector<Touch> touching;      // this step
    std::vector<Touch> lastTouching;  // the step before
    std::vector<ContactEvent> events;
    std::vector<ContactPoint> contactBuffer;

    // Queries.
    btCollisionObject queryObject;
    std::optional<btSphereShape> querySphere;
    std::optional<btCapsuleShape> queryCapsule;
};

/// The collider behind a Bullet object; `index` picks the child of a body's compound.
ColliderRecord* ResolveCollider(const btCollisionObject* object, int index);

}  // namespace engine
