/*
 * Keeps a Bullet world in step with the scene's colliders and bodies. Each collider has a record
 * with its shape and is either a solid child of a body, a trigger that follows a body, or a static
 * object; Attach picks the role and Detach undoes it. A step copies scene changes into Bullet,
 * simulates, writes poses back to the transforms and then delivers contact events. Bullet objects
 * point back to their records, so a record must leave Bullet before it is freed.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/core/changed_transforms.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// Contents
//   [world]         the FrameSystem and its forwards
//   [bullet hooks]  broadphase filter, near callback, compound child filter
//   [registration]  colliders and bodies joining and leaving
//   [step]          sync, Bullet step, read-back

namespace {
PhysicsWorld* current = nullptr;
PhysicsWorldImpl* running = nullptr;  // the current world's insides, for the Bullet hooks

// Compares bit for bit, with no tolerance. This works because ReadBack stores the matrix it caused
// in `seen`, so a difference means someone else moved the transform.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Offsets drift by float noise as a body moves; below this they count as unchanged.
constexpr float kOffsetSlack = 1e-5f;

bool SameOffset(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kOffsetSlack * kOffsetSlack) return false;
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    const btScalar dot = std::fabs(a.getRotation().dot(b.getRotation()));
    return dot > 1.0f - kOffsetSlack;
}

// A lone solid at the body's origin needs no compound around it.
bool WantsDirectShape(const BodyRecord& record) {
    return record.solids.size() == 1 && SameOffset(record.solids.front()->offset, btTransform::getIdentity());
}

// Leaves the scale out, as Bullet poses have none; BuildShape puts it into the shape's size.
btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.rotation()), ToBullet(transform.position()));
}

// Layers outside 0..31 are treated as layer 0, which keeps the shifts below defined.
int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

bool LayersTouch(int a, int b) { return (Physics::CollisionMask(LayerIndex(a)) & (1u << LayerIndex(b))) != 0; }

// Null for a static collider. The object must carry one of the two tags, since anything not tagged
// as a body is read as a collider record.
BodyRecord* BodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(object->getUserPointer());
    return static_cast<ColliderRecord*>(object->getUserPointer())->body;
}

// Layers a Bullet object stands for: one for a collider, all of its solids for a body.
std::uint32_t LayerBits(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderTag)
        return 1u << LayerIndex(static_cast<ColliderRecord*>(object->getUserPointer())->layer);
    std::uint32_t bits = 0;
    for (const ColliderRecord* solid : static_cast<BodyRecord*>(object->getUserPointer())->solids)
        bits |= 1u << LayerIndex(solid->layer);
    return bits;
}

// Joins the masks of all the layers given, so a body with solids on layers 1 and 4 touches
// whatever either of them touches.
std::uint32_t TouchedLayers(std::uint32_t layerBits) {
    std::uint32_t touched = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (layerBits & (1u << layer)) touched |= Physics::CollisionMask(layer);
    return touched;
}

bool IsTriggerObject(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderTag && static_cast<ColliderRecord*>(object->getUserPointer())->trigger;
}

// Resync stamps a static collider it has moved with the number of the step the move counts for.
bool MovedThisStep(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderTag &&
           static_cast<ColliderRecord*>(object->getUserPointer())->movedStep == running->stepIndex;
}

// Bullet's default near callback, except that trigger pairs are judged afresh
// every step (old points cleared, sleeping bodies included) so that leaving
// shows at once, and a static collider moved by game code wakes what it meets.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!IsTriggerObject(object0) && !IsTriggerObject(object1)) {
        // The other object may be asleep, and without waking it a resting body would ignore the
        // floor being moved away or into it.
        if (MovedThisStep(object0)) object1->activate();
        if (MovedThisStep(object1)) object0->activate();
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    btCollisionObjectWrapper wrap0(nullptr, object0->getCollisionShape(), object0, object0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, object1->getCollisionShape(), object1, object1->getWorldTransform(), -1, -1);
    // The algorithm is made on the first meeting and stays with the pair, so later steps reuse it
    // and its manifolds.
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldArray& manifolds = running->manifoldScratch;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    // Emptied before the shapes are tested again. If they have parted no point is added,
    // GatherContacts skips the empty manifold, and the pair ends in this step.
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    btManifoldResult result(&wrap0, &wrap1);
    pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
}

// Children of a body's compound carry their own layers.
bool ChildShapesTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    auto* a = static_cast<const ColliderRecord*>(shape0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(shape1->getUserPointer());
    // A shape without a record has no layer to judge here and is let through; this covers a whole
    // compound and the probe shapes of the queries.
    return !a || !b || LayersTouch(a->layer, b->layer);
}

}  // namespace

// --- [world] -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    assert(!current && "one physics world at a time");
    state = std::make_unique<PhysicsWorldImpl>();
    current = this;
    running = state.get();
    gCompoundChildShapePairCallback = ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesTouch;
    // Runs last, when the world can be found through Current and the hooks are in place. Objects
    // enabled before the world existed join here.
    state->JoinOpenScenes();
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* engine = Engine::Current()) engine->RemoveSystem(this);
    // Needs the Bullet bodies alive to read their velocities, so it comes before the state is
    // destroyed.
    state->DetachAll();
    // These two hooks are globals of Bullet rather than part of a world, so they have to be taken
    // back by hand.
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    state.reset();
    running = nullptr;
    current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::PhysicsStep(float seconds) { state->Step(seconds); }

// Both lists are gathered before anything is removed, because removal reorders the record vectors.
// Colliders leave before bodies; otherwise RemoveBody would attach them again as static just
// before they go.
void PhysicsWorld::SceneUnloading(Scene& scene) {
    std::vector<Collider*> leaving;
    for (auto& record : state->colliders)
        if (record->object->scene() == &scene) leaving.push_back(record->collider);
    for (Collider* collider : leaving) state->RemoveCollider(*collider);
    std::vector<Rigidbody*> bodies;
    for (auto& record : state->bodies)
        if (record->object->scene() == &scene) bodies.push_back(record->rigidbody);
    for (Rigidbody* body : bodies) state->RemoveBody(*body);
}

Vector3 PhysicsWorld::gravity() const { return FromBullet(state->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& value) {
    // Bullet hands the new gravity to awake bodies only.
    for (auto& body : state->bodies) body->body->activate();
    // Bullet skips bodies flagged BT_DISABLE_WORLD_GRAVITY, so bodies without gravity and
    // kinematic ones are not affected.
    state->world.setGravity(ToBullet(value));
}

// With stepping off, pending move targets stay queued for the next step and the stored step
// velocities are not touched.
void PhysicsWorld::SyncTransforms() { state->Sync(state->lastStep, false); }

int PhysicsWorld::colliderCount() const { return static_cast<int>(state->colliders.size()); }

void PhysicsWorld::AddCollider(Collider& collider) { state->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { state->RemoveCollider(collider); }

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (ColliderRecord* record = collider.record) state->RebuildCollider(*record);
}

void PhysicsWorld::AddBody(Rigidbody& body) { state->AddBody(body); }
void PhysicsWorld::RemoveBody(Rigidbody& body) { state->RemoveBody(body); }

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (BodyRecord* record = body.record) state->ApplyBodySettings(*record);
}

void PhysicsWorld::LayerMatrixChanged() { state->RefilterAll(); }

// --- [bullet hooks] ----------------------------------------------------------

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const BodyRecord* body0 = BodyOf(object0);
    const BodyRecord* body1 = BodyOf(object1);
    // Static colliders have a null body, so two of them never pair up, not even when one is a
    // trigger.
    if (body0 == body1) return false;  // static-static, or two parts of one body
    // A coarse test on all layers of each side; ChildShapesTouch later judges the single children.
    // One direction is enough because the layer matrix is symmetric.
    return (TouchedLayers(LayerBits(object0)) & LayerBits(object1)) != 0;
}

// Maps a Bullet object and child index to a collider. The index counts into the compound, whose
// children stand in the same order as `solids`. A direct body has a single solid and needs no
// index; a body without solids gives nullptr.
ColliderRecord* ResolveCollider(const btCollisionObject* object, int index) {
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (body->direct) return body->solids.front();
    if (index < 0 || index >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<std::size_t>(index)];
}

// --- [registration] ----------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl() {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders sleep and are only moved by Sync; Bullet need not
    // recompute their boxes every step.
    world.setForceUpdateAllAabbs(false);
    // The filter runs when the broadphase first finds two boxes overlapping, not on each step. A
    // change of layers or matrix therefore takes effect by re-adding the objects.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(NearCallback);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Bullet objects live inside the records: out of the world before they go.
    for (auto& record : colliders)
        if (record->own) world.removeCollisionObject(&*record->own);
    for (auto& record : bodies) world.removeRigidBody(&*record->body);
}

void PhysicsWorldImpl::JoinOpenScenes() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<Rigidbody*> bodiesFound;
    std::vector<Collider*> collidersFound;
    for (auto& scene : engine->openScenes())
        for (auto& root : scene->roots()) {
            root->GetComponentsInChildren(bodiesFound);
            root->GetComponentsInChildren(collidersFound);
        }
    // Bodies join first so that colliders find them in Attach at once, instead of starting as
    // static and being moved over.
    for (Rigidbody* body : bodiesFound)
        if (body->isActiveAndEnabled()) AddBody(*body);
    for (Collider* collider : collidersFound)
        if (collider->isActiveAndEnabled()) AddCollider(*collider);
}

void PhysicsWorldImpl::DetachAll() {
    for (ColliderRecord* record : statics) ChangedTransforms::Unwatch(*record->transform);
    // The components live on after the world, so their links to the records are cleared before the
    // records are freed.
    for (auto& record : colliders) record->collider->record = nullptr;
    for (auto& record : bodies) {
        Rigidbody& component = *record->rigidbody;
        // Kept on the component, so a body that joins a world later starts with the speed it had.
        component.storedVelocity = FromBullet(record->body->getLinearVelocity());
        component.storedAngularVelocity = FromBullet(record->body->getAngularVelocity());
        component.record = nullptr;
    }
}

// Looks for a body with a record, not merely an enabled one. RemoveBody relies on this: it clears
// the record and the search then passes on to the next body up. Planes always stay static, as
// Bullet's plane shape cannot move.
BodyRecord* PhysicsWorldImpl::NearestBody(const Collider& collider) const {
    if (collider.geometry().kind == ColliderGeometry::Kind::Plane) return nullptr;
    for (const GameObject* at = &collider.gameObject(); at; at = at->parent())
        if (auto* body = at->GetComponent<Rigidbody>(); body && body->record) return body->record;
    return nullptr;
}

// Creates the Bullet shape in place inside the record, destroying the one before. The record must
// be detached at that point, or Bullet would be left with a pointer to a dead shape.
void PhysicsWorldImpl::BuildShape(ColliderRecord& record) {
    const ColliderGeometry geometry = ScaleGeometry(record.collider->geometry(), record.scale);
    record.center = geometry.center;
    btCollisionShape* shape = nullptr;
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Box:
            shape = &record.shape.emplace<btBoxShape>(ToBullet(geometry.size * 0.5f));
            break;
        case ColliderGeometry::Kind::Sphere:
            shape = &record.shape.emplace<btSphereShape>(geometry.radius);
            break;
        case ColliderGeometry::Kind::Capsule: {
            // Bullet wants the length between the cap centres, not the full height: height 2 and
            // radius 0.5 give 1. A result of 0 makes a sphere.
            const float cylinder = std::max(geometry.height - 2.0f * geometry.radius, 0.0f);
            if (geometry.direction == 0)
                shape = &record.shape.emplace<btCapsuleShapeX>(geometry.radius, cylinder);
            else if (geometry.direction == 2)
                shape = &record.shape.emplace<btCapsuleShapeZ>(geometry.radius, cylinder);
            else
                shape = &record.shape.emplace<btCapsuleShape>(geometry.radius, cylinder);
            break;
        }
        case ColliderGeometry::Kind::Plane:
            // The plane faces the object's local up axis and passes through its centre; the
            // object's pose turns and places it.
            shape = &record.shape.emplace<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
            break;
    }
    // Lets ChildShapesTouch get from a child shape back to its layer.
    shape->setUserPointer(&record);
    record.shapePointer = shape;
}

btTransform PhysicsWorldImpl::ColliderPose(const ColliderRecord& record) const {
    const Quaternion rotation = record.transform->rotation();
    // `center` already includes the scale, so only the rotation and position are applied here.
    return btTransform(ToBullet(rotation), ToBullet(record.transform->position() + rotation * record.center));
}

// The collider's pose as seen from the body. With no rotation, a body at x = 10 and a collider at
// x = 12 give an offset of 2. Normalizing keeps rounding errors out of the rotation.
btTransform PhysicsWorldImpl::OffsetInBody(const ColliderRecord& record, const BodyRecord& body) const {
    const Quaternion bodyInverse = Quaternion::Inverse(body.transform->rotation());
    const Quaternion rotation = record.transform->rotation();
    const Vector3 position = record.transform->position() + rotation * record.center;
    return btTransform(ToBullet((bodyInverse * rotation).normalized()),
                       ToBullet(bodyInverse * (position - body.transform->position())));
}

void PhysicsWorldImpl::AddCollider(Collider& collider) {
    // A second call for a collider already in the world does nothing.
    if (collider.record) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->object = &collider.gameObject();
    record->transform = &collider.transform();
    // A collider that leaves and returns gets a fresh id, which is how StillIn tells its two stays
    // apart.
    record->id = nextId++;
    record->trigger = collider.isTrigger();
    record->layer = record->object->layer();
    record->seen = record->transform->localToWorldMatrix();
    record->parent = record->object->parent();
    record->scale = record->transform->lossyScale();
    record->ownerSlot = colliders.size();
    BuildShape(*record);
    collider.record = record.get();
    colliders.push_back(std::move(record));
    Attach(*colliders.back());
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    // Detach must come before ForgetPairs, since it reads the last contacts to find the bodies to
    // wake. Both must come before the record is freed below.
    Detach(*record);
    ForgetPairs(record->id);
    collider.record = nullptr;
    const std::size_t slot = record->ownerSlot;
    // The last record fills the hole and learns its new slot: removing slot 1 of 4 moves slot 3
    // there. The order of the records is not kept.
    if (slot + 1 != colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->ownerSlot = slot;
    }
    colliders.pop_back();
}

// The record keeps its id, so a pair that touches before and after a resize goes on without exit
// and enter events. A changed trigger flag still gives both, because MakeEvents compares the kind.
void PhysicsWorldImpl::RebuildCollider(ColliderRecord& record) {
    Detach(record);
    record.trigger = record.collider->isTrigger();
    record.layer = record.object->layer();
    record.scale = record.transform->lossyScale();
    record.seen = record.transform->localToWorldMatrix();
    record.parent = record.object->parent();
    BuildShape(record);
    Attach(record);
}

// Gives a detached record its role. A solid under a body becomes a child of its compound; a
// trigger, or a collider without a body, gets a Bullet object of its own.
void PhysicsWorldImpl::Attach(ColliderRecord& record) {
    BodyRecord* body = NearestBody(*record.collider);
    record.body = body;
    record.child = -1;
    if (body && !record.trigger) {
        record.offset = OffsetInBody(record, *body);
        // Taken before the push, so it equals both the position in `solids` and the index of the
        // compound child added next. The two must stay equal.
        record.child = static_cast<int>(body->solids.size());
        body->solids.push_back(&record);
        body->compound.addChildShape(record.offset, record.shapePointer);
        RebuildBody(*body);
        return;
    }
    btCollisionObject& object = record.own.emplace();
    object.setCollisionShape(record.shapePointer);
    object.setUserPointer(&record);
    object.setUserIndex(kColliderTag);
    // Bullet still finds contacts for an object with this flag but does not push anything because
    // of them.
    const int response = record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body) {
        // A trigger of a body follows it as its own object, placed every step.
        record.offset = OffsetInBody(record, *body);
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | response);
        object.forceActivationState(DISABLE_DEACTIVATION);
        // Placed from the body's pose in Bullet, the same source SyncBody uses on each later step.
        object.setWorldTransform(body->body->getWorldTransform() * record.offset);
        record.listSlot = body->triggers.size();
        body->triggers.push_back(&record);
    } else {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
        object.forceActivationState(ISLAND_SLEEPING);
        object.setWorldTransform(ColliderPose(record));
        record.listSlot = statics.size();
        statics.push_back(&record);
        // Sync looks at static colliders only when their transform is reported as changed, so a
        // static one must be watched here and unwatched in Detach.
        ChangedTransforms::Watch(*record.transform);
    }
    // Adding computes the object's box and runs the overlap filter, so shape, pose, tag and user
    // pointer must be set by now.
    world.addCollisionObject(&object);
}

// Takes the record out of its role and leaves it with no body; the shape stays in the record for a
// later Attach. With `rebuildBody` false the body keeps outdated mass and shape, which suits a
// caller that is about to remove it.
void PhysicsWorldImpl::Detach(ColliderRecord& record, bool rebuildBody) {
    // What rested on it must notice that it went: Bullet does not wake
    // sleeping bodies when an object leaves.
    for (const Touch& touch : lastTouching) {
        const ColliderRecord* other = touch.a == &record ? touch.b : touch.b == &record ? touch.a : nullptr;
        if (other && other->body) other->body->body->activate(true);
    }
    BodyRecord* body = record.body;
    const std::size_t slot = record.listSlot;
    if (record.own && body) {
        world.removeCollisionObject(&*record.own);
        record.own.reset();
        // The last trigger moves into the free slot and is told its new place. For the last one
        // itself this is a harmless copy onto itself.
        body->triggers[slot] = body->triggers.back();
        body->triggers[slot]->listSlot = slot;
        body->triggers.pop_back();
    } else if (record.own) {
        world.removeCollisionObject(&*record.own);
        record.own.reset();
        statics[slot] = statics.back();
        statics[slot]->listSlot = slot;
        statics.pop_back();
        ChangedTransforms::Unwatch(*record.transform);
    } else if (body && record.child >= 0) {
        // Bullet moves the last child into the hole; the list does the same.
        const auto child = static_cast<std::size_t>(record.child);
        body->compound.removeChildShapeByIndex(record.child);
        body->solids[child] = body->solids.back();
        body->solids[child]->child = record.child;
        body->solids.pop_back();
        if (rebuildBody) RebuildBody(*body);
    }
    record.body = nullptr;
    record.child = -1;
}

void PhysicsWorldImpl::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.record) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->object = &rigidbody.gameObject();
    record->transform = &rigidbody.transform();
    record->slot = bodies.size();
    // There is no motion state, so poses travel through SyncBody and ReadBack. The inertia is
    // filled in later by ApplyBodySettings.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.bodyMass, nullptr, &emptyShape);
    btRigidBody& body = record->body.emplace(info);
    body.setUserPointer(record.get());
    body.setUserIndex(kBodyTag);
    const btTransform pose = PoseOf(*record->transform);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(ToBullet(rigidbody.storedVelocity));
    body.setAngularVelocity(ToBullet(rigidbody.storedAngularVelocity));
    record->seen = record->transform->localToWorldMatrix();
    rigidbody.record = record.get();
    BodyRecord& added = *record;
    bodies.push_back(std::move(record));

    // Colliders below that were static, or belonged to a body further up, move to this one.
    std::vector<Collider*> below;
    added.object->GetComponentsInChildren(below);
    for (Collider* collider : below) {
        ColliderRecord* colliderRecord = collider->record;
        // A collider under a nearer body further down stays with that one, and a collider outside
        // the world has no record to move.
        if (!colliderRecord || NearestBody(*collider) != &added) continue;
        Detach(*colliderRecord);
        Attach(*colliderRecord);
    }
    // Needed for a body without solids: attaching a solid would have put it into the Bullet world,
    // but triggers do not.
    RebuildBody(added);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.record;
    if (!record) return;
    btRigidBody& body = *record->body;
    // A kinematic body hands back no speed, so it starts from rest if it is enabled again.
    rigidbody.storedVelocity = rigidbody.kinematic ? Vector3() : FromBullet(body.getLinearVelocity());
    rigidbody.storedAngularVelocity = rigidbody.kinematic ? Vector3() : FromBullet(body.getAngularVelocity());
    rigidbody.record = nullptr;  // NearestBody now looks past it
    // Copied because Detach edits the body's own lists while the loop runs.
    std::vector<ColliderRecord*> parts(record->solids);
    parts.insert(parts.end(), record->triggers.begin(), record->triggers.end());
    for (ColliderRecord* part : parts) Detach(*part, false);
    if (body.isInWorld()) world.removeRigidBody(&body);
    const std::size_t slot = record->slot;
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    // The colliders stay where they are, static or with a body further up.
    for (ColliderRecord* part : parts) {
        // Refreshed because a collider with a body does not keep `seen` up to date as the body
        // moves. Once it is static, an old matrix would look like a move by game code.
        part->seen = part->transform->localToWorldMatrix();
        Attach(*part);
    }
}

// Picks the body's Bullet shape from its solids and renews the settings that depend on it. The
// body leaves the world and comes back, so its box and pairs are worked out afresh with the new
// shape and layers.
void PhysicsWorldImpl::RebuildBody(BodyRecord& record) {
    btRigidBody& body = *record.body;
    if (body.isInWorld()) world.removeRigidBody(&body);
    record.direct = WantsDirectShape(record);
    if (record.solids.empty()) {
        body.setCollisionShape(&emptyShape);
    } else if (record.direct) {
        body.setCollisionShape(record.solids.front()->shapePointer);
    } else {
        record.compound.recalculateLocalAabb();
        body.setCollisionShape(&record.compound);
    }
    // Comes before adding: the mass decides whether Bullet lists the body as static, and the
    // gravity flag whether it hands it the world's gravity.
    ApplyBodySettings(record);
    world.addRigidBody(&body);
}

// Copies the component's settings into the Bullet body and wakes it. It runs for a changed
// setting, a rebuilt shape or a new step length, so velocities are reset only when the body turns
// kinematic or stops being so.
void PhysicsWorldImpl::ApplyBodySettings(BodyRecord& record) {
    const Rigidbody& settings = *record.rigidbody;
    btRigidBody& body = *record.body;
    const bool wasKinematic = body.isKinematicObject();
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    const float mass = settings.kinematic ? 0.0f : settings.bodyMass;
    if (!settings.kinematic) {
        // Without colliders there is no shape to take an inertia from. A mass of 2 gets 0.2 on
        // each axis; zero would make Bullet ignore every torque.
        if (record.solids.empty())
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass);  // a ball of radius 0.5
        else
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    // Read before setMassProps, which sets or clears the static flag according to the mass.
    const bool wasStatic = body.isStaticObject();
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // Bullet sorts a body into the list it integrates only when the body
    // joins the world (mass 0 counts as static): a body that joined
    // kinematic would never move once made dynamic.
    if (body.isInWorld() && wasStatic != body.isStaticObject()) {
        world.removeRigidBody(&body);
        world.addRigidBody(&body);
    }

    if (settings.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
        if (!wasKinematic) {
            body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.setInterpolationWorldTransform(body.getWorldTransform());
        }
    } else {
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, the state a
        // kinematic body was in.
        body.forceActivationState(ACTIVE_TAG);
        if (wasKinematic) {
            // Picks up the velocity kept on the component in place of the one Bullet holds for the
            // kinematic body.
            body.setLinearVelocity(ToBullet(settings.storedVelocity));
            body.setAngularVelocity(ToBullet(settings.storedAngularVelocity));
        }
    }

    if (settings.gravity && !settings.kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns the acceleration into a force with the body's mass, so this follows
        // setMassProps.
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }

    // Drag d shrinks velocity by 1 / (1 + d·dt) per step; Bullet's damping
    // multiplies by (1 - damping)^dt.
    auto damping = [this](float drag) {
        if (drag <= 0.0f) return 0.0f;
        const float perStep = 1.0f / (1.0f + drag * lastStep);
        // With drag 1 and a step of 0.02, perStep is 0.9804 and the damping 1 - 0.9804^50 = 0.628.
        // Bullet raises 0.372 to the power 0.02 and arrives at 0.9804 again.
        return std::clamp(1.0f - std::pow(perStep, 1.0f / lastStep), 0.0f, 1.0f);
    };
    body.setDamping(damping(settings.linearDrag), damping(settings.rotationalDrag));

    using C = RigidbodyConstraints;
    auto free = [&](C flag) { return HasConstraint(settings.locks, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
    // The factors hold back new pushes but not motion the body already has, so speed along a
    // frozen axis is taken out here.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    body.activate(true);
}

void PhysicsWorldImpl::RefilterAll() {
    // Re-adding makes the broadphase judge every pair again.
    for (ColliderRecord* record : statics) {
        world.removeCollisionObject(&*record->own);
        world.addCollisionObject(&*record->own);
    }
    for (auto& body : bodies) {
        for (ColliderRecord* record : body->triggers) {
            world.removeCollisionObject(&*record->own);
            world.addCollisionObject(&*record->own);
        }
        // Takes the body out and adds it back, which has the same effect for its solids as the two
        // calls above have for single objects.
        RebuildBody(*body);
    }
}

// --- [step] --------------------------------------------------------------------

void PhysicsWorldImpl::Step(float seconds) {
    // A zero step would divide by zero in the damping and in the velocity of kinematic bodies.
    if (seconds <= 0.0f) return;
    // The damping depends on the step length, so a new length means new settings for each body.
    if (seconds != lastStep) {
        lastStep = seconds;
        for (auto& body : bodies) ApplyBodySettings(*body);
    }
    ++stepIndex;
    Sync(seconds, true);
    // Zero substeps makes Bullet advance once by exactly `seconds`, with no leftover time carried
    // over and no interpolation.
    world.stepSimulation(seconds, 0, seconds);
    // The transforms are written before the events go out, so callbacks see the objects where this
    // step left them.
    ReadBack();
    GatherContacts();
    MakeEvents();
    // Last, because callbacks may add, remove or rebuild colliders, and by now Bullet and the
    // loops over the records have finished.
    Deliver();
}

void PhysicsWorldImpl::Sync(float seconds, bool stepping) {
    // Outside a step the moves are stamped for the coming one, so NearCallback still wakes the
    // neighbours when it runs.
    syncStep = stepping ? stepIndex : stepIndex + 1;
    changed.clear();
    for (auto& body : bodies) SyncBody(*body, seconds, stepping);
    // Static colliders cost nothing until their transform or layer changes.
    ChangedTransforms::Take(moved);
    for (Transform* transform : moved) FindChangedStatics(*transform);
    // Handled after the loops because Resync can move records between the lists of solids,
    // triggers and statics that those loops walk.
    for (ColliderRecord* record : changed) Resync(*record);
}

void PhysicsWorldImpl::FindChangedStatics(Transform& transform) {
    for (const auto& component : transform.gameObject().components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        ColliderRecord* record = collider ? collider->record : nullptr;
        // Colliders with a body are looked after by SyncBody.
        if (!record || record->body) continue;
        // The parent is compared too: a new parent can bring a new body even if the world matrix
        // comes out the same.
        if (!SameMatrix(transform.localToWorldMatrix(), record->seen) || record->object->layer() != record->layer ||
            record->object->parent() != record->parent)
            changed.push_back(record);
    }
}

// Carries changes of one body and its colliders into Bullet. Colliders that need more than a new
// offset are put on `changed` for Resync, since the lists are being walked here.
void PhysicsWorldImpl::SyncBody(BodyRecord& record, float seconds, bool stepping) {
    btRigidBody& body = *record.body;
    const Matrix4x4& world = record.transform->localToWorldMatrix();
    const btTransform before = body.getWorldTransform();
    btTransform pose = before;
    bool moved = false;
    if (!SameMatrix(world, record.seen)) {  // game code moved the transform: teleport
        pose = PoseOf(*record.transform);
        record.seen = world;
        moved = true;
    }
    // A requested position replaces a teleport's position, and a requested rotation its rotation;
    // either may be set without the other. Both are dropped below once a step has used them.
    if (stepping && record.movePosition) {
        pose.setOrigin(ToBullet(*record.movePosition));
        moved = true;
    }
    if (stepping && record.moveRotation) {
        pose.setRotation(ToBullet(*record.moveRotation));
        moved = true;
    }
    if (stepping) {
        record.movePosition.reset();
        record.moveRotation.reset();
    }
    if (moved) {
        body.setWorldTransform(pose);
        // A kinematic body keeps its interpolation pose: Bullet takes its
        // velocity from the difference.
        if (!body.isKinematicObject()) body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (stepping) {
        record.movedThisStep = moved;
        // The velocity before the simulation, as contact events report it. A kinematic body's
        // comes from its move: 0.1 units in a step of 0.02 is 5 units per second.
        record.stepVelocity = body.isKinematicObject()
                                  ? (moved ? FromBullet(pose.getOrigin() - before.getOrigin()) / seconds : Vector3())
                                  : FromBullet(body.getLinearVelocity());
    }

    bool compoundChanged = false;
    for (ColliderRecord* solid : record.solids) {
        if (solid->object->layer() != solid->layer || solid->object->parent() != solid->parent ||
            solid->transform->lossyScale() != solid->scale) {
            changed.push_back(solid);
            continue;
        }
        if (solid->object == record.object) continue;  // its offset is its centre, fixed
        const btTransform offset = OffsetInBody(*solid, record);
        if (SameOffset(offset, solid->offset)) continue;
        // The parents are searched only when the offset has changed, which spares the walk for
        // solids that ride along with the body.
        if (NearestBody(*solid->collider) != &record) {
            changed.push_back(solid);
            continue;
        }
        solid->offset = offset;
        // The final false puts off recomputing the compound's box until the loop is done, so it
        // happens once however many children moved.
        record.compound.updateChildTransform(solid->child, offset, false);
        compoundChanged = true;
    }
    if (compoundChanged) {
        // A lone solid that left the body's origin now needs the compound, and one that came back
        // can do without it; either way the Bullet shape has to be exchanged.
        if (WantsDirectShape(record) != record.direct)
            RebuildBody(record);
        else if (!record.direct)
            record.compound.recalculateLocalAabb();
        body.activate(true);
    }
    for (ColliderRecord* trigger : record.triggers) {
        if (trigger->object->layer() != trigger->layer || trigger->object->parent() != trigger->parent ||
            trigger->transform->lossyScale() != trigger->scale) {
            changed.push_back(trigger);
            continue;
        }
        const btTransform offset = trigger->object == record.object ? trigger->offset : OffsetInBody(*trigger, record);
        if (!SameOffset(offset, trigger->offset)) {
            if (NearestBody(*trigger->collider) != &record) {
                changed.push_back(trigger);
                continue;
            }
            trigger->offset = offset;
        }
        // The trigger is placed from the body's pose in Bullet, so it also follows the motion of
        // the last simulation.
        trigger->own->setWorldTransform(body.getWorldTransform() * trigger->offset);
        // Updates the box at once, so queries right after SyncTransforms find the trigger in its
        // new place. `this` is needed because the local `world` is the matrix.
        this->world.updateSingleAabb(&*trigger->own);
    }
}

// Chooses between a full rebuild and a simple move. A new scale, body or layer goes through
// RebuildCollider; otherwise a static collider just gets its new pose and box.
void PhysicsWorldImpl::Resync(ColliderRecord& record) {
    const Vector3 scale = record.transform->lossyScale();
    const bool reshape = scale != record.scale;
    const bool rehome = NearestBody(*record.collider) != record.body;
    const bool relayer = record.object->layer() != record.layer;
    if (reshape || rehome || relayer) {
        RebuildCollider(record);
        return;
    }
    record.seen = record.transform->localToWorldMatrix();
    record.parent = record.object->parent();
    // With a body the pose follows from the offset, which SyncBody takes care of.
    if (record.body) return;
    record.own->setWorldTransform(ColliderPose(record));
    world.updateSingleAabb(&*record.own);
    // Lets NearCallback wake sleeping bodies that meet the collider in its new place.
    record.movedStep = syncStep;
}

void PhysicsWorldImpl::ReadBack() {
    for (auto& record : bodies) {
        const btRigidBody& body = *record->body;
        // Skips bodies that cannot have moved, sleeping dynamic ones and kinematic ones without a
        // move this step, so their transforms are not marked as changed for nothing.
        if (body.isKinematicObject() ? !record->movedThisStep : !body.isActive()) continue;
        const btTransform& pose = body.getWorldTransform();
        record->transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Stored after the write and read back from the transform, so the next Sync does not take
        // the simulation's own move for a teleport by game code.
        record->seen = record->transform->localToWorldMatrix();
    }
}

}  // namespace engine
