#include "game_flow/refrence_manager.h"

#include "game_flow/global_event_system.h"
#include "game_flow/level_manager.h"
#include "game_flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "platform/render/camera.h"

engine::ClassWide<engine::Ref<RefrenceManager>> RefrenceManager::instance{"RefrenceManager.instance"};
int RefrenceManager::slotCount = 0;

namespace {
constexpr int kTargetFrameRate = 30;

// Wakes and runs before everything else of its scene: the others reach the
// hub through it in their own creation hooks.
const bool registered = (engine::RegisterType<RefrenceManager>("RefrenceManager")
                             .Base<GameBehaviour>()
                             .Priority(-100)
                             .Field("mainCam", &RefrenceManager::mainCam)
                             .Field("LevelManager", &RefrenceManager::LevelManager)
                             .Field("uiManager", &RefrenceManager::uiManager)
                             .Field("globalEventSystem", &RefrenceManager::globalEventSystem),
                         true);

/// Destroyed, or going at the end of this frame.
bool IsGone(const RefrenceManager* registry) {
    return !registry || registry->IsDestroyPending() || registry->gameObject().IsDestroyPending();
}
}  // namespace

void RefrenceManager::Awake() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    if (IsGone(instance.Get()))
        instance = this;
    else
        engine::Object::Destroy(this);
    engine::Haptics::Init();
}
