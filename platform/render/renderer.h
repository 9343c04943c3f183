#pragma once
// Base of everything that draws a mesh: its material slots, property blocks,
// sort order and world bounds. Draws only while enabled and active.
//
// Materials. Slot i draws submesh i of the mesh; slots past the last submesh
// draw the last submesh again (an extra pass, as the outline effect uses).
// With no slot at all every submesh draws with the default material.
// - sharedMaterial()/sharedMaterials() are what the slots hold, as they are;
//   writing to them changes every renderer sharing them.
// - material()/materials() first give this renderer its own copy of each
//   shared material ("<name> (Instance)"), once, and answer the copies;
//   writing to them changes this renderer only. The copies live as long as
//   the renderer.
// - SetSharedMaterial(s) puts materials into the slots as they are (a later
//   material() copies them again).
//
// Property blocks. A block for one slot (SetPropertyBlock(block, index))
// replaces, for that slot, the renderer-wide block (SetPropertyBlock(block));
// the renderer draws a property from the block when the block has it, else
// from the material. Setting an empty block removes it.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/ref.h"
#include "platform/core/bounds.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"

namespace engine {

class Mesh;

class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override;

    /// Ties between draws of one render queue: lower draws first.
    int sortingOrder = 0;

    // Materials.
    Material* sharedMaterial() const;
    const std::vector<Ref<Material>>& sharedMaterials() const { return materialSlots; }
    void SetSharedMaterial(Material* value);
    void SetSharedMaterials(std::vector<Ref<Material>> values);
    /// This renderer's own copy of slot 0 (made on first use; a fresh
    /// default material when the slot is empty).
    Material* material();
    /// This renderer's own copies of every slot.
    const std::vector<Ref<Material>>& materials();
    int materialCount() const { return static_cast<int>(materialSlots.size()); }

    // Property blocks.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// An error line and nothing else for an index that is not a slot.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    /// Copies the renderer-wide block out (empty when none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    /// Copies the block of that slot out (empty when none).
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    bool HasPropertyBlock() const;
    /// The block slot `materialIndex` draws with; nullptr when none applies.
    const MaterialPropertyBlock* PropertyBlockFor(int materialIndex) const;

    // What the render system draws.
    /// World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    /// nullptr when there is nothing to draw.
    virtual const Mesh* drawnMesh() const = 0;
    /// Mesh space to world space; the identity when skinning matrices do it.
    virtual Matrix4x4 meshToWorld() const;
    /// Mesh space to world space per bone; empty for rigid meshes.
    virtual std::span<const Matrix4x4> skinMatrices() const { return {}; }
    /// Called by the render system once a frame, after the late hooks and
    /// before it collects what to draw.
    virtual void PrepareDraw() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;
    bool OwnsMaterial(const Material* candidate) const;
    Material* OwnCopyOf(std::size_t slot);

    struct SlotBlock {
        bool set = false;
        MaterialPropertyBlock block;
    };
    std::vector<Ref<Material>> materialSlots;
    std::vector<std::unique_ptr<Material>> ownMaterials;
    bool hasRendererBlock = false;
    MaterialPropertyBlock rendererBlock;
    std::vector<SlotBlock> slotBlocks;
};

}  // namespace engine
