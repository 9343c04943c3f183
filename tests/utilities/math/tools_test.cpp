/*
 * Checks the static helpers of Tools against small scenes and geometry worked out by hand. The
 * tests on the shared fixture start a whole engine host, and those for rays and canvas placement
 * step one frame between building the scene and querying it. The ToolsGeometry tests create no
 * engine at all and call the helpers on plain values. Positions and directions are compared within
 * a tolerance, while hit objects and misses must match exactly.
 */
#include "utilities/math/tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/host/engine_host.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using DorvelUtils::Tools;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    // The tolerance bounds the length of the whole difference, not the difference on each axis. A
    // NaN coordinate makes this comparison false, so it is reported as a failure.
    if (Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// GoogleTest constructs a new fixture for each test, so the host is started before the test body
// creates its first object.
class ToolsTest : public ::testing::Test {
protected:
    /// A camera at `position` looking along +z.
    engine::Camera* MakeCamera(const Vector3& position) {
        // The rotation is left as created, and that is what makes the camera look along +z.
        GameObject* object = GameObject::Create("Camera");
        object->transform().SetPosition(position);
        return object->AddComponent<engine::Camera>();
    }

    // Must stay declared before the reference below: members are initialised in declaration order,
    // and the engine is obtained from this host.
    engine::EngineHost host{engine::HostSetup(SNAPJAW_FIXTURES)};
    engine::Engine& engine = host.engine();
};

// The mesh renderer overload colours a single material slot and can also set a mode; the skinned
// overload takes neither and colours both slots.
TEST_F(ToolsTest, ColourBlocksGoToOneSlotOrTheWholeSkinnedRenderer) {
    engine::Material material("Body");
    auto* renderer = GameObject::Create("Animal")->AddComponent<engine::MeshRenderer>();
    // The same material fills both slots, so only per-slot property blocks can give them different
    // colours.
    renderer->SetSharedMaterials({&material, &material});

    // The last two arguments are the mode and the slot. Mode 3 is stored as _Mode and turns the
    // given alpha of 0.5 into 1; slot 0 must stay without a block.
    Tools::SetMeshMaterialColorProperty(Color(1, 0, 0, 0.5f), renderer, 3, 1);
    const engine::MaterialPropertyBlock* block = renderer->PropertyBlockFor(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetColor("_Color"), Color(1, 0, 0, 1));  // alpha forced with a mode
    EXPECT_EQ(block->GetFloat("_Mode"), 3.0f);
    EXPECT_EQ(renderer->PropertyBlockFor(0), nullptr);

    // A mode of -1 means no mode: alpha keeps its 0.25 and _Mode is not written. Slot 0 had no
    // block before, so what is read here comes from this call alone.
    Tools::SetMeshMaterialColorProperty(Color(0, 1, 0, 0.25f), renderer, -1, 0);
    block = renderer->PropertyBlockFor(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetColor("_Color"), Color(0, 1, 0, 0.25f));
    EXPECT_FALSE(block->HasFloat("_Mode"));

    auto* skinned = GameObject::Create("Body")->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->SetSharedMaterials({&material, &material});
    Tools::SetMeshMaterialColorProperty(Color(0, 0, 1, 0.5f), skinned);
    for (int slot : {0, 1}) {
        block = skinned->PropertyBlockFor(slot);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetColor("_Color"), Color(0, 0, 1, 0.5f));
    }

    // Capturing starts here so that the count covers just the three null calls, each of which must
    // report an error and return.
    engine::LogCapture log;
    Tools::SetMeshMaterialColorProperty(Color(), nullptr, -1, 0);
    // The cast names the skinned overload, since a bare nullptr carries no renderer type.
    Tools::SetMeshMaterialColorProperty(Color(), static_cast<engine::SkinnedMeshRenderer*>(nullptr));
    Tools::ChangeParticleStartColor(nullptr, Color());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

// The point form answers a miss with the zero vector, the object form with nullptr. A third
// argument narrows the search, either by distance or by layer.
TEST_F(ToolsTest, ScreenRaysFindTheFirstColliderWithinDistanceAndLayers) {
    // The crate stays at the origin, so from z = -10 its near face is met at z = -0.5.
    engine::Camera* camera = MakeCamera({0, 0, -10});
    GameObject* box = GameObject::Create("Crate");
    box->AddComponent<engine::BoxCollider>();
    box->SetLayer(8);
    engine.Frame(1.0 / 30.0);
    // Half the width and height is the pixel on the camera's axis, so that ray runs straight into
    // the crate, while the ray through pixel (1, 1) passes it by.
    const Vector3 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0);
    const Vector3 corner(1, 1, 0);

    EXPECT_TRUE(Near(Tools::ScreenPointToRayOutPoint(camera, centre), Vector3(0, 0, -0.5f)));
    EXPECT_EQ(Tools::ScreenPointToRayOutPoint(camera, corner), Vector3::zero());
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(camera, centre), box);
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(camera, corner), nullptr);
    // The type of the third argument selects the overload: a float is a maximum distance, which 20
    // satisfies and 5 does not, while a Mask result selects layers.
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(camera, centre, 20.0f), box);
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(camera, centre, 5.0f), nullptr);  // the crate is 9.2 away
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(camera, centre, engine::Layers::Mask(8)), box);
    // Same ray as the hit above; the crate is on layer 8, so a mask for layer 9 alone excludes it.
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(camera, centre, engine::Layers::Mask(9)), nullptr);

    const Vector3 screenAt(100, 200, 5);
    // Compared with the camera's own conversion, so the helper may not shift or scale the result.
    EXPECT_TRUE(Near(Tools::ScreenToWorld(camera, screenAt), camera->ScreenToWorldPoint(screenAt)));
    EXPECT_EQ(Tools::ScreenPointToRayOutObject(nullptr, centre), nullptr);
}

