#pragma once
// The end of the runner track: two trigger volumes the crocodile (an object
// carrying its SkinJointMechanic) runs through. The first contact sets off
// the celebration (finish sound, particle effects, which go 10 s later) and
// switches SecondaryCollider off; the next one switches Maincollider off and
// SecondaryCollider on and changes the game state by `finishState`:
//   Final     Complete
//   FreePlay  FreePlay, and Complete `timeToShowPanel` seconds later while
//             free play still runs
//   None      FreePlay; the island ring completes the level
// The state changes once, and only while the level is under way: a second
// pass, or a crocodile that already failed, changes nothing.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

class FinishLine : public engine::Component {
public:
    enum class FinishType : std::int32_t { Final = 0, FreePlay = 1, None = 2 };

    /// Switched off at the state change; required.
    engine::Ref<engine::Collider> Maincollider;
    /// Switched off at the first contact, on at the state change; required.
    engine::Ref<engine::Collider> SecondaryCollider;
    FinishType finishState = FinishType::Final;
    /// Seconds from a FreePlay finish to the automatic completion.
    float timeToShowPanel = 5.0f;
    /// The celebration.
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;
    /// Set by the first contact.
    bool isFirstTrigger = false;
    /// Run time: set by the state change.
    bool isSwitched = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    static const bool registered;
    void Celebrate();
    void SwitchState();
};
