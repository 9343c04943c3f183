/*
 * Keeps a target follow offset and lets a per-frame updater pull the camera's real offset toward
 * it. Game events drive both halves: Home loads the target and starts the updater, the level's end
 * stops it, and body parts or upgrades move the target. The updater's handle doubles as the sign
 * that easing is running, which OnLevelBought relies on.
 */
#include "presentation/camera/camera_distance_updator.h"

#include <functional>

#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "utilities/prefs/extended_prefs.h"

using Quorvel::Updator::FunctionUpdater;

namespace {

const bool registered = (engine::RegisterType<CameraDistanceUpdator>("CameraDistanceUpdator")
                             .Base<GameBehaviour>()
                             .Field("virtualCamera", &CameraDistanceUpdator::virtualCamera)
                             .Field("followComponent", &CameraDistanceUpdator::followComponent)
                             .Field("distanceOffset", &CameraDistanceUpdator::distanceOffset)
                             .Field("speed", &CameraDistanceUpdator::speed)
                             .State("newCameraDistance", &CameraDistanceUpdator::newCameraDistance)
                             .Method("LoadFollowComponent", &CameraDistanceUpdator::LoadFollowComponent),
                         true);

}  // namespace

void CameraDistanceUpdator::LoadFollowComponent() { followComponent = virtualCamera; }

void CameraDistanceUpdator::Awake() {
    if (!followComponent)
        engine::Log::Error("CameraDistanceUpdator on " + gameObject().Path() +
                           ": followComponent is not set; the camera keeps its distance");
    GameController::onHome.Subscribe(*this, [this] { StartEasing(); });
    GameController::onLevelComplete.Subscribe(*this, [this] { StopEasing(); });
    GameController::onLevelFail.Subscribe(*this, [this] { StopEasing(); });
    UpgradeManager::onSingleLevelUpdate.Subscribe(*this, [this](int) { OnLevelBought(); });
    // Without the registry or its hub, body parts move nothing, while upgrades and easing still
    // work.
    if (RefrenceManager* registry = RefrenceManager::instance.Get())
        if (GlobalEventSystem* hub = registry->globalEventSystem.Get()) {
            hub->onPartAdded.Subscribe(*this, [this] { StepFromOffset(distanceOffset); });
            hub->onPartRemoved.Subscribe(*this, [this] { StepFromOffset(-distanceOffset); });
        }
}

void CameraDistanceUpdator::StartEasing() {
    engine::VirtualCamera* follow = followComponent.Get();
    if (!follow) return;
    // Replaces whatever target was there, so steps taken from body parts before Home do not carry
    // over.
    newCameraDistance = Quorvel::Prefs::ExtendedPrefs::GetVector3(kStoredDistance, follow->followOffset);
    // Must come before the handle is overwritten: a second Home would otherwise leave two
    // updaters, both easing in the same frame.
    StopEasing();
    engine::Ref<CameraDistanceUpdator> self(this);
    functionUpdater = FunctionUpdater::Create(std::function<bool()>([self] {
        CameraDistanceUpdator* updator = self.Get();
        if (!updator) return true;  // gone with its object: the updater ends too
        updator->UpdateCaemra();
        return false;
    }));
}

void CameraDistanceUpdator::StopEasing() {
    FunctionUpdater::DestroyUpdater(functionUpdater);
    functionUpdater.reset();
}

void CameraDistanceUpdator::UpdateCaemra() {
    engine::VirtualCamera* follow = followComponent.Get();
    if (!follow) return;
    // At speed 1 a 0.02 s frame closes 2% of the gap, so a gap of 5 shrinks by 0.1. The clamp
    // matters on long frames: 1.5 s would give 1.5 and overshoot, but is held to 1 and lands on
    // the target.
    const float share = engine::Mathf::Clamp01(engine::Time::deltaTime() * speed);
    follow->followOffset += (newCameraDistance - follow->followOffset) * share;
}

void CameraDistanceUpdator::StepFromOffset(const engine::Vector3& step) {
    // Steps do not add up while the camera lags: with z at -10 and a step of -1 the target is -11;
    // a second part at -10.2 makes it -11.2, not -12.
    if (engine::VirtualCamera* follow = followComponent.Get()) newCameraDistance = follow->followOffset + step;
}

void CameraDistanceUpdator::OnLevelBought() {
    engine::VirtualCamera* follow = followComponent.Get();
    if (!follow) return;
    // With the target at -11, the offset at -10.4 and a step of -1, this stores -12 while easing
    // runs, but -11.4 once it has stopped.
    const bool easing = functionUpdater && !functionUpdater->isStopped();
    newCameraDistance = (easing ? newCameraDistance : follow->followOffset) + distanceOffset;
    Quorvel::Prefs::ExtendedPrefs::SetVector3(kStoredDistance, newCameraDistance);
}

void CameraDistanceUpdator::OnDestroy() { StopEasing(); }
