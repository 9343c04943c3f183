#include "platform/render/scene_render_settings.h"

#include "platform/core/type_registry.h"

namespace engine {
namespace {

// Wakes before the game's components so that their creation hooks see (and
// may change) the scene's values.
const bool registered = (RegisterType<SceneRenderSettings>("SceneRenderSettings")
                             .Priority(-1000)
                             .Field("lighting", &SceneRenderSettings::lighting),
                         true);

}  // namespace

void SceneRenderSettings::Awake() { RenderSettings::Apply(lighting); }

}  // namespace engine
