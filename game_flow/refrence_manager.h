#pragma once
// The game scene's registry: the one instance that lets components find the
// scene's shared components without references of their own. Its creation
// hook runs before every other component of the scene (type priority), caps
// the frame rate and initialises haptics.
//
// The registry holds the spine's own components as fields. A game folder
// adds the slot for a component of its own with one line in its .cpp
// (game_flow never sees the type; the slot's name is the key in scene files):
//
//   #include "game_flow/registry_slot.h"
//   const bool slotted = RefrenceManager::AddSlot<PowerUpManager>("powerUpManager");
//
// and everyone reads it as RefrenceManager::instance->Slot<PowerUpManager>().
//
// Every reference is set in the scene file and may be unset or point at a
// destroyed component: test it before use.
#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

class GlobalEventSystem;

namespace engine {
class Camera;
}
namespace Quorvel::BasicGameSet {
class LevelManager;
class UIManager;
}  // namespace Quorvel::BasicGameSet

class RefrenceManager : public GameBehaviour {
public:
    /// The registry of the current scene; unset once it is destroyed.
    static engine::ClassWide<engine::Ref<RefrenceManager>> instance;

    engine::Ref<engine::Camera> mainCam;
    engine::Ref<Quorvel::BasicGameSet::LevelManager> LevelManager;
    engine::Ref<Quorvel::BasicGameSet::UIManager> uiManager;
    engine::Ref<GlobalEventSystem> globalEventSystem;

    /// Adds the slot for `T` as the stored field `fieldName`; once per type,
    /// from a static initialiser (defined in registry_slot.h).
    template <class T>
    static bool AddSlot(std::string fieldName);

    /// The slot AddSlot made for `T`; unset until the scene file sets it.
    template <class T>
    engine::Ref<T>& Slot();

    /// Registers this registry unless a live one is registered already, in
    /// which case this component destroys itself (its object stays).
    void Awake() override;

private:
    struct SlotHolder {
        virtual ~SlotHolder() = default;
    };
    template <class T>
    struct RefSlot final : SlotHolder {
        engine::Ref<T> ref;
    };

    /// The index AddSlot gave `T`; -1 without one.
    template <class T>
    static int& SlotIndex() {
        static int index = -1;
        return index;
    }
    static int slotCount;

    /// Made on first use, indexed by SlotIndex.
    std::vector<std::unique_ptr<SlotHolder>> slots;
};

template <class T>
engine::Ref<T>& RefrenceManager::Slot() {
    const int index = SlotIndex<T>();
    assert(index >= 0 && "no folder added a registry slot for this type (RefrenceManager::AddSlot)");
    if (index < 0) {  // release builds: a spare that reads unset
        static RefSlot<T> none;
        none.ref.Reset();
        return none.ref;
    }
    const auto at = static_cast<std::size_t>(index);
    if (slots.size() <= at) slots.resize(at + 1);
    if (!slots[at]) slots[at] = std::make_unique<RefSlot<T>>();
    return static_cast<RefSlot<T>&>(*slots[at]).ref;
}
