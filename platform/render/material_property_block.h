#pragma once
// Per-renderer overrides of material properties ("_Color", "_Mode", ...)
// that leave the shared material alone and make no material copy. A block is
// a value: Renderer::SetPropertyBlock copies it in, GetPropertyBlock copies it
// out, and the renderer draws with its copy.
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/named_values.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, const Color& value) { SetNamed(colorList, property, value); }
    void SetFloat(std::string_view property, float value) { SetNamed(floatList, property, value); }
    /// (0, 0, 0, 0) when the block does not set it.
    Color GetColor(std::string_view property) const;
    /// 0 when the block does not set it.
    float GetFloat(std::string_view property) const;
    bool HasColor(std::string_view property) const { return FindNamed(colorList, property) != nullptr; }
    bool HasFloat(std::string_view property) const { return FindNamed(floatList, property) != nullptr; }

    void Clear() {
        colorList.clear();
        floatList.clear();
    }
    bool isEmpty() const { return colorList.empty() && floatList.empty(); }

    const std::vector<ColorProperty>& colors() const { return colorList; }
    const std::vector<FloatProperty>& floats() const { return floatList; }

private:
    std::vector<ColorProperty> colorList;
    std::vector<FloatProperty> floatList;
};

}  // namespace engine
