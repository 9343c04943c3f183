/*
 * Turns two game-state events into two animator flags. Awake subscribes to Gameplay and FreePlay,
 * and both handlers go through ChangeAnimatorSate, which does nothing without an animator.
 */
#include "presentation/camera/camera_sate_controller.h"

#include "game_flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {

const bool registered = (engine::RegisterType<CameraSateController>("CameraSateController")
                             .Base<GameBehaviour>()
                             .Field("stateAnimator", &CameraSateController::stateAnimator)
                             .Field("StateDrivenController", &CameraSateController::StateDrivenController)
                             .Field("endStageCam", &CameraSateController::endStageCam),
                         true);

}  // namespace

void CameraSateController::Awake() {
    // Reported here once; the later view changes then return silently.
    if (!stateAnimator)
        engine::Log::Error("CameraSateController on " + gameObject().Path() +
                           ": stateAnimator is not set; the camera never changes view");
    GameController::onGameplay.Subscribe(*this, [this] { ChangeAnimatorSate(true, false); });
    GameController::onFreePlay.Subscribe(*this, [this] { ChangeAnimatorSate(false, true); });
}

void CameraSateController::ChangeAnimatorSate(bool isRunner, bool isFreePlay) {
    engine::Animator* animator = stateAnimator.Get();
    if (!animator) return;
    // Both flags are written on every change, so entering one view also clears the other. From
    // Gameplay to FreePlay the pair goes from true, false to false, true.
    animator->SetBool(kIsRunner, isRunner);
    animator->SetBool(kIsFreePlay, isFreePlay);
}
