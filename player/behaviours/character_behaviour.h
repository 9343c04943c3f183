#pragma once
// A movement behaviour: a shared data asset, not a component. The host (the
// crocodile's controller) hands itself over once per scene with Init(host);
// the behaviour then runs its set-up on the host's first frame and its work
// every frame and physics step, checking its own flags. The host decides
// which behaviour runs (RunBehaviour); the behaviour decides from the
// touches when it may move (CanControl).
//
// Being assets, behaviours outlive scenes and keep what was written into
// them; set-up resets only what each one says.
#include "platform/core/asset.h"
#include "platform/core/ref.h"
#include "player/game_dev_behaviour.h"

namespace KESTRAVO::CharacterController3 {

class CharacterBehaviour : public engine::Asset {
public:
    /// The host, set by Init(host); unset once its scene is gone.
    engine::Ref<GameDevUtils::GameDevBehaviour> behaviour;

    virtual bool CanControl() const { return canControl; }
    virtual void SetCanControl(bool value) { canControl = value; }
    virtual bool RunBehaviour() const { return runBehaviour; }
    virtual void SetRunBehaviour(bool value) { runBehaviour = value; }
    virtual float RotationSpeed() const { return rotationSpeedValue; }
    virtual void SetRotationSpeed(float value) { rotationSpeedValue = value; }
    virtual float DragSensitivity() const { return dragSensitivityValue; }
    virtual void SetDragSensitivity(float value) { dragSensitivityValue = value; }
    virtual float walkSpeed() const { return walkSpeedValue; }
    virtual void SetWalkSpeed(float value) { walkSpeedValue = value; }

    /// Attaches set-up, physics-step and frame work to `host`'s events, in
    /// that order. A behaviour handed to a new host first leaves the old one
    /// if it still lives, so it never works twice per frame.
    virtual void Init(GameDevUtils::GameDevBehaviour* host);

    virtual void Boost(float time, float speed) = 0;
    virtual void EnableControlls() { SetCanControl(true); }
    virtual void DisableControlls() { SetCanControl(false); }

protected:
    /// Set-up, on the host's first frame: control off.
    virtual void Init() { SetCanControl(false); }
    virtual void DoUpdate() = 0;
    virtual void DoPhysicsUpdate() = 0;

    /// Sets CanControl and switches the host's leg animation with it.
    void SetControlWithLegs(bool enable);
    /// Every frame: a touch that is not on the UI enables control 0.1 s
    /// later (timers named "move"); a release cancels those and disables
    /// control 0.2 s later.
    void GateByTouch();

    // Stored values of the properties, for the behaviours that do not
    // override them.
    float rotationSpeedValue = 0.0f;
    float dragSensitivityValue = 0.0f;
    float walkSpeedValue = 0.0f;

private:
    static const bool registered;

    bool canControl = false;
    bool runBehaviour = false;
    // Subscriptions on the current host, for leaving it.
    Event<GameDevUtils::GameDevBehaviour>::Id initId = 0;
    Event<GameDevUtils::GameDevBehaviour>::Id physicsId = 0;
    Event<GameDevUtils::GameDevBehaviour>::Id updateId = 0;
};

}  // namespace KESTRAVO::CharacterController3
