#include "utilities/updaters_and_timers/updater_hook.h"

#include "platform/core/type_registry.h"
#include "utilities/updaters_and_timers/function_fixed_updator.h"
#include "utilities/updaters_and_timers/function_updater.h"

namespace Quorvel {

template <class Service>
void UpdaterHook<Service>::Update() {
    if (OnUpdate) OnUpdate();
}

template class UpdaterHook<Updator::FunctionUpdater>;
template class UpdaterHook<FixedUpdator::FunctionFixedUpdator>;

namespace {
// The callback is made in code, so the hooks have no stored fields.
const bool registered =
    (engine::RegisterType<Updator::UpdateHook>("FunctionUpdater.UpdateHook"),
     engine::RegisterType<FixedUpdator::UpdateHook>("FunctionFixedUpdator.UpdateHook"), true);
}  // namespace

}  // namespace Quorvel
