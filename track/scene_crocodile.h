#pragma once
// The scene's crocodile as the track's objects reach it: its controller in
// the registry, nullptr when the scene has none (their steps on it are skipped).
#include "game_flow/refrence_manager.h"
#include "player/character_controller.h"

inline KESTRAVO::CharacterController3::CharacterController* SceneCrocodile() {
    RefrenceManager* registry = RefrenceManager::instance.Get();
    return registry ? registry->Slot<KESTRAVO::CharacterController3::CharacterController>().Get() : nullptr;
}
