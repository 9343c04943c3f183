// Ray and overlap queries of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

// A ray of "unlimited" length stops here: far beyond any level, near enough
// for single-precision hit points.
constexpr float kQueryReach = 100000.0f;

bool Wanted(const ColliderRecord& record, std::uint32_t layerMask, bool hitTriggers) {
    const int layer = record.object->layer();  // as it is now, not as of the last step
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined; a layer out of range matches no mask.
    const bool onMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    return onMask && (hitTriggers || !record.trigger);
}

// Bodies pass the first test; their children are judged one by one.
bool MayHit(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool hitTriggers) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kBodyTag) return true;
    // An object with neither tag has no collider record behind it, so it is passed over before its
    // user pointer is read.
    if (object->getUserIndex() != kColliderTag) return false;
    return Wanted(*static_cast<const ColliderRecord*>(object->getUserPointer()), layerMask, hitTriggers);
}

// One ray hit. `fraction` runs from 0 at the ray's start to 1 at its end, and a null `record`
// means nothing was found.
struct RayFound {
    ColliderRecord* record = nullptr;
    btScalar fraction = 1.0f;
    btVector3 normal;
};

// The nearest accepted hit, or with `every` set the nearest hit of each collider.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    // A null `everyHit` asks for the nearest hit alone. Otherwise hits go into the caller's
    // vector, which must outlive the collector.
    RayCollector(std::uint32_t mask, bool triggers, std::vector<RayFound>* everyHit)
        : layerMask(mask), hitTriggers(triggers), every(everyHit) {}

    // Takes the place of Bullet's own group and mask test, so a query goes by the layer mask and
    // the trigger flag alone.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(proxy, layerMask, hitTriggers); }

    // The value returned is the fraction up to which Bullet keeps looking. Returning
    // m_closestHitFraction unchanged leaves the search as it was.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex. A single shape
        // has no such info, and ResolveCollider does not need the index then.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = ResolveCollider(result.m_collisionObject, child);
        // A refused child must not shorten the ray, or colliders behind it would be lost.
        if (!record || !Wanted(*record, layerMask, hitTriggers)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const RayFound found{record, result.m_hitFraction, normal};
        if (every) {
            // A collider already in the list keeps its nearer hit and gets no second entry. The
            // search limit stays at its starting value in this mode, so colliders further along
            // are still reported.
            for (RayFound& earlier : *every)
                if (earlier.record == record) {
                    if (found.fraction < earlier.fraction) earlier = found;
                    return m_closestHitFraction;
                }
            every->push_back(found);
            return m_closestHitFraction;
        }
        if (nearest.record && found.fraction >= nearest.fraction) return m_closestHitFraction;
        nearest = found;
        // Shortens the ray to this hit, which lets Bullet skip what lies beyond it.
        m_closestHitFraction = found.fraction;
        m_collisionObject = result.m_collisionObject;
        return found.fraction;
    }

    RayFound nearest;

private:
    std::uint32_t layerMask;
    bool hitTriggers;
    std::vector<RayFound>* every;
};

// `length` must be the length the ray was cast with, since the fraction refers to it: 0.25 of a 40
// unit ray is a distance of 10.
RaycastHit MakeHit(const RayFound& found, const Ray& ray, float length) {
    RaycastHit hit;
    hit.distance = found.fraction * length;
    hit.point = ray.origin + ray.direction * hit.distance;
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    hit.normal = FromBullet(found.normal.length2() > 0.0f ? found.normal.normalized() : found.normal);
    hit.collider = found.record->collider;
    hit.rigidbody = found.record->collider->attachedRigidbody();
    hit.gameObject = found.record->object;
    return hit;
}

// Receives the contact points between a probe shape and the world's objects. It notes whether any
// accepted collider touched and, if given a list, adds each such collider once.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, std::uint32_t mask, bool triggers, std::vector<Collider*>* out)
        : query(&probe), layerMask(mask), hitTriggers(triggers), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(proxy, layerMask, hitTriggers); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points across a small gap; a distance of exactly 0 counts as
        // touching.
        if (point.getDistance() > 0.0f) return 0.0f;
        // Bullet may hand over the two objects in either order, so the probe is recognised by
        // address and the other side is resolved.
        const bool queryFirst = wrap0->getCollisionObject() == query;
        ColliderRecord* record = queryFirst ? ResolveCollider(wrap1->getCollisionObject(), index1)
                                            : ResolveCollider(wrap0->getCollisionObject(), index0);
        if (!record || !Wanted(*record, layerMask, hitTriggers)) return 0.0f;
        touched = true;
        if (found && std::find(found->begin(), found->end(), record->collider) == found->end())
            found->push_back(record->collider);
        return 0.0f;
    }

    bool touched = false;

private:
    const btCollisionObject* query;
    std::uint32_t layerMask;
    bool hitTriggers;
    std::vector<Collider*>* found;
};

// NaN needs its own test because it compares false with everything. Infinity passes and is cut to
// kQueryReach by the ray queries.
bool BadDistance(float value, const char* what) {
    if (std::isnan(value) || value < 0.0f) {
        Log::Error(std::string("physics query: ") + what + " must be a number of zero or more");
        return true;
    }
    return false;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers) {
    if (BadDistance(maxDistance, "maxDistance")) return false;
    // Cutting the length also keeps infinity out of the end point, where a direction component of
    // 0 times infinity would be NaN.
    const float length = std::min(maxDistance, kQueryReach);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction * length);
    RayCollector collector(layerMask, hitTriggers, nullptr);
    state->world.rayTest(from, to, collector);
    if (!collector.nearest.record) return false;
    // Written on success only, so after a miss the caller's `hit` still holds what it had.
    hit = MakeHit(collector.nearest, ray, length);
    return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             std::uint32_t layerMask, bool hitTriggers) {
    hits.clear();
    if (BadDistance(maxDistance, "maxDistance")) return 0;
    const float length = std::min(maxDistance, kQueryReach);
    std::vector<RayFound> found;
    RayCollector collector(layerMask, hitTriggers, &found);
    state->world.rayTest(ToBullet(ray.origin), ToBullet(ray.origin + ray.direction * length), collector);
    for (const RayFound& each : found) hits.push_back(MakeHit(each, ray, length));
    // Bullet reports hits in the order it meets the objects, not by distance, hence the sort.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::CheckCapsule(const Vector3& p0, const Vector3& p1, float radius, std::uint32_t layerMask,
                                bool hitTriggers) {
    if (BadDistance(radius, "radius")) return false;
    const Vector3 axis = p1 - p0;
    const float length = axis.magnitude();
    // The shape's height is the distance between the cap centres, which is the segment's length: a
    // segment of 2 with radius 0.5 is 3 long in all. A segment of length 0 makes a sphere.
    btCapsuleShape& shape = state->queryCapsule.emplace(std::max(radius, 1e-4f), length);
    // The capsule shape runs along y; turn y onto the segment.
    const Quaternion turn = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    // The probe is shared with OverlapSphere, and emplace has just replaced the shape, so each
    // query must set shape and pose before the test.
    btCollisionObject& probe = state->queryObject;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBullet(turn), ToBullet((p0 + p1) * 0.5f)));
    OverlapCollector collector(probe, layerMask, hitTriggers, nullptr);
    state->world.contactTest(&probe, collector);
    return collector.touched;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                std::vector<Collider*>& colliders, bool hitTriggers) {
    colliders.clear();
    if (BadDistance(radius, "radius")) return 0;
    // A radius of 0 is accepted and raised to a tiny sphere, so the query works as a point test.
    btSphereShape& shape = state->querySphere.emplace(std::max(radius, 1e-4f));
    btCollisionObject& probe = state->queryObject;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector(probe, layerMask, hitTriggers, &colliders);
    state->world.contactTest(&probe, collector);
    return static_cast<int>(colliders.size());
}

}  // namespace engine
