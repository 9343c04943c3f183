#pragma once
// How a game folder adds its slot to the scene's registry; include it only
// in the .cpp that does:
//
//   const bool slotted = RefrenceManager::AddSlot<PowerUpManager>("powerUpManager");
//
// The slot is a stored field of RefrenceManager like its own: set from scene
// files under `fieldName`, dumped and copied with the registry.
#include <cassert>
#include <string>

#include "game_flow/refrence_manager.h"
#include "platform/core/type_registry.h"

template <class T>
bool RefrenceManager::AddSlot(std::string fieldName) {
    assert(SlotIndex<T>() < 0 && "one registry slot per type");
    SlotIndex<T>() = slotCount++;
    engine::ExtendType<RefrenceManager>().FieldAt(
        std::move(fieldName), [](RefrenceManager& registry) -> engine::Ref<T>& { return registry.Slot<T>(); });
    return true;
}
