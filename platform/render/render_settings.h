#pragma once
// The scene's fog and ambient light, as game code reads and sets them
// (RenderSettings::SetFogColor). One set for the process: a scene that wants
// its own look sets it on creation (see SceneRenderSettings); otherwise the
// previous scene's values stay.
#include "platform/core/color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SceneLighting {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    /// Exponential modes: fog = 1 - exp(-(density * distance)) (squared inside for ExponentialSquared).
    float fogDensity = 0.01f;
    /// Linear mode: no fog before fogStartDistance, full fog from fogEndDistance (world units from the camera).
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
};

class RenderSettings {
public:
    static const SceneLighting& current() { return state(); }
    static void Apply(const SceneLighting& lighting) { state() = lighting; }
    static void ResetToDefaults() { state() = SceneLighting(); }

    static bool fog() { return state().fog; }
    static void SetFog(bool on) { state().fog = on; }
    static FogMode fogMode() { return state().fogMode; }
    static void SetFogMode(FogMode mode) { state().fogMode = mode; }
    static Color fogColor() { return state().fogColor; }
    static void SetFogColor(const Color& color) { state().fogColor = color; }
    static float fogDensity() { return state().fogDensity; }
    static void SetFogDensity(float density) { state().fogDensity = density; }
    static float fogStartDistance() { return state().fogStartDistance; }
    static void SetFogStartDistance(float distance) { state().fogStartDistance = distance; }
    static float fogEndDistance() { return state().fogEndDistance; }
    static void SetFogEndDistance(float distance) { state().fogEndDistance = distance; }
    static Color ambientLight() { return state().ambientLight; }
    static void SetAmbientLight(const Color& color) { state().ambientLight = color; }

private:
    static SceneLighting& state();
};

}  // namespace engine
