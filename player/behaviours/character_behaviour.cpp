/*
 * Ties a behaviour asset to a host's events and turns touches into permission to move. Init(host)
 * forwards three host events to virtual hooks, so a derived class supplies the work. GateByTouch
 * does not change the flag directly: it starts timers that call the virtual EnableControlls and
 * DisableControlls, which an override can route through SetControlWithLegs.
 */
#include "player/behaviours/character_behaviour.h"

#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "player/animation/animation_controller.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace KESTRAVO::CharacterController3 {

void CharacterBehaviour::Init(GameDevUtils::GameDevBehaviour* host) {
    // The ids belong to the host that issued them, so they are used before the new host replaces
    // it.
    if (GameDevUtils::GameDevBehaviour* previous = behaviour.Get()) {
        previous->OnInit.Unsubscribe(initId);
        previous->OnPhysicsUpdate.Unsubscribe(physicsId);
        previous->OnUpdate.Unsubscribe(updateId);
    }
    behaviour.Reset(host);
    // Passing null therefore only detaches the behaviour.
    if (!host) return;
    initId = host->OnInit.Subscribe([this] { Init(); });
    physicsId = host->OnPhysicsUpdate.Subscribe([this] { DoPhysicsUpdate(); });
    updateId = host->OnUpdate.Subscribe([this] { DoUpdate(); });
}

void CharacterBehaviour::SetControlWithLegs(bool enable) {
    SetCanControl(enable);
    if (GameDevUtils::GameDevBehaviour* host = behaviour.Get())
        if (AnimationController* legs = host->AnimationController()) legs->EnableControlls(enable);
}

void CharacterBehaviour::GateByTouch() {
    // A timer may fire after this asset is gone, so the callbacks hold a reference and check it
    // instead of using this.
    const engine::Ref<CharacterBehaviour> self(this);
    if (engine::Input::PointerDown() && !engine::UISystem::IsPointerOverUI())
        Quorvel::Timers::FunctionTimer::Create(
            [self] {
                if (CharacterBehaviour* target = self.Get()) target->EnableControlls();
            },
            0.1f, "move");
    if (engine::Input::PointerUp()) {
        // A tap let go after 0.05 s does not enable control, because the pending timer is stopped
        // before its 0.1 s are up.
        Quorvel::Timers::FunctionTimer::StopeTimer("move");
        Quorvel::Timers::FunctionTimer::Create(
            [self] {
                if (CharacterBehaviour* target = self.Get()) target->DisableControlls();
            },
            0.2f);
    }
}

// The flags and the host are run-time state; the stored property values are
// what a data file may set.
const bool CharacterBehaviour::registered =
    (engine::RegisterType<CharacterBehaviour>("CharacterBehaviour")
         .Field("RotationSpeed", &CharacterBehaviour::rotationSpeedValue)
         .Field("DragSensitivity", &CharacterBehaviour::dragSensitivityValue)
         .Field("walkSpeed", &CharacterBehaviour::walkSpeedValue),
     true);

}  // namespace KESTRAVO::CharacterController3
