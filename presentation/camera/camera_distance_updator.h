#pragma once
// Pulls the runner camera back as the crocodile grows and in as it shrinks.
// Each body segment added or removed sets the target follow offset one
// `distanceOffset` step from where the offset is now (still moving or not);
// from Home to the level's end a per-frame updater eases the offset toward
// the target, a share of frame time x `speed` (at most all) of the gap each
// frame. A level bought in the shop moves the target one step out and
// stores it as "camDis", which the next scene's Home starts from.
//
// An upgrade bought while the camera still eases steps from the target, not
// from the moving offset: stepping from the offset would store a distance
// short of the one earned, and lose the rest for good.
//
// Without a follow component it reports once, on creation, and never moves
// the camera.
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/updaters_and_timers/function_updater.h"

class CameraDistanceUpdator : public GameBehaviour {
public:
    static constexpr const char* kStoredDistance = "camDis";

    /// The camera that follows the crocodile.
    engine::Ref<engine::VirtualCamera> virtualCamera;
    /// Holds the follow offset that is changed: the virtual camera itself
    /// (LoadFollowComponent takes it from virtualCamera).
    engine::Ref<engine::VirtualCamera> followComponent;
    /// Added to or taken from the follow offset per body segment or upgrade.
    engine::Vector3 distanceOffset;
    /// Easing rate, per second.
    float speed = 1.0f;
    /// The running per-frame easing; none before Home and after the level's end.
    Quorvel::Updator::FunctionUpdater::Handle functionUpdater;
    /// The follow offset being eased toward.
    engine::Vector3 newCameraDistance;

    /// Editor action: followComponent = the follow-offset holder of virtualCamera.
    void LoadFollowComponent();
    /// One easing step of this frame.
    void UpdateCaemra();

    void Awake() override;
    void OnDestroy() override;

private:
    void StartEasing();
    void StopEasing();
    /// The target = the current offset + `step`.
    void StepFromOffset(const engine::Vector3& step);
    void OnLevelBought();
};
