/*
 * Plays a hop by changing only the visual's local height. DoUpdate starts one when the input
 * allows it, and DoPhysicsUpdate then advances intercept, samples the curve and ends the hop;
 * isPerformingJump links the two. Both need CanControl, which set-up clears, so control has to be
 * enabled before a hop can start.
 */
#include "player/behaviours/jump_behaviour.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "player/behaviours/animator_ids.h"

namespace KESTRAVO::CharacterController3 {

void JumpBehaviour::Init() {
    SetCanControl(false);
    input = std::make_unique<JumpInput>(jumpDelay);
}

void JumpBehaviour::DoUpdate() {
    if (!CanControl() || !input || !input->CanJmp()) return;
    intercept = 0.0f;
    isPerformingJump = true;
    if (GameDevUtils::GameDevBehaviour* host = behaviour.Get())
        if (engine::Animator* animator = host->Animator()) animator->SetBool(AnimatorIDs::jump, true);
}

void JumpBehaviour::DoPhysicsUpdate() {
    if (!CanControl() || !isPerformingJump) return;
    GameDevUtils::GameDevBehaviour* host = behaviour.Get();
    engine::Animator* animator = host ? host->Animator() : nullptr;
    if (!animator) return;
    engine::Transform& visual = animator->transform();
    currentPosition = visual.localPosition();
    // MoveTowards stops exactly at jumpDelay, so the last step samples the curve at 1 and the end
    // test below is met.
    intercept = engine::Mathf::MoveTowards(intercept, jumpDelay, engine::Time::deltaTime());
    // The height is set, not added, so it counts from local y 0. With jumpPower 2 and jumpDelay
    // 0.5, intercept 0.25 samples the curve at 0.5, and a value of 1 there gives 2.
    currentPosition.y = jumpDelay > 0.0f ? jumpPower * animationCurve.Evaluate(intercept / jumpDelay) : 0.0f;
    visual.SetLocalPosition(currentPosition);
    // This holds once the hop is past its half, so the bool drops before landing: with jumpDelay
    // 0.5, just after 0.25 s.
    if (std::fabs(intercept - jumpDelay) < jumpDelay * 0.5f) animator->SetBool(AnimatorIDs::jump, false);
    if (intercept >= jumpDelay) isPerformingJump = false;
}

const bool JumpBehaviour::registered = (engine::RegisterType<JumpBehaviour>("JumpBehaviour")
                                            .Base<CharacterBehaviour>()
                                            .Field("animationCurve", &JumpBehaviour::animationCurve)
                                            .Field("jumpPower", &JumpBehaviour::jumpPower)
                                            .Field("jumpDelay", &JumpBehaviour::jumpDelay)
                                            .Field("intercept", &JumpBehaviour::intercept)
                                            .State("isPerformingJump", &JumpBehaviour::isPerformingJump),
                                        true);

}  // namespace KESTRAVO::CharacterController3
