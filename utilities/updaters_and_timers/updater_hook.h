#pragma once
// The per-frame hook that each updater's host object carries. `Service` only
// tells the kinds apart (one kind per service), so a scene dump names the
// service that made the host.
#include <functional>

#include "platform/core/component.h"

namespace Quorvel {

template <class Service>
class UpdaterHook final : public engine::Component {
public:
    /// Called every frame while set. The service sets it right after making
    /// the host; it holds the updater alive until the host is destroyed.
    std::function<void()> OnUpdate;

    void Update() override;
};

}  // namespace Quorvel
