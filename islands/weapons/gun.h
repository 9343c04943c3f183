#pragma once
// One gun model of a gunner's hand: where its bullets start and the flash
// played for each. The firing system shows the gun its weapon data names.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/particle_system.h"

class Gun : public engine::Component {
public:
    /// Where bullets start; required.
    engine::Ref<engine::GameObject> firePoint;
    /// Played once per bullet; may be unset.
    engine::Ref<engine::ParticleSystem> muzleFlash;

    void CheckFields(std::vector<engine::FieldFault>& faults) const override;
};
