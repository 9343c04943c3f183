#pragma once
// On a gunner: decides once, on creation, whether the gunner drops a
// power-up when the crocodile eats it (one gunner in `spawnProbabality`),
// and draws the kind, heal or speed at even chances, when it drops.
#include <cstdint>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "track/power_ups/power_up_type.h"
#include "utilities/base/game_behaviour.h"

class RefrenceManager;

class PowerUpEvent : public GameBehaviour {
public:
    /// The kind drawn last.
    PowerUpType powerUpType = PowerUpType::Heal;
    /// One gunner in this many drops a power-up; 1 or more.
    std::int32_t spawnProbabality = 2;
    /// Decided on creation.
    bool canFire = false;

    /// Called by the gunner as it is eaten, with its own object: when it
    /// drops, the scene's power-up manager throws a power-up from there.
    /// A scene without a power-up manager is reported once and drops nothing.
    void FireEvent(engine::GameObject& spawnPoint);

    void Awake() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    static engine::ClassWide<engine::Ref<RefrenceManager>> reportedRegistry;
};
