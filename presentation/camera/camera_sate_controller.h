#pragma once
// Tells the camera-state animator which view the game wants: the runner
// camera from Gameplay ("isRunner" on), the free-play camera from FreePlay
// ("isFreePlay" on). The animator's states pick the live virtual camera
// (a StateDrivenCamera reads them); StateDrivenController and endStageCam
// are placed by the scene and not used by code.
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

class CameraSateController : public GameBehaviour {
public:
    static constexpr const char* kIsRunner = "isRunner";
    static constexpr const char* kIsFreePlay = "isFreePlay";

    engine::Ref<engine::Animator> stateAnimator;
    engine::Ref<engine::GameObject> StateDrivenController;
    engine::Ref<engine::GameObject> endStageCam;

    /// Sets "isRunner", then "isFreePlay".
    void ChangeAnimatorSate(bool isRunner, bool isFreePlay);

    void Awake() override;
};
