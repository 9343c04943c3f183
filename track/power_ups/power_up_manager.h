#pragma once
// The scene's maker of dropped power-ups, reached as
// RefrenceManager::instance->Slot<PowerUpManager>(): copies the template of the
// kind at the spawn point and throws it up and out in a jump of 0.5 s, from
// where it falls until it lands.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "track/power_ups/power_up_type.h"

class PowerUpManager : public engine::Component {
public:
    /// Templates with a HealUp and with a SpeedUp.
    engine::Ref<engine::GameObject> healPowerUp;
    engine::Ref<engine::GameObject> speedPowerUp;
    /// The throw's end lies this far out and up from the spawn point (times a
    /// random point of the unit ball plus up), reached in a hop of `jumpPower`
    /// over `jumpDuration` seconds.
    float throwDistance = 3.0f;
    float jumpPower = 2.0f;
    float jumpDuration = 0.5f;

    /// The speed template for Speed, the heal one for any other kind.
    void SpawnPowerUp(const engine::GameObject& spawnPoint, PowerUpType type);

    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    static const bool slotted;
};
