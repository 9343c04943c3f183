/*
 * Keeps a part's bone list and its skinned mesh's bone list in step. A change goes into meshBones
 * first, is pushed to the renderer as a whole and is then read back, so meshBones ends up as what
 * the renderer holds. To join two parts, TailBone of the front one is the bone that
 * SwipeBonesAndAssign of the part behind takes.
 */
#include "player/segments/skin_single_part.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<SkinSinglePart>("SkinSinglePart")
                             .Base<GameBehaviour>()
                             .Field("skinMesh", &SkinSinglePart::skinMesh)
                             .Field("meshBones", &SkinSinglePart::meshBones)
                             .Field("Player", &SkinSinglePart::Player)
                             .Method("SelectComponont", &SkinSinglePart::SelectComponont)
                             .Method("GetBones", &SkinSinglePart::GetBones)
                             .Method("ClearBones", &SkinSinglePart::ClearBones),
                         true);
}  // namespace

void SkinSinglePart::Awake() {
    Player = &transform().root().gameObject();
    if (!skinMesh) {
        engine::Log::Error("SkinSinglePart on '" + gameObject().Path() + "': no skinned mesh renderer set (skinMesh)");
        return;
    }
    // An empty list leaves the mesh's own bones alone, and the read-back then fills meshBones from
    // them.
    if (!meshBones.empty()) skinMesh->bones = meshBones;
    ReadBonesBack();
}

void SkinSinglePart::SwipeBonesAndAssign(engine::GameObject* newBone) {
    // An empty list gets one slot for the joint; NewHeadBone needs a second entry.
    if (meshBones.empty()) meshBones.resize(1);
    meshBones[0] = newBone;
    if (!skinMesh) return;
    skinMesh->rootBone = newBone;
    skinMesh->bones = meshBones;
    ReadBonesBack();
}

void SkinSinglePart::ReadBonesBack() { meshBones = skinMesh->bones; }

engine::GameObject* SkinSinglePart::NewHeadBone() const { return meshBones.size() > 1 ? meshBones[1].Get() : nullptr; }

engine::GameObject* SkinSinglePart::TailBone() const { return meshBones.empty() ? nullptr : meshBones.back().Get(); }

void SkinSinglePart::SelectComponont() {
    if (skinMesh) return;
    skinMesh = GetComponent<engine::SkinnedMeshRenderer>();
    if (!skinMesh) engine::Log::Error("There seen to be No Skin Renderer in the Selected Object");
}

void SkinSinglePart::GetBones() {
    if (!skinMesh) {
        engine::Log::Info("Componont Not Selected..");
        return;
    }
    ReadBonesBack();
}

void SkinSinglePart::ClearBones() {
    // Entries are emptied but the list keeps its length, and the mesh's own bones stay untouched.
    for (auto& bone : meshBones) bone.Reset();
}
