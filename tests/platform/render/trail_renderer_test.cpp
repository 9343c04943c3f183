/*
 * Flies an object a fixed distance per frame and checks both the points its trail records and the
 * ribbon vertices that reach the camera's view. `Fly` moves the object before it steps the frame,
 * so the first point lies one step away from the start. Ages are counted in frames of 1/30 s
 * against the trail's lifetime.
 */
#include "platform/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::TrailRenderer;

class TrailTest : public RenderTest {
protected:
    void SetUp() override {
        Make("Camera", {0, 0, -10})->AddComponent<engine::Camera>();
        bullet = Make("Bullet", {0, 0, 0});
        trail = bullet->AddComponent<TrailRenderer>();
        trail->time = 0.25f;  // seven and a half frames
        trail->startWidth = 1.0f;
        trail->endWidth = 0.0f;
        trail->minVertexDistance = 0.5f;
    }

    /// Moves the bullet `step` along x before each frame.
    void Fly(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            bullet->transform().Translate({step, 0, 0}, engine::Space::World);
            Step();
        }
    }

    GameObject* bullet = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsWhereItsObjectWentAndForgetsOldPoints) {
    Fly(4, 1.0f);
    ASSERT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(trail->GetPosition(3), Vector3(4, 0, 0));

    Fly(4, 0.3f);  // closer than minVertexDistance between frames: every other frame
    // New points fall at x = 4.6 and 5.2, each 0.6 from the one before. The oldest point is seven
    // frames old, about 0.233 s, and so still within 0.25 s.
    EXPECT_EQ(trail->positionCount(), 6);

    Fly(10, 0.0f);  // standing still: everything ages out but the point it stands on
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(5.2f, 0, 0));
    // A single point spans no length, so no ribbon is drawn.
    EXPECT_TRUE(backend.views[0].trails.empty());
}

TEST_F(TrailTest, TheRibbonNarrowsWithAgeAndEndsAtTheObject) {
    Fly(3, 1.0f);
    const std::vector<engine::TrailVertex>& ribbon = backend.views[0].trails;
    ASSERT_EQ(ribbon.size(), 3u);
    // The ribbon runs from oldest to newest, so the back is the end at the object.
    EXPECT_EQ(ribbon.back().position, bullet->transform().position());
    EXPECT_NEAR(ribbon.back().width, 1.0f, 1e-5f);
    // Two frames old of 0.25 s.
    EXPECT_NEAR(ribbon.front().width, 1.0f - (2.0f / 30.0f) / 0.25f, 1e-4f);
    EXPECT_GT(ribbon[1].width, ribbon[0].width);
    EXPECT_LT(ribbon.front().color.a, 1.0f);
}

TEST_F(TrailTest, SwitchingTheTrailOffAndOnStartsItAfreshAtTheNewPlace) {
    Fly(3, 1.0f);
    trail->SetEnabled(false);
    bullet->transform().SetPosition({-50, 0, 0});  // back to the pool, then fired again
    trail->SetEnabled(true);
    // The points must be gone before the next frame, or a ribbon would stretch from x = 3 to the
    // new place.
    EXPECT_EQ(trail->positionCount(), 0);
    Fly(1, 1.0f);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(-49, 0, 0));

    trail->emitting = false;
    Fly(2, 1.0f);
    EXPECT_EQ(trail->positionCount(), 1) << "no new points while not emitting";
}

TEST_F(TrailTest, ALongLivedTrailKeepsABoundedNumberOfPoints) {
    // With this lifetime no point ages out, so only the limit can remove one.
    trail->time = 1e9f;
    trail->minVertexDistance = 0.0f;
    Fly(TrailRenderer::kPointLimit + 50, 1.0f);
    ASSERT_EQ(trail->positionCount(), TrailRenderer::kPointLimit);
    // Points were laid at x = 1, 2, 3 and so on; 50 too many push out x = 1 to 50.
    EXPECT_EQ(trail->GetPosition(0), Vector3(51, 0, 0)) << "the oldest went first";
}

}  // namespace
}  // namespace rendertest
