// Contact events of PhysicsWorld: this step's touching pairs from Bullet's
// manifolds, compared with the last step's, delivered after the step.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

// Callers pass the lower id first, so a pair has one key whichever way round Bullet reports it.
// Ids 3 and 7 give 3 in the upper half and 7 in the lower.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

Vector3 StepVelocity(const ColliderRecord& record) { return record.body ? record.body->stepVelocity : Vector3(); }

}  // namespace

// Rebuilds `points` and `touching` from Bullet's manifolds. Both end up sorted by pair key, and
// each Touch names its run of points by first index and count.
void PhysicsWorldImpl::GatherContacts() {
    points.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& contact = manifold->getContactPoint(p);
            // Resolved for each point, not once per manifold: between compound bodies the child
            // indices tell which colliders a point belongs to.
            ColliderRecord* a = ResolveCollider(manifold->getBody0(), contact.m_index0);
            ColliderRecord* b = ResolveCollider(manifold->getBody1(), contact.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet keeps points up to a small gap; a trigger is entered only by overlap.
            if ((a->trigger || b->trigger) && contact.getDistance() >= 0.0f) continue;
            TouchPoint point;
            point.normal = FromBullet(contact.m_normalWorldOnB);  // from body1 towards body0
            point.onA = FromBullet(contact.getPositionWorldOnA());
            point.onB = FromBullet(contact.getPositionWorldOnB());
            // The lower id becomes `a`. The surface points change places with the records, and the
            // normal flips so that it still points from b towards a.
            if (a->id > b->id) {
                std::swap(a, b);
                std::swap(point.onA, point.onB);
                point.normal = -point.normal;
            }
            point.key = PairKey(a->id, b->id);
            point.a = a;
            point.b = b;
            point.separation = contact.getDistance();
            points.push_back(point);
        }
    }
    // Brings the points of a pair together, which the grouping below relies on, and leaves
    // `touching` in the key order that MakeEvents needs for its merge.
    std::sort(points.begin(), points.end(), [](const TouchPoint& x, const TouchPoint& y) { return x.key < y.key; });
    touching.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!touching.empty() && touching.back().key == points[i].key) {
            ++touching.back().pointCount;
            continue;
        }
        Touch touch;
        touch.key = points[i].key;
        touch.a = points[i].a;
        touch.b = points[i].b;
        touch.trigger = touch.a->trigger || touch.b->trigger;
        touch.firstPoint = static_cast<std::uint32_t>(i);
        touch.pointCount = 1;
        touching.push_back(touch);
    }
}

// Walks the sorted pairs of this step and the last side by side and records an event where a pair
// appears, disappears or changes kind. Nothing is called from here; Deliver does that later.
void PhysicsWorldImpl::MakeEvents() {
    events.clear();
    contactBuffer.clear();
    auto add = [this](const Touch& touch, bool enter) {
        ContactEvent event;
        event.enter = enter;
        event.trigger = touch.trigger;
        event.a = Ref<Collider>(touch.a->collider);
        event.b = Ref<Collider>(touch.b->collider);
        event.idA = touch.a->id;
        event.idB = touch.b->id;
        // Velocity of b as seen from a, from the values SyncBody stored before the simulation.
        // Deliver negates it for b's side.
        event.relativeVelocity = StepVelocity(*touch.b) - StepVelocity(*touch.a);
        if (enter && !touch.trigger) {
            event.firstContact = static_cast<std::uint32_t>(contactBuffer.size());
            event.contactCount = touch.pointCount;
            // The points are stored twice in a row, first as a sees them, then as b does. With two
            // points starting at 4, a reads 4 and 5, and b reads 6 and 7.
            for (int side = 0; side < 2; ++side)
                for (std::uint32_t i = 0; i < touch.pointCount; ++i) {
                    const TouchPoint& point = points[touch.firstPoint + i];
                    ContactPoint contact;
                    contact.point = side == 0 ? point.onB : point.onA;
                    contact.normal = side == 0 ? point.normal : -point.normal;
                    contact.separation = point.separation;
                    contact.thisCollider = side == 0 ? touch.a->collider : touch.b->collider;
                    contact.otherCollider = side == 0 ? touch.b->collider : touch.a->collider;
                    contactBuffer.push_back(contact);
                }
        }
        events.push_back(event);
    };
    // Exits first: pairs gone since the last step, or of the other kind now.
    std::size_t i = 0, j = 0;
    while (i < lastTouching.size()) {
        while (j < touching.size() && touching[j].key < lastTouching[i].key) ++j;
        // The kind must match as well as the key, so a collider switched to a trigger gives an
        // exit of the old kind here and an enter of the new one below.
        const bool stays = j < touching.size() && touching[j].key == lastTouching[i].key &&
                           touching[j].trigger == lastTouching[i].trigger;
        if (!stays) add(lastTouching[i], false);
        ++i;
    }
    i = 0;
    j = 0;
    while (j < touching.size()) {
        while (i < lastTouching.size() && lastTouching[i].key < touching[j].key) ++i;
        const bool stayed = i < lastTouching.size() && lastTouching[i].key == touching[j].key &&
                            lastTouching[i].trigger == touching[j].trigger;
        if (!stayed) add(touching[j], true);
        ++j;
    }
    // This step's pairs become the last step's before Deliver runs, so a callback that removes a
    // collider has its pairs dropped from the right list by ForgetPairs.
    std::swap(lastTouching, touching);
}

