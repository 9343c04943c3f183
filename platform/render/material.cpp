/*
 * Registers materials for data files and answers questions about them from their property lists.
 * Nothing derived is cached: queue() asks surfaceMode(), which reads "_Mode" on each call, so a
 * changed property counts at once.
 */
#include "platform/render/material.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

// The lambda runs during static initialisation; the bool only gives it a place to run. The strings
// are the names data files use, so renaming one breaks existing files.
const bool registered = [] {
    RegisterEnum<ShaderKind>({{"Lit", 0}, {"Unlit", 1}, {"Water", 2}, {"Particle", 3}, {"Outline", 4}});
    RegisterType<ColorProperty>("ColorProperty").Field("name", &ColorProperty::name).Field("value", &ColorProperty::value);
    RegisterType<FloatProperty>("FloatProperty").Field("name", &FloatProperty::name).Field("value", &FloatProperty::value);
    RegisterType<Material>("Material")
        .Field("name", &Material::name)
        .Field("shader", &Material::shader)
        .Field("renderQueue", &Material::renderQueue)
        .Field("colors", &Material::colors)
        .Field("floats", &Material::floats)
        .Field("keywords", &Material::keywords);
    return true;
}();

}  // namespace

Color Material::GetColor(std::string_view property) const {
    if (const Color* value = FindNamed(colors, property)) return *value;
    return property == "_Color" ? Color::white() : Color::clear();
}

float Material::GetFloat(std::string_view property) const {
    const float* value = FindNamed(floats, property);
    return value ? *value : 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    return FindNamed(colors, property) || FindNamed(floats, property);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

// Removes every copy, since the public list can hold duplicates that EnableKeyword would not add.
void Material::DisableKeyword(std::string_view keyword) {
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

SurfaceMode Material::surfaceMode() const {
    switch (shader) {
        case ShaderKind::Lit:
        case ShaderKind::Water: {
            const float mode = GetFloat("_Mode");
            if (!(mode > 0.0f)) return SurfaceMode::Opaque;  // also NaN
            // Capping at 3 before rounding keeps huge or infinite values out of the int
            // conversion. 1.6 rounds to 2, Fade; 7 becomes 3, Transparent.
            return static_cast<SurfaceMode>(Mathf::Clamp(Mathf::RoundToInt(Mathf::Min(mode, 3.0f)), 0, 3));
        }
        case ShaderKind::Particle:
            return SurfaceMode::Transparent;
        default:
            return SurfaceMode::Opaque;
    }
}

int Material::queue() const {
    // Only negative values mean unset; 0 is a real queue that sorts before Geometry.
    if (renderQueue >= 0) return renderQueue;
    switch (surfaceMode()) {
        case SurfaceMode::Opaque:
            return RenderQueue::Geometry;
        case SurfaceMode::Cutout:
            return RenderQueue::AlphaTest;
        default:
            return RenderQueue::Transparent;
    }
}

// Fields are copied one by one, so a field added to Material needs a line here too. The lists are
// copied by value, and later changes to the clone leave the source alone.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(name + " (Instance)", shader);
    copy->renderQueue = renderQueue;
    copy->colors = colors;
    copy->floats = floats;
    copy->keywords = keywords;
    return copy;
}

}  // namespace engine
