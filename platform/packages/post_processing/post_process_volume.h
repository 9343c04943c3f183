#pragma once
// Holds the post-processing effects on its object (for now the Vignette) and
// puts them on screen while it is enabled. Of several enabled volumes, the
// one with the highest priority that has an enabled vignette shows it
// (a tie goes to the one enabled last), with its intensity times `weight`.
//   {"name": "PostFX", "components": [
//     {"type": "PostProcessVolume"},
//     {"type": "Vignette", "color": "#FF0000", "intensity": 0}]}
#include <vector>

#include "platform/core/component.h"
#include "platform/packages/post_processing/vignette.h"
#include "platform/render/screen_overlay_source.h"

namespace engine {

class PostProcessVolume : public Component, public ScreenOverlaySource {
public:
    /// 0 to 1: how strongly the effects show.
    float weight = 1.0f;
    int priority = 0;

    /// The vignette on this object; nullptr when it has none.
    Vignette* vignette() const { return GetComponent<Vignette>(); }

    void AddOverlays(std::vector<ScreenOverlay>& out) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Enabled, with an enabled vignette.
    bool showsVignette() const;
};

}  // namespace engine
