/*
 * Clears the virtual camera's follow target when a level completes or fails. Both events call
 * UnFollowCam, which either clears at once or hands ClearFollow to a timer.
 */
#include "presentation/camera/unfollower.h"

#include "game_flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace {

const bool registered = (engine::RegisterType<Unfollower>("Unfollower")
                             .Base<GameBehaviour>()
                             .Field("cam", &Unfollower::cam)
                             .Field("delayUnfollow", &Unfollower::delayUnfollow)
                             .Field("UnfollowTime", &Unfollower::UnfollowTime)
                             .Method("UnFollowCam", &Unfollower::UnFollowCam),
                         true);

}  // namespace

void Unfollower::Awake() {
    GameController::onLevelComplete.Subscribe(*this, [this] { UnFollowCam(); });
    GameController::onLevelFail.Subscribe(*this, [this] { UnFollowCam(); });
}

void Unfollower::UnFollowCam() {
    if (!delayUnfollow) {
        ClearFollow();
        return;
    }
    // The timer may fire after this component is gone, so it holds a weak reference and then does
    // nothing.
    engine::Ref<Unfollower> self(this);
    Quorvel::Timers::FunctionTimer::Create(
        [self] {
            if (Unfollower* unfollower = self.Get()) unfollower->ClearFollow();
        },
        UnfollowTime);
}

void Unfollower::ClearFollow() {
    // Looked up when the clearing happens, so with a delay a missing camera is reported only after
    // the wait.
    engine::VirtualCamera* camera = cam.Get();
    if (!camera) {
        engine::Log::Error(kNoCamera);
        return;
    }
    camera->follow.Reset();
}
