/*
 * Registers the volume's fields and turns the winning volume's vignette into a screen overlay.
 * Enabling puts a volume in two lists, one for comparing volumes and one for supplying overlays.
 * Every volume asked for overlays runs the same comparison, and only the winner adds one.
 */
#include "platform/packages/post_processing/post_process_volume.h"

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

const bool registered = (RegisterType<PostProcessVolume>("PostProcessVolume")
                             .Field("weight", &PostProcessVolume::weight)
                             .Field("priority", &PostProcessVolume::priority),
                         true);

}  // namespace

void PostProcessVolume::OnEnable() {
    EnabledList<PostProcessVolume>::Add(this);
    EnabledList<ScreenOverlaySource>::Add(this);
}

void PostProcessVolume::OnDisable() {
    EnabledList<ScreenOverlaySource>::Remove(this);
    EnabledList<PostProcessVolume>::Remove(this);
}

bool PostProcessVolume::showsVignette() const {
    const Vignette* effect = vignette();
    return effect && effect->isActiveAndEnabled();
}

void PostProcessVolume::AddOverlays(std::vector<ScreenOverlay>& out) const {
    const PostProcessVolume* top = nullptr;
    for (const PostProcessVolume* volume : EnabledList<PostProcessVolume>::All())
        if (volume->showsVignette() && (!top || volume->priority >= top->priority)) top = volume;
    // With priorities 0, 5 and 5 the second 5 wins, because >= lets a later list entry replace an
    // equal one.
    if (top != this) return;
    const Vignette& effect = *vignette();
    ScreenOverlay overlay;
    overlay.kind = ScreenOverlay::Kind::Vignette;
    overlay.color = effect.color;
    // Clamping the weight first means intensity 0.8 at weight 2 stays 0.8.
    overlay.intensity = Mathf::Clamp01(effect.intensity * Mathf::Clamp01(weight));
    overlay.smoothness = Mathf::Clamp01(effect.smoothness);
    overlay.center = effect.center;
    out.push_back(overlay);
}

}  // namespace engine
