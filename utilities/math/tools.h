#pragma once
// Geometry and presentation helpers over the renderer, camera, physics,
// particles and canvases. All class-wide except GetPointOnCircle. A missing
// renderer, camera, particle system or canvas is reported with one error line
// and the call does nothing (or answers the value named below).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"

namespace engine {
class Camera;
class Canvas;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace DorvelUtils {

class Tools : public engine::Component {
public:
    /// A property block with "_Color" = `color` for material slot
    /// `materialIndex`; unless `renderingMode` is -1 it also sets the float
    /// "_Mode" = renderingMode and forces the colour's alpha to 1.
    static void SetMeshMaterialColorProperty(engine::Color color, engine::Renderer* renderer, int renderingMode,
                                             int materialIndex);
    /// The same colour block for the whole skinned renderer.
    static void SetMeshMaterialColorProperty(engine::Color color, engine::SkinnedMeshRenderer* renderer);

    /// The camera's screen-to-world point; (0, 0, 0) without a camera.
    static engine::Vector3 ScreenToWorld(const engine::Camera* camera, const engine::Vector3& position);
    /// Where the ray through the screen point first hits a collider; (0, 0, 0) when nothing is hit.
    static engine::Vector3 ScreenPointToRayOutPoint(const engine::Camera* camera, const engine::Vector3& position);
    /// The object of the first collider the ray through the screen point hits; nullptr when none.
    static engine::GameObject* ScreenPointToRayOutObject(const engine::Camera* camera, const engine::Vector3& position);
    /// The same within `maxDistance` of the camera's near plane.
    static engine::GameObject* ScreenPointToRayOutObject(const engine::Camera* camera, const engine::Vector3& position,
                                                         float maxDistance);
    /// The same against the layers of `layerMask` only (bit n for layer n).
    static engine::GameObject* ScreenPointToRayOutObject(const engine::Camera* camera, const engine::Vector3& position,
                                                         std::uint32_t layerMask);

    /// Euler angles (xRotation, yaw, zRotation) in degrees, yaw = atan2(-dz, dx)
    /// of the direction from `form` to `to` (0 when they are closer than 0.00001).
    static engine::Quaternion RotationYToDirection(const engine::Vector3& form, const engine::Vector3& to,
                                                   float xRotation, float zRotation);
    /// (center.x + a.x * radius, center.y, center.z + b.z * radius) for two
    /// separate random points a, b inside the unit sphere.
    static engine::Vector3 GetRandomPositionInsideUnitSphere(const engine::Vector3& center, float radius);
    /// A random point on the horizontal circle and the rotation whose forward
    /// axis points at the centre (rotationToCenter) or away from it.
    static std::pair<engine::Vector3, engine::Quaternion> RandomCircle(const engine::Vector3& center, float radius,
                                                                       bool rotationToCenter);
    /// The world point on the canvas plane under the screen point of
    /// `worldPos`; the canvas's own position when the plane is seen edge-on.
    static engine::Vector3 WorldToUISpace(const engine::Camera* camera, const engine::Canvas* parentCanvas,
                                          const engine::Vector3& worldPos);
    /// (center.x + sin(num * angle) * 1.5, center.y, center.z + cos(num * angle) * 1.5), angle in radians.
    engine::Vector3 GetPointOnCircle(const engine::Vector3& center, int num, float angle) const;
    /// `numOfParts` points around the horizontal circle (at 2π / numOfParts × i
    /// from +x towards +z) and their rotations as in RandomCircle; empty for
    /// numOfParts <= 0.
    static std::pair<std::vector<engine::Vector3>, std::vector<engine::Quaternion>> CreateCirclePointsAroundCenter(
        int numOfParts, const engine::Vector3& center, float radius, bool rotationToCenter);
    /// The object's position + distance × its forward axis turned about world
    /// up by the raw y component of its rotation, taken as degrees.
    static engine::Vector3 SomePositionFrontOfTransform(const engine::Transform& thisTransform, float distance);
    /// `newLocation`, pulled back onto the sphere of `radius` around
    /// `centerPosition` when it lies farther out.
    static engine::Vector3 PositionWithinRadius(float radius, const engine::Vector3& centerPosition,
                                                const engine::Vector3& newLocation);
    static bool IsTargetPositionWithinRadius(float radius, const engine::Vector3& centerPosition,
                                             const engine::Vector3& newLocation);
    /// Colour of the particles emitted from now on.
    static void ChangeParticleStartColor(engine::ParticleSystem* ps, const engine::Color& color);
};

}  // namespace DorvelUtils
