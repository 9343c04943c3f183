#pragma once
// The game's door to physics: queries against the current PhysicsWorld and
// the layer collision matrix. Without a world every query finds nothing.
//
// Queries see colliders where the last physics step left them (or where they
// joined); call SyncTransforms first to see transforms moved since.
// Triggers are skipped unless `hitTriggers` is set. Layer masks have bit n
// set for layer n (Layers::Mask).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/ray.h"
#include "platform/core/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Every layer but 2, "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Closest hit along the ray within `maxDistance`; `hit` is left alone on a miss.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    /// Every collider the ray passes within `maxDistance`, nearest first, one
    /// hit each; `hits` is cleared first. Returns the count.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                          std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    /// Whether any collider touches the capsule around the segment p0-p1.
    static bool CheckCapsule(const Vector3& p0, const Vector3& p1, float radius,
                             std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    /// Colliders touching the sphere, each once; `colliders` is cleared first.
    static int OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                             std::vector<Collider*>& colliders, bool hitTriggers = false);

    /// Layer collision matrix, process-wide (a project setting, not per world):
    /// colliders on layers a and b never touch while it is set. Layers 0..31.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Layers that `layer` touches.
    static std::uint32_t CollisionMask(int layer);

    /// Of the current world; without a world gravity() is the default
    /// (0, -9.81, 0) and SetGravity logs an error.
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    /// Moves colliders whose transforms changed into place now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
