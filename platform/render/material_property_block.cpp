/*
 * Looks properties up in the block's own lists; an unset "_Color" reads clear here, not white as
 * in Material.
 */
#include "platform/render/material_property_block.h"

namespace engine {

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    const Color* value = FindNamed(colorList, property);
    return value ? *value : Color::clear();
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    const float* value = FindNamed(floatList, property);
    return value ? *value : 0.0f;
}

}  // namespace engine
