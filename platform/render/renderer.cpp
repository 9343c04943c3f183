/*
 * Holds the material slots and property blocks a mesh is drawn with, and keeps the renderer in
 * EnabledList while it is enabled. Copies made on demand by OwnCopyOf belong to ownMaterials, and
 * the slot is pointed at the copy. Property blocks are one for the whole renderer plus a per-slot
 * list grown on demand, each with a flag saying whether it counts; PropertyBlockFor picks between
 * them.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {

const bool Renderer::registered = (RegisterType<Renderer>("Renderer")
                                       .Field("materials", &Renderer::materialSlots)
                                       .Field("sortingOrder", &Renderer::sortingOrder),
                                   true);

Renderer::~Renderer() = default;

void Renderer::OnEnable() { EnabledList<Renderer>::Add(this); }

void Renderer::OnDisable() { EnabledList<Renderer>::Remove(this); }

Matrix4x4 Renderer::meshToWorld() const { return transform().localToWorldMatrix(); }

Material* Renderer::sharedMaterial() const { return materialSlots.empty() ? nullptr : materialSlots.front().Get(); }

void Renderer::SetSharedMaterial(Material* value) {
    if (materialSlots.empty())
        materialSlots.emplace_back(value);
    else
        materialSlots.front().Reset(value);
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> values) { materialSlots = std::move(values); }

bool Renderer::OwnsMaterial(const Material* candidate) const {
    return std::any_of(ownMaterials.begin(), ownMaterials.end(),
                       [candidate](const std::unique_ptr<Material>& own) { return own.get() == candidate; });
}

// A slot that already holds one of this renderer's copies is answered as it is, so repeated calls
// neither clone again nor lose edits. `slot` must exist, which is why material() adds an empty
// slot first.
Material* Renderer::OwnCopyOf(std::size_t slot) {
    Material* current = materialSlots[slot].Get();
    if (current && OwnsMaterial(current)) return current;
    ownMaterials.push_back(current ? current->Clone() : std::make_unique<Material>("Default (Instance)"));
    materialSlots[slot].Reset(ownMaterials.back().get());
    return ownMaterials.back().get();
}

Material* Renderer::material() {
    if (materialSlots.empty()) materialSlots.emplace_back();
    return OwnCopyOf(0);
}

const std::vector<Ref<Material>>& Renderer::materials() {
    // Two slots sharing one material end up with two separate copies, as the second still holds
    // the shared one at its turn.
    for (std::size_t i = 0; i < materialSlots.size(); ++i) OwnCopyOf(i);
    return materialSlots;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    hasRendererBlock = !block.isEmpty();
    rendererBlock = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    // Tested while signed: the cast below would turn a negative index into a huge one.
    if (materialIndex < 0 || materialIndex >= materialCount()) {
        Log::Error("Renderer on '" + name() + "': no material " + std::to_string(materialIndex) +
                   " for a property block (it has " + std::to_string(materialCount()) + ")");
        return;
    }
    const auto index = static_cast<std::size_t>(materialIndex);
    // A first block for slot 2 makes three entries; 0 and 1 stay unset and fall back to the
    // renderer-wide block.
    if (slotBlocks.size() <= index) slotBlocks.resize(index + 1);
    slotBlocks[index].set = !block.isEmpty();
    slotBlocks[index].block = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (hasRendererBlock)
        out = rendererBlock;
    else
        out.Clear();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    const auto index = static_cast<std::size_t>(materialIndex);
    if (materialIndex >= 0 && index < slotBlocks.size() && slotBlocks[index].set)
        out = slotBlocks[index].block;
    else
        out.Clear();
}

bool Renderer::HasPropertyBlock() const {
    return hasRendererBlock ||
           std::any_of(slotBlocks.begin(), slotBlocks.end(), [](const SlotBlock& slot) { return slot.set; });
}

// The answer points into this renderer's storage, so a later SetPropertyBlock can change the block
// or, when slotBlocks grows, move it.
const MaterialPropertyBlock* Renderer::PropertyBlockFor(int materialIndex) const {
    const auto index = static_cast<std::size_t>(materialIndex);
    if (materialIndex >= 0 && index < slotBlocks.size() && slotBlocks[index].set) return &slotBlocks[index].block;
    return hasRendererBlock ? &rendererBlock : nullptr;
}

}  // namespace engine
