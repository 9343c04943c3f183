/*
 * Hashes the movement behaviours' parameter names during static initialisation. The order against
 * other source files' initialisers is not fixed, so an initialiser elsewhere must not read these
 * ids.
 */
#include "player/behaviours/animator_ids.h"

#include "platform/anim/animator.h"

namespace KESTRAVO::CharacterController3 {

const int AnimatorIDs::value = engine::Animator::StringToHash("Value");
const int AnimatorIDs::type = engine::Animator::StringToHash("Type");
const int AnimatorIDs::subType = engine::Animator::StringToHash("SubType");
const int AnimatorIDs::jump = engine::Animator::StringToHash("Jump");
const int AnimatorIDs::revive = engine::Animator::StringToHash("Revive");
const int AnimatorIDs::doAction = engine::Animator::StringToHash("DoAction");
const int AnimatorIDs::actionIndex = engine::Animator::StringToHash("ActionIndex");

}  // namespace KESTRAVO::CharacterController3
