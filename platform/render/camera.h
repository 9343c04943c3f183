#pragma once
// A camera: where the scene is seen from and how it is projected. It looks
// along its object's forward axis (+z), +y up, in the engine's left-handed
// space, and always covers the whole screen (Screen::width() x height()).
//
// Spaces used by the conversions:
// - view space: the camera's own axes, x right, y up, +z forward (no flip);
// - viewport: (0, 0) bottom left to (1, 1) top right;
// - screen: pixels, (0, 0) bottom left, y up, as Input reports the pointer;
// - the z of a viewport or screen point is the distance along the camera's
//   forward axis, in world units.
#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/ray.h"
#include "platform/core/vector3.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly };

class Camera : public Component {
public:
    /// Vertical, in degrees (kept within (0, 180)).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    /// Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.0f;
    /// Layers this camera draws (bit n for layer n).
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    /// The first enabled camera, in the order they were enabled, whose
    /// object is tagged "MainCamera"; nullptr when none.
    static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the screen (1 for an empty screen).
    float aspect() const;

    /// World space to view space (rotation and position only; scale is ignored).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    /// View space to clip space: NDC z in [-1, 1] from near to far, clip w
    /// the view depth for perspective (see Matrix4x4::Perspective).
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// From the near plane through the point: away from the camera's position
    /// for perspective, along the forward axis for orthographic.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The clip planes and field of view as the projection uses them.
    float nearPlane() const;
    float farPlane() const;
    float verticalFieldOfView() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half width and half height of the view at view depth `distance`.
    void HalfExtentsAt(float distance, float& halfWidth, float& halfHeight) const;
};

}  // namespace engine
