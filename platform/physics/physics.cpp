/*
 * Forwards the game's queries and settings to the current PhysicsWorld and keeps the layer
 * collision matrix. Without a world the queries return false or 0 and their output lists are
 * emptied. The matrix lives outside any world, so it can be set before one exists and carries over
 * to the next; a change makes the running world filter its pairs again.
 */
#include "platform/physics/physics.h"

#include <array>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// Built on first use, so static initializers in other files may call in at any time. At first each
// layer touches all 32.
std::array<std::uint32_t, 32>& CollisionMasks() {
    static std::array<std::uint32_t, 32> masks = [] {
        std::array<std::uint32_t, 32> all;
        all.fill(Physics::kAllLayers);
        return all;
    }();
    return masks;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, std::uint32_t layerMask,
                        bool hitTriggers) {
    hits.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->RaycastAll(ray, hits, maxDistance, layerMask, hitTriggers) : 0;
}

bool Physics::CheckCapsule(const Vector3& p0, const Vector3& p1, float radius, std::uint32_t layerMask,
                           bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->CheckCapsule(p0, p1, radius, layerMask, hitTriggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& colliders, bool hitTriggers) {
    colliders.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapSphere(center, radius, layerMask, colliders, hitTriggers) : 0;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers are 0..31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    auto& masks = CollisionMasks();
    const std::uint32_t before = masks[a];
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row
        // 3 and bit 3 of row 5.
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
    // Comparing row a is enough because the rows change together. Leaving early spares the world
    // from re-adding its objects.
    if (masks[a] == before) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer outside 0..31 is reported as not ignored, although CollisionMask gives 0 for it.
    return ValidLayer(a) && ValidLayer(b) && (CollisionMasks()[a] & (1u << b)) == 0;
}

std::uint32_t Physics::CollisionMask(int layer) { return ValidLayer(layer) ? CollisionMasks()[layer] : 0u; }

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& value) {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->SetGravity(value);
    else
        Log::Error("Physics::SetGravity: no physics world is running");
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
