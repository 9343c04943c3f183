/*
 * Picks points and objects through a camera, places points and rotations on horizontal circles,
 * limits positions to a radius, and sets render and particle colours. Pointer arguments go through
 * Present, which logs a missing one so that the caller can return early with a neutral result.
 * ObjectUnder serves the three object-picking overloads, and FacingCenter serves both methods that
 * pair circle points with rotations. The class has no data members, so calls share no state
 * through it.
 */
#include "utilities/math/tools.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material_property_block.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace DorvelUtils {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr const char* kColorProperty = "_Color";
constexpr const char* kModeProperty = "_Mode";

/// False, with an error line naming the operation, when `target` is missing.
template <class T>
bool Present(const T* target, const char* operation, const char* what) {
    if (target) return true;
    engine::Log::Error(std::string("Tools::") + operation + ": no " + what);
    return false;
}

/// The object hit by the ray through the screen point, or nullptr.
engine::GameObject* ObjectUnder(const engine::Camera* camera, const Vector3& position, float maxDistance,
                                std::uint32_t layerMask) {
    // The message carries the public method's name, because its three overloads all end up here.
    if (!Present(camera, "ScreenPointToRayOutObject", "camera")) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(position), hit, maxDistance, layerMask)) return nullptr;
    return hit.gameObject;
}

/// Forward axis towards `center` from `point` (or away), in the horizontal plane.
Quaternion FacingCenter(const Vector3& point, const Vector3& center, bool rotationToCenter) {
    // For point (1, 0, 0) around the origin, the direction is (-1, 0, 0) towards the centre and
    // (1, 0, 0) away from it. Clearing y next keeps the rotation free of tilt when the heights
    // differ.
    Vector3 direction = rotationToCenter ? center - point : point - center;
    direction.y = 0.0f;
    return Quaternion::LookRotation(direction);
}
}  // namespace

void Tools::SetMeshMaterialColorProperty(engine::Color color, engine::Renderer* renderer, int renderingMode,
                                         int materialIndex) {
    if (!Present(renderer, "SetMeshMaterialColorProperty", "renderer")) return;
    engine::MaterialPropertyBlock block;
    if (renderingMode != -1) {
        block.SetFloat(kModeProperty, static_cast<float>(renderingMode));
        // Must happen before SetColor below, which takes the colour as it is at that moment. The
        // parameter is a copy, so the caller's colour keeps its alpha.
        color.a = 1.0f;
    }
    block.SetColor(kColorProperty, color);
    renderer->SetPropertyBlock(block, materialIndex);
}

void Tools::SetMeshMaterialColorProperty(engine::Color color, engine::SkinnedMeshRenderer* renderer) {
    if (!Present(renderer, "SetMeshMaterialColorProperty", "skinned renderer")) return;
    engine::MaterialPropertyBlock block;
    block.SetColor(kColorProperty, color);
    renderer->SetPropertyBlock(block);
}

Vector3 Tools::ScreenToWorld(const engine::Camera* camera, const Vector3& position) {
    if (!Present(camera, "ScreenToWorld", "camera")) return Vector3::zero();
    return camera->ScreenToWorldPoint(position);
}

Vector3 Tools::ScreenPointToRayOutPoint(const engine::Camera* camera, const Vector3& position) {
    if (!Present(camera, "ScreenPointToRayOutPoint", "camera")) return Vector3::zero();
    engine::RaycastHit hit;
    // A miss is not logged, unlike a missing camera. Both give (0, 0, 0), so the result alone does
    // not tell them from a hit at the origin.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(position), hit)) return Vector3::zero();
    return hit.point;
}

engine::GameObject* Tools::ScreenPointToRayOutObject(const engine::Camera* camera, const Vector3& position) {
    return ObjectUnder(camera, position, engine::Physics::kInfinity, engine::Physics::kDefaultRaycastLayers);
}

engine::GameObject* Tools::ScreenPointToRayOutObject(const engine::Camera* camera, const Vector3& position,
                                                     float maxDistance) {
    return ObjectUnder(camera, position, maxDistance, engine::Physics::kDefaultRaycastLayers);
}

// The type of the last argument selects between this overload and the maxDistance one. A plain int
// converts equally well to either and makes the call ambiguous, so pass a float or a
// std::uint32_t.
engine::GameObject* Tools::ScreenPointToRayOutObject(const engine::Camera* camera, const Vector3& position,
                                                     std::uint32_t layerMask) {
    return ObjectUnder(camera, position, engine::Physics::kInfinity, layerMask);
}

Quaternion Tools::RotationYToDirection(const Vector3& form, const Vector3& to, float xRotation, float zRotation) {
    const Vector3 offset = to - form;
    float yaw = 0.0f;
    // Keeps the division below away from a zero length; points this close together leave yaw at 0.
    if (offset.magnitude() >= 0.00001f) {
        const Vector3 direction = offset / offset.magnitude();
        // Yaw 0 belongs to the +x direction. Heading along +z gives atan2(-1, 0), which is -90
        // degrees, and heading along -z gives 90.
        yaw = std::atan2(-direction.z, direction.x) * Mathf::Rad2Deg;
    }
    return Quaternion::Euler(xRotation, yaw, zRotation);
}

