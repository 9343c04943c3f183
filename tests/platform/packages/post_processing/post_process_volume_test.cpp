/*
 * Puts volumes and vignettes on objects, steps the render harness and inspects the overlays the
 * backend received. One overlay is expected at most: the vignette from the enabled volume of
 * highest priority, its intensity multiplied by the volume's weight.
 */
#include "platform/packages/post_processing/post_process_volume.h"

#include <gtest/gtest.h>

#include "platform/packages/post_processing/vignette.h"
#include "tests/platform/render/render_harness.h"

namespace rendertest {
namespace {

using engine::PostProcessVolume;
using engine::Vignette;

class PostProcessTest : public RenderTest {
protected:
    Vignette* MakeVolume(const std::string& name, int priority, float weight) {
        GameObject* object = Make(name);
        auto* volume = object->AddComponent<PostProcessVolume>();
        volume->priority = priority;
        volume->weight = weight;
        return object->AddComponent<Vignette>();
    }
};

TEST_F(PostProcessTest, TheVignetteOfTheTopVolumeIsOverlaidWithItsWeight) {
    Vignette* hit = MakeVolume("Global", 0, 0.5f);
    hit->color = engine::Color::red();
    hit->intensity = 0.6f;
    Step();
    ASSERT_EQ(backend.overlays.size(), 1u);
    EXPECT_EQ(backend.overlays[0].kind, engine::ScreenOverlay::Kind::Vignette);
    EXPECT_EQ(backend.overlays[0].color, engine::Color::red());
    // Intensity 0.6 times weight 0.5.
    EXPECT_NEAR(backend.overlays[0].intensity, 0.3f, 1e-6f);

    // The game writes the vignette each frame while it fades.
    hit->intensity = 0.4f;
    Step();
    EXPECT_NEAR(backend.overlays[0].intensity, 0.2f, 1e-6f);

    // Priority 5 beats 0, and the lower vignette is replaced, not blended in.
    Vignette* boost = MakeVolume("Boost", 5, 1.0f);
    boost->color = engine::Color::blue();
    boost->intensity = 0.9f;
    Step();
    ASSERT_EQ(backend.overlays.size(), 1u);
    EXPECT_EQ(backend.overlays[0].color, engine::Color::blue());

    // Switching off the vignette alone, with its volume still on, is enough to fall back to the
    // lower volume.
    boost->SetEnabled(false);
    Step();
    ASSERT_EQ(backend.overlays.size(), 1u);
    EXPECT_EQ(backend.overlays[0].color, engine::Color::red());
    EXPECT_EQ(hit->gameObject().GetComponent<PostProcessVolume>()->vignette(), hit);

    // Here the volume goes off while its vignette stays on; Boost's vignette is still off, so
    // nothing is left to draw.
    hit->gameObject().GetComponent<PostProcessVolume>()->SetEnabled(false);
    Step();
    EXPECT_TRUE(backend.overlays.empty());
}

}  // namespace
}  // namespace rendertest
