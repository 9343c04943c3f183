#pragma once
// The splash scene's loader: starts the publisher SDK, shows the progress
// bar for at least `minTimeToComplete` seconds, loads the game scene in the
// background with its activation held back, fills the bar, waits a second
// and then lets the game scene replace the splash. The SDK's ready report
// is only logged; nothing waits for it.
#include <memory>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "utilities/base/game_behaviour.h"

namespace engine {
class AsyncOperation;
class CanvasGroup;
class Image;
}  // namespace engine

namespace Quorvel::BasicGameSet {

class SplashScreen : public GameBehaviour {
public:
    /// Build index of the game scene.
    int sceneToLoad = 0;
    /// The splash canvas's group; the load sequence leaves it alone.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The progress bar; its fill amount shows progress from 0 to 1.
    engine::Ref<engine::Image> Loading;
    float minTimeToComplete = 2.0f;
    /// Seconds the full bar shows before the game scene may appear.
    float fullBarWait = 1.0f;
    std::shared_ptr<engine::AsyncOperation> operation;
    /// Set once the game scene may be shown.
    bool DoneLoading = false;

    void Awake() override;
    /// Hands over once loading is done, every frame until the splash is gone.
    void Update() override;

private:
    void OnNimbraReady();
    engine::Routine LoadingRoutine();
    void SetFill(float amount);
};

}  // namespace Quorvel::BasicGameSet
