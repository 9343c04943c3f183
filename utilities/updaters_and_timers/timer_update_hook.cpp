#include "utilities/updaters_and_timers/timer_update_hook.h"

#include "platform/core/type_registry.h"

namespace Quorvel::Timers {

void UpdateHook::Update() {
    if (onUpdate) onUpdate();
}

namespace {
// The callback is made in code, so the hook has no stored fields.
const bool registered = (engine::RegisterType<UpdateHook>("FunctionTimer.UpdateHook"), true);
}  // namespace

}  // namespace Quorvel::Timers
