#pragma once
// One part of the crocodile's body: a skinned mesh and its bones. Entry 0 of
// `meshBones` is the joint bone (once attached, the tail bone of the part in
// front), entry 1 the part's own head bone, the last entry its tail bone,
// where the next part hangs.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "utilities/base/game_behaviour.h"

class SkinSinglePart : public GameBehaviour {
public:
    /// The part's mesh, on the same object.
    engine::Ref<engine::SkinnedMeshRenderer> skinMesh;
    /// In the mesh's bone order.
    std::vector<engine::Ref<engine::GameObject>> meshBones;
    /// The root of the part's hierarchy at creation.
    engine::Ref<engine::GameObject> Player;

    /// Joint bone := `newBone`; the mesh hangs from it and takes meshBones as its bone list.
    void SwipeBonesAndAssign(engine::GameObject* newBone);
    /// Entry 1 of meshBones; nullptr when there is none.
    engine::GameObject* NewHeadBone() const;
    /// The last entry of meshBones; nullptr when there is none.
    engine::GameObject* TailBone() const;

    // Authoring.
    /// Takes the skinned mesh renderer of this object when none is set.
    void SelectComponont();
    /// meshBones := the mesh's bones.
    void GetBones();
    /// Sets every entry of meshBones to none.
    void ClearBones();

    void Awake() override;

private:
    void ReadBonesBack();
};
