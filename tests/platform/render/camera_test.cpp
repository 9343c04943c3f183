/*
 * Checks that a camera's conversions between world, viewport and screen space undo each other,
 * agree with the projection matrix and match points worked out by hand. The fixture places cameras
 * of either projection with fixed lens values, and the tests send points through the conversions
 * both ways within a tolerance. Further tests follow which camera counts as the main one while
 * cameras are switched off and on, and feed in impossible lens values to see that the results stay
 * finite.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/quaternion.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::Camera;
using engine::Quaternion;

// Compares axis by axis, so a failure shows which one is off. The failure is reported at a line in
// here, not at the caller's, so `what` has to say which case it was.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public RenderTest {
protected:
    // Sets the lens values of both projections whichever is in use, so a test can flip the flag
    // later. The size of 4 is half the height of the orthographic view, which runs from -4 to 4.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, bool orthographic) {
        GameObject* object = Make("Camera", position);
        object->transform().SetEulerAngles(euler);
        Camera* camera = object->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 4.0f;
        camera->fieldOfView = 50.0f;
        return camera;
    }
};

TEST_F(CameraTest, WorldPointsSurviveTheTripThroughTheScreenAndBackAlongTheRay) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 euler;
        bool orthographic;
    };
    const Case cases[] = {
        {"perspective, level", {0, 0, 0}, {0, 0, 0}, false},
        {"perspective, tilted and turned", {1, 6, -10}, {25, 30, 5}, false},
        {"orthographic, looking down", {0, 20, 0}, {90, 0, 0}, true},
        {"orthographic, turned", {3, 2, -5}, {10, -40, 0}, true},
    };
    // All four lie inside both kinds of view. The tightest is depth 5, where a 50 degree lens
    // reaches 2.33 up and, at aspect 2, 4.66 sideways.
    const Vector3 offsets[] = {{0, 0, 8}, {2, -1, 12}, {-3, 1.5f, 5}, {0.5f, 0.7f, 30}};
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.position, c.euler, c.orthographic);
        for (const Vector3& offset : offsets) {
            const std::string what = std::string(c.name) + " at offset " + std::to_string(offset.x);
            // A point in front of the camera, given in its own axes.
            const Vector3 world = camera->transform().TransformPoint(offset);
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // Screen z is the distance along the view axis in world units, not a value scaled to
            // 0..1; the way back to the world depends on it.
            EXPECT_NEAR(screen.z, offset.z, 1e-3f) << what;

            ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, what);
            const engine::Ray ray = camera->ScreenPointToRay(screen);
            // The dot product is the distance along the ray only if the direction has length one,
            // so reaching the point with GetPoint(along) checks that as well.
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << what;
            ExpectNear(ray.GetPoint(along), world, 2e-3f, what);
            // The ray starts on the near plane.
            EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane, 1e-4f) << what;

            // The projection matrix agrees with the conversions.
            const engine::Vector4 clip =
                camera->projectionMatrix() * engine::Vector4(camera->worldToCameraMatrix().MultiplyPoint3x4(world), 1);
            // Dividing clip x and y by w gives -1 to 1 across the view, which 0.5 + 0.5 * n turns
            // into the viewport's 0 to 1.
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            EXPECT_NEAR(viewport.x, 0.5f + 0.5f * clip.x / clip.w, 1e-4f) << what;
            EXPECT_NEAR(viewport.y, 0.5f + 0.5f * clip.y / clip.w, 1e-4f) << what;
        }
        engine::Object::Destroy(&camera->gameObject());
        Step();
    }
}

TEST_F(CameraTest, ViewportCornersSpanTheViewAtTheGivenDistance) {
    // The screen is 1000 x 500: aspect 2.
    Camera* perspective = MakeCamera({0, 1, 0}, {0, 0, 0}, false);
    perspective->fieldOfView = 90.0f;  // half height = distance
    Camera* orthographic = MakeCamera({0, 0, -5}, {0, 90, 0}, true);  // looks along +x, right is -z
    struct Case {
        Camera* camera;
        Vector3 viewport;
        Vector3 world;
    };
    // Perspective at depth 10 has half height 10 and half width 20 around an eye at y 1, so the
    // lower left corner is (-20, -9, 10). Orthographic spans 4 by 8 at any depth: looking along +x
    // with left at +z, viewport (0, 0, 1) is x 1, y -4, z -5 + 8 = 3.
    const Case cases[] = {
        {perspective, {0, 0, 10}, {-20, -9, 10}},
        {perspective, {1, 1, 10}, {20, 11, 10}},
        {perspective, {1, 0, 2}, {4, -1, 2}},
        {perspective, {0.5f, 0.5f, 3}, {0, 1, 3}},
        {orthographic, {0, 0, 1}, {1, -4, 3}},
        {orthographic, {1, 1, 7}, {7, 4, -13}},
    };
    for (const Case& c : cases) {
        const std::string what = c.camera->orthographic ? "orthographic" : "perspective";
        ExpectNear(c.camera->ViewportToWorldPoint(c.viewport), c.world, 1e-4f, what);
        ExpectNear(c.camera->WorldToViewportPoint(c.world), c.viewport, 1e-4f, what);
        const Vector3 screen(c.viewport.x * kScreenWidth, c.viewport.y * kScreenHeight, c.viewport.z);
        ExpectNear(c.camera->WorldToScreenPoint(c.world), screen, 1e-2f, what);
    }
    // Orthographic rays are parallel to the view axis.
    const engine::Ray ray = orthographic->ViewportPointToRay({1, 0, 0});
    ExpectNear(ray.direction, {1, 0, 0}, 1e-5f, "orthographic ray");
    // Lower right corner on the near plane: x is the 0.3 from the eye to that plane, y is -4 and z
    // is -5 - 8 = -13.
    ExpectNear(ray.origin, {0.3f, -4, -13}, 1e-4f, "orthographic ray");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first and enabled, yet it must be passed over because it lacks the tag.
    Camera* untagged = MakeCamera({}, {}, false);
    GameObject* first = Make("First");
    first->SetTag("MainCamera");
    Camera* firstCamera = first->AddComponent<Camera>();
    GameObject* second = Make("Second");
    second->SetTag("MainCamera");
    Camera* secondCamera = second->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), firstCamera);
    firstCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCamera);
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    firstCamera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), firstCamera);
    // The untagged camera and the first one; the second is still left out, since its object is
    // inactive.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras().front(), untagged);
}

TEST_F(CameraTest, BadLensValuesStillGiveFiniteConversions) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    // The near plane lies behind the eye, the far plane behind that, and the angle is more than a
    // full turn.
    camera->nearClipPlane = -1.0f;
    camera->farClipPlane = -5.0f;
    camera->fieldOfView = 400.0f;
    const engine::Matrix4x4 projection = camera->projectionMatrix();
    for (float value : projection.m) EXPECT_TRUE(std::isfinite(value));
    // The depth here is zero, so a plain division by it would give infinity or NaN.
    const Vector3 screen = camera->WorldToScreenPoint({0, 0, 0});  // at the eye itself
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    camera->orthographic = true;
    // A view without height, while the clip planes keep their bad values from above.
    camera->orthographicSize = 0.0f;
    const engine::Ray ray = camera->ScreenPointToRay({10, 10, 0});
    EXPECT_TRUE(std::isfinite(ray.origin.x) && std::isfinite(ray.direction.z));
}

}  // namespace
}  // namespace rendertest
