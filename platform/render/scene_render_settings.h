#pragma once
// A scene's own fog and ambient light, applied to RenderSettings when the
// component wakes (before the game's components of the scene change them):
//   {"type": "SceneRenderSettings", "lighting": {"fog": true, "fogColor": "#9AD3E8"}}
#include "platform/core/component.h"
#include "platform/render/render_settings.h"

namespace engine {

class SceneRenderSettings : public Component {
public:
    SceneLighting lighting;

    void Awake() override;
};

}  // namespace engine
