/*
 * Registers the fog and ambient light fields by name and holds the one SceneLighting behind all
 * RenderSettings accessors.
 */
#include "platform/render/render_settings.h"

#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = [] {
    RegisterEnum<FogMode>({{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
    RegisterType<SceneLighting>("SceneLighting")
        .Field("fog", &SceneLighting::fog)
        .Field("fogMode", &SceneLighting::fogMode)
        .Field("fogColor", &SceneLighting::fogColor)
        .Field("fogDensity", &SceneLighting::fogDensity)
        .Field("fogStartDistance", &SceneLighting::fogStartDistance)
        .Field("fogEndDistance", &SceneLighting::fogEndDistance)
        .Field("ambientLight", &SceneLighting::ambientLight);
    return true;
}();

}  // namespace

// Built on the first call, so code that runs during static initialisation can use it too.
SceneLighting& RenderSettings::state() {
    static SceneLighting settings;
    return settings;
}

}  // namespace engine
