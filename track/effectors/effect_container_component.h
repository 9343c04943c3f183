#pragma once
// An effect table on a scene object, so that effectors find it on whatever
// touches them (or on its nearest parent that has one). Effects are added in
// code; the table starts empty.
#include "platform/core/component.h"
#include "track/effectors/effect_container.h"

namespace KESTRAVO::InteractSyetem {

class EffectContainerComponent : public engine::Component, public IEffectContainer {
public:
    bool AddEffect(const std::string& id, std::shared_ptr<IEffect> effect) override {
        return container.AddEffect(id, std::move(effect));
    }
    void EmitEffect(const IEffector& effect) override { container.EmitEffect(effect); }
    void EmitEffect(const std::string& effectId) override { container.EmitEffect(effectId); }

    EffectContainer container;
};

}  // namespace KESTRAVO::InteractSyetem
