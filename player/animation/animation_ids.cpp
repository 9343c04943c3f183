/*
 * Hashes the animator parameter names once, so that code using them passes integers.
 */
#include "player/animation/animation_ids.h"

#include "platform/anim/animator.h"

using engine::Animator;

const int AnimationIDs::OpenMouth = Animator::StringToHash("OpenMouth");
const int AnimationIDs::CloseMouth = Animator::StringToHash("CloseMouth");
const int AnimationIDs::Chew = Animator::StringToHash("Chew");
const int AnimationIDs::RandomIdle = Animator::StringToHash("RandomIdle");
const int AnimationIDs::Fly = Animator::StringToHash("fly");
const int AnimationIDs::Walk = Animator::StringToHash("walk");
const int AnimationIDs::Run = Animator::StringToHash("run");
const int AnimationIDs::idle = Animator::StringToHash("idle");
const int AnimationIDs::IdleValue = Animator::StringToHash("idleValue");
// The hash comes from the string, not from the constant's name, so a parameter renamed in the
// animator needs a new string here.
const int AnimationIDs::partBounce = Animator::StringToHash("Bounce");
