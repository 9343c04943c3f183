/*
 * Carries the host along its own copy of a path, placing it by the distance covered so far. Frames
 * collect the drag and physics steps use it up. Set-up starts again from distance and offset zero
 * and leaves control off, so nothing moves until control is enabled.
 */
#include "player/behaviours/path_movement_behaviour.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"
#include "player/behaviours/animator_ids.h"

namespace KESTRAVO::CharacterController3 {

void PathMovementBehaviour::Init() {
    drag = std::make_unique<DragInput>(sensitivity);
    coveredDistance = 0.0f;
    xOffset = 0.0f;
    engine::Object::Destroy(followedPath.Get());  // a set-up again in the same scene replaces its copy
    followedPath.Reset();
    const engine::BezierPath* original = pathAsset ? pathAsset->GetComponent<engine::BezierPath>() : nullptr;
    // Without a copy followedPath stays unset, and the movement and rotation steps return early.
    if (original)
        followedPath.Reset(engine::Instantiate(*original));
    else
        engine::Log::Error((path().empty() ? std::string("PathMovementBehaviour") : path()) +
                           ": pathAsset is not a template with a BezierPath; the path is not followed");
    SetCanControl(false);
}

void PathMovementBehaviour::DoUpdate() {
    if (GameDevUtils::GameDevBehaviour* host = behaviour.Get())
        if (engine::Animator* animator = host->Animator()) animator->speed = animationMultiplier;
    if (drag) drag->Calculate();
}

void PathMovementBehaviour::DoPhysicsUpdate() {
    if (!CanControl()) {
        currentVelocity = engine::Vector3::zero();
        // Uses up drag made while stopped; otherwise it would arrive as one sideways jump when
        // control returns.
        if (drag) drag->ConsumeHorizontal();
        AnimatorUpdate(engine::Vector3::zero());
        return;
    }
    // Movement comes first because it advances coveredDistance, which the rotation then reads;
    // swapped, the facing would lag one step behind the position.
    MovementStep();
    RotationStep();
    AnimatorUpdate(currentVelocity);
}

void PathMovementBehaviour::MovementStep() {
    const float shift = drag ? drag->ConsumeHorizontal() : 0.0f;
    GameDevUtils::GameDevBehaviour* host = behaviour.Get();
    engine::Rigidbody* body = host ? host->Rigidbody() : nullptr;
    const engine::BezierPath* followed = followedPath.Get();
    if (!body || !followed) return;
    const engine::Transform& place = host->transform();
    // This holds a direction, not a speed, so the animator's Value does not change with moveSpeed.
    currentVelocity = place.forward();
    // The step time plays no part: moveSpeed 2 covers 0.02 per step, which is 1 unit per second at
    // 50 steps per second.
    coveredDistance += moveSpeed * m_interpolation;
    const engine::Vector3 onPath = followed->GetPointAtDistance(coveredDistance);
    // Clamping the stored sum keeps overshoot from piling up: with limits of -2 and 2, 1.5 plus a
    // shift of 1 becomes 2, and a shift of -0.5 then gives 1.5 at once.
    xOffset = xRange.Clamp(xOffset + shift);
    const engine::Vector3 right = place.right();
    // The path supplies x and z only; the height comes from the host, so a path drawn above the
    // ground does not lift it.
    body->MovePosition(engine::Vector3(onPath.x + right.x * xOffset, place.position().y + right.y * xOffset,
                                       onPath.z + right.z * xOffset));
}

void PathMovementBehaviour::RotationStep() {
    GameDevUtils::GameDevBehaviour* host = behaviour.Get();
    const engine::BezierPath* followed = followedPath.Get();
    if (!host || !followed) return;
    host->transform().SetRotation(followed->GetRotationAtDistance(coveredDistance) *
                                  engine::Quaternion::Euler(pathRotationOffset));
}

void PathMovementBehaviour::AnimatorUpdate(const engine::Vector3& velocity) {
    if (GameDevUtils::GameDevBehaviour* host = behaviour.Get())
        if (engine::Animator* animator = host->Animator()) animator->SetFloat(AnimatorIDs::value, velocity.magnitude());
}

const bool PathMovementBehaviour::registered =
    (engine::RegisterType<PathMovementBehaviour>("PathMovementBehaviour")
         .Base<CharacterBehaviour>()
         .Field("pathAsset", &PathMovementBehaviour::pathAsset)
         .Field("moveSpeed", &PathMovementBehaviour::moveSpeed)
         .Field("sensitivity", &PathMovementBehaviour::sensitivity)
         .Field("animationMultiplier", &PathMovementBehaviour::animationMultiplier)
         .Field("xRange", &PathMovementBehaviour::xRange)
         .Field("pathRotationOffset", &PathMovementBehaviour::pathRotationOffset)
         .State("currentVelocity", &PathMovementBehaviour::currentVelocity)
         .State("coveredDistance", &PathMovementBehaviour::coveredDistance)
         .State("xOffset", &PathMovementBehaviour::xOffset),
     true);

}  // namespace KESTRAVO::CharacterController3
