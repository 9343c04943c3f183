#pragma once
// Per-frame callbacks for short-lived jobs, instead of per-component code:
//   auto updater = FunctionUpdater::Create([this] { return EaseStep(); });
//   ...
//   updater->DestroySelf();
// Hosts hang under "FunctionUpdater_Global" as "FunctionUpdater Object <name>".
#include "utilities/updaters_and_timers/updater_service.h"

namespace Quorvel::Updator {

class FunctionUpdater final : public UpdaterService<FunctionUpdater> {
public:
    static constexpr const char* kHolderName = "FunctionUpdater_Global";
    static constexpr const char* kHostPrefix = "FunctionUpdater Object ";

private:
    friend class UpdaterService<FunctionUpdater>;
    FunctionUpdater() = default;
};

using UpdateHook = FunctionUpdater::UpdateHook;

}  // namespace Quorvel::Updator