// For a canvas with its default settings, canvas x and y match screen pixels. The depth is that of
// the canvas, not the depth of the world point.
TEST_F(ToolsTest, WorldToUISpaceLandsUnderTheScreenPoint) {
    engine::Camera* camera = MakeCamera({0, 0, 0});
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine.Frame(1.0 / 30.0);
    // The first point lies straight ahead of the camera; the second is off to one side and below,
    // so a swapped axis or a flipped sign would show.
    for (const Vector3& world : {Vector3(0, 0, 10), Vector3(2, -3, 8)}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Vector3 onCanvas = Tools::WorldToUISpace(camera, canvas, world);
        EXPECT_NEAR(onCanvas.x, screen.x, 1e-2f);
        EXPECT_NEAR(onCanvas.y, screen.y, 1e-2f);
        EXPECT_NEAR(onCanvas.z, canvasObject->transform().position().z, 1e-4f);
    }
}

TEST(ToolsGeometry, RotationYToDirectionTurnsYawByAtan2OfMinusDzAndDx) {
    struct Case {
        Vector3 to;
        float yaw;
    };
    // Yaw is atan2(-dz, dx) in degrees. For (0, 5, 1) that is atan2(-1, 0) = -90, and the height
    // of 5 has no influence. A zero or tiny offset must still give a usable yaw of 0.
    const Case cases[] = {{{3, 0, 0}, 0}, {{0, 5, 1}, -90}, {{0, 0, -1}, 90}, {{-1, 0, 0}, 180}, {{0, 0, 0}, 0},
                          {{0.000001f, 0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const Quaternion expected = Quaternion::Euler(10, c.yaw, -20);
        // The angle between the rotations is measured instead of their components, so a yaw of 180
        // and one of -180 count as the same turn. The 10 and -20 must pass through as x and z
        // angles.
        EXPECT_LT(Quaternion::Angle(Tools::RotationYToDirection(Vector3::zero(), c.to, 10, -20), expected), 0.01f);
    }
}

TEST(ToolsGeometry, CirclesAndRadii) {
    Tools tools;
    // Called on an instance, unlike the other helpers here. For these inputs x moves from 1 to
    // 2.5, while y and z stay those of the centre.
    EXPECT_TRUE(Near(tools.GetPointOnCircle({1, 2, 3}, 2, engine::Mathf::PI / 4), Vector3(2.5f, 2, 3)));

    const Vector3 centre(1, 2, 3);
    // Four points are 90 degrees apart, starting on +x and turning towards +z: the offsets from
    // the centre are (2, 0, 0), (0, 0, 2), (-2, 0, 0) and (0, 0, -2).
    auto [points, rotations] = Tools::CreateCirclePointsAroundCenter(4, centre, 2, true);
    const std::vector<Vector3> expected = {{3, 2, 3}, {1, 2, 5}, {-1, 2, 3}, {1, 2, 1}};
    ASSERT_EQ(points.size(), 4u);
    ASSERT_EQ(rotations.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(points[i], expected[i]));
        // Rotating the forward vector shows where the point faces; with the flag true that is the
        // unit direction back to the centre.
        EXPECT_TRUE(Near(rotations[i] * Vector3::forward(), (centre - points[i]).normalized()));
    }
    auto away = Tools::CreateCirclePointsAroundCenter(3, centre, 2, false);
    // The first point lies on +x from the centre, so facing away means facing along +x.
    EXPECT_TRUE(Near(away.second[0] * Vector3::forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Tools::CreateCirclePointsAroundCenter(0, centre, 2, true).first.empty());

    // Seeding makes a failure repeatable. The checks themselves hold for any angle: height of the
    // centre, distance equal to the radius, and facing in or out.
    engine::Random::InitState(1);
    for (bool toCentre : {true, false}) {
        auto [point, rotation] = Tools::RandomCircle(centre, 4, toCentre);
        EXPECT_FLOAT_EQ(point.y, centre.y);
        EXPECT_NEAR(Vector3::Distance(point, centre), 4.0f, 1e-4f);
        const Vector3 facing = (toCentre ? centre - point : point - centre).normalized();
        EXPECT_TRUE(Near(rotation * Vector3::forward(), facing));
    }

    // The generator is seeded twice with the same value so that the helper draws the same two
    // samples as a and b. The expected point takes x from the first draw and z from the second and
    // keeps the centre's height, so changing the number or order of draws breaks this check.
    engine::Random::InitState(7);
    const Vector3 a = engine::Random::insideUnitSphere();
    const Vector3 b = engine::Random::insideUnitSphere();
    engine::Random::InitState(7);
    EXPECT_TRUE(Near(Tools::GetRandomPositionInsideUnitSphere(centre, 3), Vector3(1 + a.x * 3, 2, 3 + b.z * 3)));

    struct Case {
        Vector3 location;
        Vector3 pulled;
        bool within;
    };
    // A point outside is pulled back along its line to the centre. (1, 2, 13) is 10 away on z and
    // ends at z = 3 + 2 = 5; the offset (-6, 8, 0) has length 10 and shrinks to (-1.2, 1.6, 0), so
    // height counts as well.
    const Case cases[] = {{{1, 2, 3}, {1, 2, 3}, true},
                          {{3, 2, 3}, {3, 2, 3}, true},  // on the sphere counts as within
                          {{1, 2, 13}, {1, 2, 5}, false},
                          {{-5, 10, 3}, centre + Vector3(-6, 8, 0).normalized() * 2, false}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Tools::PositionWithinRadius(2, centre, c.location), c.pulled));
        EXPECT_EQ(Tools::IsTargetPositionWithinRadius(2, centre, c.location), c.within);
    }
}

TEST(ToolsObjects, FrontPositionAndParticleColour) {
    // An Engine without a host is enough here, as the test uses no screen, camera or canvas.
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    GameObject* object = GameObject::Create("Gunner");
    object->transform().SetPosition({1, 0, 1});
    // With no rotation, forward is +z, so two units ahead of (1, 0, 1) is (1, 0, 3).
    EXPECT_TRUE(Near(Tools::SomePositionFrontOfTransform(object->transform(), 2), Vector3(1, 0, 3)));
    object->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    const Quaternion rotation = object->transform().rotation();
    const Vector3 turned = Quaternion::AngleAxis(rotation.y, Vector3::up()) * object->transform().forward();
    EXPECT_TRUE(Near(Tools::SomePositionFrontOfTransform(object->transform(), 2), Vector3(1, 0, 1) + turned * 2));

    auto* particles = object->AddComponent<engine::ParticleSystem>();
    Tools::ChangeParticleStartColor(particles, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(particles->startColor, Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace
