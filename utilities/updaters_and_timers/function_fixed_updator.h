#pragma once
// The twin of FunctionUpdater with its own holder, host names and list. Its
// hook runs every frame too, not every physics step.
#include "utilities/updaters_and_timers/updater_service.h"

namespace Quorvel::FixedUpdator {

class FunctionFixedUpdator final : public UpdaterService<FunctionFixedUpdator> {
public:
    static constexpr const char* kHolderName = "FixedUpdater_Global";
    static constexpr const char* kHostPrefix = "FixedUpdater Object ";

private:
    friend class UpdaterService<FunctionFixedUpdator>;
    FunctionFixedUpdator() = default;
};

using UpdateHook = FunctionFixedUpdator::UpdateHook;

}  // namespace Quorvel::FixedUpdator
