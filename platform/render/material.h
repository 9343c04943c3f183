#pragma once
// How a surface looks: a shader kind, colour and float properties by name,
// keywords, and where it sorts (the render queue).
//
// Properties the renderer reads:
//   "_Color"          base colour, multiplied with the vertex colours (white when unset)
//   "_EmissionColor"  added light, used when the keyword "_EMISSION" is on
//   "_Mode"           for Lit and Water: 0 opaque, 1 cutout, 2 fade, 3 transparent
//   "_Cutoff"         alpha threshold of cutout (0.5 when unset)
// Other names are kept and handed to the renderer as they are.
//
// A material in a data file (materials/croc_body.json):
//   {"type": "Material", "name": "CrocBody", "shader": "Lit",
//    "colors": [{"name": "_Color", "value": "#3A8C3A"}],
//    "floats": [{"name": "_Mode", "value": 2}], "keywords": ["_EMISSION"]}
//
// Materials are shared: writing to one changes every renderer that uses it.
// Renderer::material() gives a renderer its own copy first (see renderer.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/color.h"
#include "platform/render/named_values.h"

namespace engine {

enum class ShaderKind {
    Lit,       // flat-shaded diffuse: directional lights, ambient, fog
    Unlit,     // colour only, with fog
    Water,     // lit surface with moving waves; transparent when "_Mode" says so
    Particle,  // alpha-blended billboards and trails, no lighting
    Outline,   // the silhouette pass of the outline effect
};

/// How a Lit or Water surface is drawn, from its "_Mode" float.
enum class SurfaceMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

/// Render queues: lower draws first. Opaque things sort front to back,
/// transparent ones (above kTransparentQueueStart) back to front.
struct RenderQueue {
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int kTransparentQueueStart = 2500;
};

class Material final : public Asset {
public:
    Material() = default;
    explicit Material(std::string materialName, ShaderKind kind = ShaderKind::Lit)
        : name(std::move(materialName)), shader(kind) {}

    std::string name = "Material";
    ShaderKind shader = ShaderKind::Lit;
    /// -1: from the shader kind and "_Mode".
    int renderQueue = -1;
    std::vector<ColorProperty> colors;
    std::vector<FloatProperty> floats;
    std::vector<std::string> keywords;

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    /// "_Color" reads white when unset, any other colour (0, 0, 0, 0).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value) { SetNamed(colors, property, value); }
    /// 0 when unset.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { SetNamed(floats, property, value); }
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// From "_Mode" for Lit and Water (rounded, out-of-range values clamped);
    /// Particle is always Transparent, the other kinds Opaque.
    SurfaceMode surfaceMode() const;
    /// renderQueue when set, else from surfaceMode().
    int queue() const;
    bool isTransparent() const { return queue() > RenderQueue::kTransparentQueueStart; }

    /// An unregistered copy named "<name> (Instance)"; the caller owns it.
    std::unique_ptr<Material> Clone() const;
};

}  // namespace engine
