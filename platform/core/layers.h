#pragma once
// Layer names and masks. Layers 0..31; a mask has bit n set for layer n.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    /// -1 for a name that no layer has.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    /// Names a layer (the game names its own layers once at start).
    static void Define(int layer, std::string name);
    static std::uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace engine
