#pragma once
// The scene's event hub as the crocodile's parts reach it: through the
// registry, nullptr when the scene has none (their hub raises are skipped).
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"

inline GlobalEventSystem* SceneHub() {
    RefrenceManager* registry = RefrenceManager::instance.Get();
    return registry ? registry->globalEventSystem.Get() : nullptr;
}
