#pragma once
// The per-frame hook on each timer's host object.
#include <functional>

#include "platform/core/component.h"

namespace Quorvel::Timers {

class UpdateHook final : public engine::Component {
public:
    /// Called every frame while set; the timer service sets it right after
    /// making the host, and it holds the timer alive until the host is gone.
    std::function<void()> onUpdate;

    void Update() override;
};

}  // namespace Quorvel::Timers
