/*
 * Moves the host forward while a drag shifts it along the world x axis. A frame collects the drag
 * only when this behaviour is the chosen one, but the touch gate runs regardless. A physics step
 * moves the body when both CanControl and RunBehaviour are set, and otherwise clears the velocity
 * and discards the drag.
 */
#include "player/behaviours/swerve_behavior.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"

namespace KESTRAVO::CharacterController3 {

void SwerveBehavior::Init() {
    drag = std::make_unique<DragInput>(sensitivity);
    SetCanControl(false);
}

void SwerveBehavior::DoUpdate() {
    if (RunBehaviour() && drag) drag->Calculate();
    GateByTouch();
}

void SwerveBehavior::DoPhysicsUpdate() {
    if (CanControl() && RunBehaviour()) {
        MovementStep();
        return;
    }
    currentVelocity = engine::Vector3::zero();
    if (drag) drag->ConsumeHorizontal();  // a drag made while stopped is not kept for later
}

void SwerveBehavior::MovementStep() {
    // Taken before the body check, so drag is used up even in a step that cannot move.
    const float shift = drag ? drag->ConsumeHorizontal() : 0.0f;
    GameDevUtils::GameDevBehaviour* host = behaviour.Get();
    engine::Rigidbody* body = host ? host->Rigidbody() : nullptr;
    if (!body) return;
    const engine::Transform& place = host->transform();
    const engine::Vector3 forward = place.forward();
    currentVelocity = forward;
    const engine::Vector3 at = place.position();
    // The clamp limits the world x itself, not an offset: at x 1.5 with an upper limit of 2, a
    // shift of 1 ends at 2. The z step has no time factor, so the pace depends on the physics step
    // rate.
    body->MovePosition(engine::Vector3(movementRange.Clamp(at.x + shift), at.y + forward.y,
                                       at.z + forward.z * moveSpeed * m_interpolation));
}

const bool SwerveBehavior::registered = (engine::RegisterType<SwerveBehavior>("SwerveBehavior")
                                             .Base<CharacterBehaviour>()
                                             .Field("moveSpeed", &SwerveBehavior::moveSpeed)
                                             .Field("sensitivity", &SwerveBehavior::sensitivity)
                                             .Field("animationMultiplier", &SwerveBehavior::animationMultiplier)
                                             .Field("movementRange", &SwerveBehavior::movementRange)
                                             .State("currentVelocity", &SwerveBehavior::currentVelocity),
                                         true);

}  // namespace KESTRAVO::CharacterController3
