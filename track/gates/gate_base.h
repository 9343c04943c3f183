#pragma once
// A gate across the runner track: an addition gate (blue, plus sign) or a
// subtraction gate (red, minus sign) showing its level factor. The crocodile
// passing through changes its level by the factor and, for the factors of
// GateEffectOf, its segments and its maximum health; then the gate collapses
// (sign, particles and number gone, visual squashed flat).
//
// Which way a gate works is decided by its two flags, not its class: both
// classes pass the crocodile through PassThrough. A gate applies once: a
// collapsed gate never applies again, also when a knock-back carries the
// crocodile back through it.
//
// Data that cannot work is reported when the level file is read and the gate
// then leaves the crocodile alone: a factor of 0 or less, both flags set,
// no numberText. Neither flag set collapses the gate without an effect.
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "utilities/base/game_behaviour.h"

namespace SkinJointSystem {
class SkinJointMechanic;
}

/// What a gate of a factor does besides the level change: segments added or
/// removed, and the change of the maximum health (added or taken).
struct GateEffect {
    int segments = 0;
    std::int32_t health = 0;
};

/// 5: 1 segment, 10 health; 10 and 20: 2, 20; 30: 3, 30; 40: 4, 40;
/// 50: 5, 50; any other factor: nothing.
GateEffect GateEffectOf(std::int32_t levelFactor);

class GateBase : public GameBehaviour {
public:
    bool Addition = false;
    bool Subtraction = false;
    engine::Ref<engine::GameObject> minusSign;
    engine::Ref<engine::GameObject> Redparticle;
    engine::Ref<engine::GameObject> subtrationGateVisual;
    engine::Ref<engine::GameObject> plusSign;
    engine::Ref<engine::GameObject> BlueParticle;
    engine::Ref<engine::GameObject> additionGateVisual;
    /// The gate's trigger volume; passing is heard on the gate's own object.
    engine::Ref<engine::Collider> collider;
    /// Shows the factor; required.
    engine::Ref<engine::Text> numberText;
    std::int32_t levelFactor = 1;
    /// Run time: set when the crocodile passed.
    bool isCollapsed = false;

    /// numberText := `level` in plain decimal, no sign.
    void SetSprite(std::int32_t level);

    /// Shows the look of its flag, then the factor.
    void Awake() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;
    /// Given by both concrete gates: PassThrough.
    void OnTriggerEnter(engine::Collider& other) override = 0;

protected:
    /// The crocodile's pass (others are ignored): its flag's effect, once, then the collapse.
    void PassThrough(engine::Collider& other);
    bool DataWorks() const;
    static const bool registered;

private:
    void SwitchGate();
    void DisableGate();
    void CheckForPartsAddition(SkinJointSystem::SkinJointMechanic& skinJointMechanic);
    void CheckForPartsRemove(SkinJointSystem::SkinJointMechanic& skinJointMechanic);
    void EnableParticles(bool plus, bool minus);
    void EnableSign(bool plus, bool minus);
    void EnableGateVisual(bool plus, bool minus);
    void ScaleGate();
};
