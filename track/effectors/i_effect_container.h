#pragma once
// A table of effects by name, carried by whatever may touch an effector.
#include <memory>
#include <string>

#include "track/effectors/i_effect.h"
#include "track/effectors/i_effector.h"

namespace KESTRAVO::InteractSyetem {

class IEffectContainer {
public:
    virtual ~IEffectContainer() = default;
    /// False (and nothing stored) when `id` already names an effect or `effect` is empty.
    virtual bool AddEffect(const std::string& id, std::shared_ptr<IEffect> effect) = 0;
    /// Runs the effect stored under the effector's Id; nothing when there is none.
    virtual void EmitEffect(const IEffector& effect) = 0;
    /// Runs the effect stored under `effectId`; nothing when there is none.
    virtual void EmitEffect(const std::string& effectId) = 0;
};

}  // namespace KESTRAVO::InteractSyetem
