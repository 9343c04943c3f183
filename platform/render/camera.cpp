/*
 * Turns the camera's settings and its object's pose into matrices, and converts points between
 * world, viewport and screen space. A world point goes through view space to the viewport and then
 * to pixels; the way back reverses those steps, and rays are built on it. HalfExtentsAt supplies
 * the size of the view to both directions, so a change there keeps them matched. The public fields
 * may hold unusable numbers, so the projection reads them through accessors that limit them.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

const bool registered = [] {
    RegisterEnum<CameraClearFlags>({{"SolidColor", 0}, {"DepthOnly", 1}});
    RegisterType<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    return true;
}();

constexpr float kMinNear = 0.01f;
constexpr float kMinDepthRange = 0.01f;
constexpr float kMinOrthographicSize = 1e-4f;

/// Keeps a divisor away from zero, keeping its sign.
float AwayFromZero(float value) {
    constexpr float kTiny = 1e-6f;
    if (value >= 0.0f && value < kTiny) return kTiny;
    if (value < 0.0f && value > -kTiny) return -kTiny;
    return value;
}

}  // namespace

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }

void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

Camera* Camera::main() {
    for (Camera* camera : EnabledList<Camera>::All())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledList<Camera>::All(); }

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    const int height = pixelHeight();
    const int width = pixelWidth();
    return height > 0 && width > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

float Camera::nearPlane() const { return std::isfinite(nearClipPlane) ? Mathf::Max(nearClipPlane, kMinNear) : kMinNear; }

float Camera::farPlane() const {
    // Keeps the far plane beyond the near one, because the projection divides by their difference:
    // near 5 with far 2 gives 5.01.
    const float nearest = nearPlane() + kMinDepthRange;
    return std::isfinite(farClipPlane) ? Mathf::Max(farClipPlane, nearest) : Mathf::Max(1000.0f, nearest);
}

float Camera::verticalFieldOfView() const {
    // At 180 degrees the half angle would reach 90, where the tangent has no finite value.
    return std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 0.01f, 179.0f) : 60.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The right-hand matrix applies first, so the position is removed before the rotation is
    // undone. With no scale involved, this is the exact inverse of cameraToWorldMatrix.
    return Matrix4x4::Rotate(Quaternion::Inverse(transform().rotation())) * Matrix4x4::Translate(-transform().position());
}

Matrix4x4 Camera::projectionMatrix() const {
    const float zNear = nearPlane();
    const float zFar = farPlane();
    if (!orthographic) return Matrix4x4::Perspective(verticalFieldOfView(), aspect(), zNear, zFar);
    float halfWidth = 0.0f, halfHeight = 0.0f;
    // The distance is ignored on the orthographic path, so 1 is only a placeholder.
    HalfExtentsAt(1.0f, halfWidth, halfHeight);
    Matrix4x4 r;
    r(0, 0) = 1.0f / halfWidth;
    r(1, 1) = 1.0f / halfHeight;
    // Maps depth linearly to [-1, 1]. With near 1 and far 5 the scale is 0.5 and the offset -1.5,
    // so 1 gives -1 and 5 gives 1.
    r(2, 2) = 2.0f / (zFar - zNear);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

void Camera::HalfExtentsAt(float distance, float& halfWidth, float& halfHeight) const {
    if (orthographic) {
        // A negative size counts as its absolute value, and the minimum keeps the projection from
        // dividing by zero.
        halfHeight = std::isfinite(orthographicSize) ? Mathf::Max(Mathf::Abs(orthographicSize), kMinOrthographicSize)
                                                     : 5.0f;
    } else {
        // With a 90 degree field of view the half height equals the distance. A negative distance
        // gives negative extents, which WorldToViewportPoint relies on for points behind the
        // camera.
        halfHeight = std::tan(verticalFieldOfView() * Mathf::Deg2Rad * 0.5f) * distance;
    }
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    float halfWidth = 0.0f, halfHeight = 0.0f;
    // Behind a perspective camera the extents are negative, so the point is mirrored: at 90
    // degrees and aspect 1, view x 1 and z -2 give 0.5 + 0.5 * 1 / -2 = 0.25. Callers can tell by
    // the negative z returned.
    HalfExtentsAt(orthographic ? 1.0f : AwayFromZero(view.z), halfWidth, halfHeight);
    return {0.5f + 0.5f * view.x / AwayFromZero(halfWidth), 0.5f + 0.5f * view.y / AwayFromZero(halfHeight), view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfWidth = 0.0f, halfHeight = 0.0f;
    HalfExtentsAt(viewport.z, halfWidth, halfHeight);
    // Stretches 0..1 to -1..1 before scaling. In perspective, a z of 0 makes both extents zero, so
    // every such point lands on the camera's position.
    const Vector3 view((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    // The minimum of 1 avoids dividing by zero when the screen is empty.
    return {screen.x / static_cast<float>(Mathf::Max(pixelWidth(), 1)),
            screen.y / static_cast<float>(Mathf::Max(pixelHeight(), 1)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The z passed in is replaced by the near plane's depth. That is at least 0.01, so the
    // perspective direction below cannot start from a zero depth.
    const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearPlane()));
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
