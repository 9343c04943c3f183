/*
 * Runs the stored callback on request; an empty one is skipped.
 */
#include "track/effectors/action_effect.h"

namespace KESTRAVO::InteractSyetem {

void ActionEffect::Emit() {
    if (task) task();
}

}  // namespace KESTRAVO::InteractSyetem