// The id is compared because a collider that left and joined again has a new record and a new id;
// events of its former stay no longer apply to it.
bool PhysicsWorldImpl::StillIn(const Ref<Collider>& collider, std::uint32_t id) {
    const Collider* target = collider.Get();
    return target && target->record && target->record->id == id;
}

// Tells side a, then side b. A callback may disable or destroy either collider, so the pair is
// checked again before each listener and the rest of the event is dropped once one has gone.
void PhysicsWorldImpl::Deliver() {
    for (std::size_t e = 0; e < events.size(); ++e) {
        const ContactEvent& event = events[e];
        for (int side = 0; side < 2; ++side) {
            auto valid = [&event] { return StillIn(event.a, event.idA) && StillIn(event.b, event.idB); };
            if (!valid()) break;
            Collider& self = *(side == 0 ? event.a : event.b).Get();
            Collider& other = *(side == 0 ? event.b : event.a).Get();
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.gameObject = &other.gameObject();
            collision.transform = &other.transform();
            collision.relativeVelocity = side == 0 ? event.relativeVelocity : -event.relativeVelocity;
            if (event.contactCount > 0)
                collision.contacts = std::span<const ContactPoint>(
                    contactBuffer.data() + event.firstContact + (side == 0 ? 0 : event.contactCount),
                    event.contactCount);
            // Every enabled component of `object` hears it; false once the pair is gone.
            auto tell = [&](GameObject& object) {
                // Goes by index and reads the size each time round, because a listener may add or
                // remove components during its callback.
                for (std::size_t k = 0; k < object.components().size(); ++k) {
                    if (!valid()) return false;
                    Component& listener = *object.components()[k];
                    if (!listener.isActiveAndEnabled()) continue;
                    if (event.trigger)
                        event.enter ? listener.OnTriggerEnter(other) : listener.OnTriggerExit(other);
                    else
                        event.enter ? listener.OnCollisionEnter(collision) : listener.OnCollisionExit(collision);
                }
                return valid();
            };
            GameObject& own = self.gameObject();
            if (!tell(own)) break;
            // Looked up after the collider's own object was told, as those callbacks can change
            // the body. The body's object is told as well unless it is the same object, which
            // would hear the event twice.
            Rigidbody* body = self.attachedRigidbody();
            if (body && &body->gameObject() != &own && !tell(body->gameObject())) break;
        }
    }
}

// Called before a record is freed, since a Touch holds plain pointers to it. The pairs go without
// an exit event.
void PhysicsWorldImpl::ForgetPairs(std::uint32_t id) {
    lastTouching.erase(std::remove_if(lastTouching.begin(), lastTouching.end(),
                                      [id](const Touch& touch) { return touch.a->id == id || touch.b->id == id; }),
                       lastTouching.end());
}

}  // namespace engine
