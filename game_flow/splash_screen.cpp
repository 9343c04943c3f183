/*
 * Runs the splash from its first frame to the hand-over to the game scene. Awake starts the SDK
 * and a routine that moves the bar, loads the scene with activation held back and finally sets
 * DoneLoading. Update waits for that flag, then releases the activation and asks for the splash
 * scene to be unloaded. The shared operation links the two, so it has to exist before the flag is
 * set.
 */
#include "game_flow/splash_screen.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/packages/publisher_sdk.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace Quorvel::BasicGameSet {

namespace {
// The bar rises in real time until its first value at or above this.
constexpr float kFillStop = 0.85f;
// With activation held back, a background load stops here once loaded.
constexpr float kLoadedProgress = 0.9f;
constexpr int kSplashBuildIndex = 0;

const bool registered = (engine::RegisterType<SplashScreen>("SplashScreen")
                             .Base<GameBehaviour>()
                             .Field("sceneToLoad", &SplashScreen::sceneToLoad)
                             .Field("canvasGroup", &SplashScreen::canvasGroup)
                             .Field("Loading", &SplashScreen::Loading)
                             .Field("minTimeToComplete", &SplashScreen::minTimeToComplete)
                             .Field("fullBarWait", &SplashScreen::fullBarWait)
                             .State("DoneLoading", &SplashScreen::DoneLoading),
                         true);
}  // namespace

void SplashScreen::Awake() {
    if (engine::PublisherSdk* sdk = engine::PublisherSdk::Current()) {
        // Set before Initialise, so a ready report made during that call already finds its
        // listener.
        sdk->SetReadyListener([this] { OnNimbraReady(); }, this);
        sdk->Initialise();
    }
    SetFill(0.0f);
    StartRoutine(LoadingRoutine(), "LoadingRoutine");
}

void SplashScreen::OnNimbraReady() { engine::Log::Info("Nimbra SDK Initialized"); }

void SplashScreen::SetFill(float amount) {
    if (Loading) Loading->SetFillAmount(amount);
}

engine::Routine SplashScreen::LoadingRoutine() {
    float t = 0.0f;
    while (t < minTimeToComplete) {
        t += engine::Time::deltaTime();
        // With a minimum of 2 seconds the bar follows t / 2 and stops near 0.85, at about 1.7
        // seconds; the loop still runs until t reaches 2. A minimum of 0 skips the loop, so there
        // is no division by zero.
        if (!Loading || Loading->fillAmount() < kFillStop) SetFill(t / minTimeToComplete);
        co_await engine::NextFrame{};
    }
    operation = engine::SceneManager::LoadSceneAsync(sceneToLoad);
    // Held back until Update releases it, so a quick load cannot cut the full bar short.
    operation->allowSceneActivation = false;
    // A wrong build index was reported by the scene manager; the splash stays.
    while (operation->progress() < kLoadedProgress && !operation->isDone()) co_await engine::NextFrame{};
    // Done while activation is still held back means the load failed; DoneLoading stays false, and
    // Update never hands over.
    if (operation->isDone()) co_return;
    SetFill(1.0f);
    co_await engine::WaitSeconds{fullBarWait};
    DoneLoading = true;
}

void SplashScreen::Update() {
    // DoneLoading is a public, registered member, so it alone does not prove that a load was
    // started.
    if (!DoneLoading || !operation) return;
    operation->allowSceneActivation = true;
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    // The splash is found by build index among the open scenes, and the walk ends at the first
    // match, right after its unload is requested.
    for (auto& scene : running->openScenes())
        if (scene->buildIndex() == kSplashBuildIndex) {
            running->scenes().RequestUnload(*scene);
            break;
        }
}

}  // namespace Quorvel::BasicGameSet
