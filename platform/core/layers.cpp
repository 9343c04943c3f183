/*
 * Keeps one process-wide table of 32 layer names, seeded with defaults, which Define overwrites
 * and both lookups read.
 */
#include "platform/core/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
    // Built on first call, so even static initialisers elsewhere can use it.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> initial;
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    // Duplicates resolve to the lowest index; skipping unnamed slots makes an empty name give -1.
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

void Layers::Define(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

}  // namespace engine
