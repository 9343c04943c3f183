/*
 * Advances the enabled virtual cameras in the late step, then puts the winner's pose, or a blend
 * towards it, on this object and its lens. UpdateCameras fixes the order: update, pick, start a
 * blend if the winner changed, apply. The blend fields carry a transition across frames.
 */
#include "platform/packages/virtual_camera/camera_brain.h"

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

// Late hooks run in priority order: the brain comes after the game's, once
// the targets have moved.
const bool registered = (RegisterType<CameraBrain>("CameraBrain")
                             .Priority(1000)
                             .Field("defaultBlend", &CameraBrain::defaultBlend)
                             .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale),
                         true);

CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
    return {Vector3::LerpUnclamped(from.position, to.position, t), Quaternion::Slerp(from.rotation, to.rotation, t),
            Mathf::LerpUnclamped(from.fieldOfView, to.fieldOfView, t)};
}

}  // namespace

void CameraBrain::LateUpdate() { UpdateCameras(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

VirtualCameraBase* CameraBrain::PickTop() const {
    const auto& all = EnabledList<VirtualCameraBase>::All();
    VirtualCameraBase* top = nullptr;
    for (VirtualCameraBase* candidate : all) {
        bool managed = false;
        // A camera named by another enabled one is skipped whatever its priority, so it is shown
        // only through that other camera.
        for (const VirtualCameraBase* other : all)
            if (other != candidate && other->Manages(*candidate)) managed = true;
        // `>=` gives a tie to the later list entry: with priorities 10, 20, 20 the third is
        // picked.
        if (!managed && (!top || candidate->priority >= top->priority)) top = candidate;
    }
    return top;
}

Camera* CameraBrain::Lens() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return gameObject().GetComponentInChildren<Camera>();
}

void CameraBrain::UpdateCameras(float deltaTime) {
    // Must precede PickTop and LiveCamera, because a state-driven camera takes up the state it
    // chooses by here.
    for (VirtualCameraBase* camera : EnabledList<VirtualCameraBase>::All()) camera->UpdateState(deltaTime);

    VirtualCameraBase* top = PickTop();
    VirtualCamera* next = top ? top->LiveCamera() : nullptr;
    if (!next) return;
    if (next != live.Get()) {
        if (hasShown && defaultBlend > 0.0f) {
            // Mid-blend, or with the old camera gone, start from what is on screen.
            blendSource = blending ? nullptr : live.Get();
            const Camera* lens = Lens();
            // Taken even when blendSource is set, as the fallback if that camera is disabled
            // mid-blend, and before Apply moves the object.
            blendFrom = {transform().position(), transform().rotation(), lens ? lens->fieldOfView : next->fieldOfView};
            blending = true;
            blendElapsed = 0.0f;
            // Copied so that changing defaultBlend does not disturb a running blend; it is above 0
            // here, which keeps the later division valid.
            blendDuration = defaultBlend;
        } else {
            blending = false;
        }
        live = next;
    }

    CameraPose shown = next->pose();
    if (blending) {
        blendElapsed += Mathf::Max(deltaTime, 0.0f);
        if (blendElapsed >= blendDuration) {
            blending = false;
        } else {
            VirtualCamera* source = blendSource.Get();
            const CameraPose from = source && source->isActiveAndEnabled() ? source->pose() : blendFrom;
            // Both ends may still be moving. At 0.25 s of a 1 s blend the eased share is about
            // 0.156.
            shown = Blend(from, shown, Mathf::SmoothStep(0.0f, 1.0f, blendElapsed / blendDuration));
        }
    }
    Apply(shown);
    hasShown = true;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* lens = Lens()) lens->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