Vector3 Tools::GetRandomPositionInsideUnitSphere(const Vector3& center, float radius) {
    const Vector3 a = engine::Random::insideUnitSphere();
    const Vector3 b = engine::Random::insideUnitSphere();
    // x and z come from independent samples, so each offset stays within radius but the two
    // combined may exceed it: a.x = 0.9 and b.z = 0.9 land about 1.27 × radius from the centre.
    return {center.x + a.x * radius, center.y, center.z + b.z * radius};
}

std::pair<Vector3, Quaternion> Tools::RandomCircle(const Vector3& center, float radius, bool rotationToCenter) {
    const float angle = engine::Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    // Sine drives x here, so angle 0 lies on +z and 90 degrees on +x, whereas
    // CreateCirclePointsAroundCenter starts on +x.
    const Vector3 point(center.x + std::sin(angle) * radius, center.y, center.z + std::cos(angle) * radius);
    return {point, FacingCenter(point, center, rotationToCenter)};
}

Vector3 Tools::WorldToUISpace(const engine::Camera* camera, const engine::Canvas* parentCanvas,
                              const Vector3& worldPos) {
    // The camera is checked first, so when both are missing only the camera is logged.
    if (!Present(camera, "WorldToUISpace", "camera") || !Present(parentCanvas, "WorldToUISpace", "canvas"))
        return Vector3::zero();
    const auto* rect = parentCanvas->GetComponent<engine::RectTransform>();
    if (!Present(rect, "WorldToUISpace", "RectTransform on the canvas")) return Vector3::zero();
    const Vector3 screen = camera->WorldToScreenPoint(worldPos);
    engine::Vector2 local;
    // Local (0, 0) turns into the canvas's own position in the TransformPoint call below, which
    // provides the fallback.
    if (!rect->ScreenPointToLocalPointInRectangle(screen.xy(), local)) local = engine::Vector2::zero();
    return parentCanvas->transform().TransformPoint(Vector3(local.x, local.y, 0.0f));
}

Vector3 Tools::GetPointOnCircle(const Vector3& center, int num, float angle) const {
    // num counts steps of angle, so num 0 lies on +z whatever the angle. With angle π/2, num 1
    // lies 1.5 along +x.
    const float at = static_cast<float>(num) * angle;
    return {center.x + std::sin(at) * 1.5f, center.y, center.z + std::cos(at) * 1.5f};
}

std::pair<std::vector<Vector3>, std::vector<Quaternion>> Tools::CreateCirclePointsAroundCenter(
    int numOfParts, const Vector3& center, float radius, bool rotationToCenter) {
    std::pair<std::vector<Vector3>, std::vector<Quaternion>> out;
    // Must come before the reserve calls and the division: a negative count would convert to a
    // huge size, and zero would be a divisor.
    if (numOfParts <= 0) return out;
    out.first.reserve(static_cast<std::size_t>(numOfParts));
    out.second.reserve(static_cast<std::size_t>(numOfParts));
    const float step = 2.0f * Mathf::PI / static_cast<float>(numOfParts);
    for (int i = 0; i < numOfParts; ++i) {
        // Multiplying by i, instead of adding step repeatedly, keeps rounding errors from building
        // up. Four parts give a step of π/2 and points on +x, +z, -x and -z; the loop stops one
        // step short of the full turn, so the first point is not repeated.
        const float angle = step * static_cast<float>(i);
        const Vector3 point(center.x + std::cos(angle) * radius, center.y, center.z + std::sin(angle) * radius);
        out.first.push_back(point);
        // Pushed in the same pass as the point, so equal indexes in the two vectors belong
        // together.
        out.second.push_back(FacingCenter(point, center, rotationToCenter));
    }
    return out;
}

Vector3 Tools::SomePositionFrontOfTransform(const engine::Transform& thisTransform, float distance) {
    const Quaternion turn = Quaternion::AngleAxis(thisTransform.rotation().y, Vector3::up());
    return thisTransform.position() + (turn * thisTransform.forward()) * distance;
}

Vector3 Tools::PositionWithinRadius(float radius, const Vector3& centerPosition, const Vector3& newLocation) {
    const Vector3 offset = newLocation - centerPosition;
    // A location exactly on the sphere is returned unchanged. With radius 2 around the origin, (3,
    // 0, 4) has length 5 and becomes (1.2, 0, 1.6).
    if (offset.magnitude() <= radius) return newLocation;
    return centerPosition + offset.normalized() * radius;
}

bool Tools::IsTargetPositionWithinRadius(float radius, const Vector3& centerPosition, const Vector3& newLocation) {
    // The limit is inclusive, as in PositionWithinRadius.
    return Vector3::Distance(centerPosition, newLocation) <= radius;
}

void Tools::ChangeParticleStartColor(engine::ParticleSystem* ps, const engine::Color& color) {
    if (!Present(ps, "ChangeParticleStartColor", "particle system")) return;
    ps->startColor = color;
}

namespace {
// The comma operator drops the registration's result and yields true, which lets the call run as a
// static initialiser.
const bool registered = (engine::RegisterType<Tools>("DorvelUtils::Tools"), true);
}  // namespace

}  // namespace DorvelUtils
