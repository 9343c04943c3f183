#pragma once
// Draws a rigid mesh at its object's transform. The mesh is named on the
// renderer itself (there is no separate mesh-holder component):
//   {"type": "MeshRenderer", "mesh": {"asset": "meshes/gate"},
//    "materials": [{"asset": "materials/gate_blue"}]}
#include "platform/core/ref.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Ref<Mesh> mesh;

    Bounds bounds() const override;
    const Mesh* drawnMesh() const override { return mesh.Get(); }
};

}  // namespace engine
