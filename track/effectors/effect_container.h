#pragma once
// The plain effect table: effects by name, each name taken once.
#include <map>
#include <memory>
#include <string>

#include "track/effectors/i_effect_container.h"

namespace KESTRAVO::InteractSyetem {

class EffectContainer : public IEffectContainer {
public:
    bool AddEffect(const std::string& id, std::shared_ptr<IEffect> effect) override;
    void EmitEffect(const IEffector& effect) override;
    void EmitEffect(const std::string& effectId) override;

    std::map<std::string, std::shared_ptr<IEffect>> effectors;
};

}  // namespace KESTRAVO::InteractSyetem
