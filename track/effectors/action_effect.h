#pragma once
// An effect that runs a callback.
#include <functional>

#include "track/effectors/i_effect.h"

namespace KESTRAVO::InteractSyetem {

class ActionEffect : public IEffect {
public:
    explicit ActionEffect(std::function<void()> task) : task(std::move(task)) {}

    /// Runs `task` when it is set.
    void Emit() override;

    std::function<void()> task;
};

}  // namespace KESTRAVO::InteractSyetem
