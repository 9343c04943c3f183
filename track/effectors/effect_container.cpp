/*
 * Keeps effects in a map and runs them by name; the effector overload just passes its Id to the
 * name overload.
 */
#include "track/effectors/effect_container.h"

namespace KESTRAVO::InteractSyetem {

bool EffectContainer::AddEffect(const std::string& id, std::shared_ptr<IEffect> effect) {
    if (!effect) return false;
    // emplace leaves an existing entry alone and reports false, so the first effect keeps its
    // name.
    return effectors.emplace(id, std::move(effect)).second;
}

void EffectContainer::EmitEffect(const IEffector& effect) { EmitEffect(effect.Id()); }

void EffectContainer::EmitEffect(const std::string& effectId) {
    auto found = effectors.find(effectId);
    if (found == effectors.end()) return;
    const std::shared_ptr<IEffect> effect = found->second;  // an effect may replace itself while it runs
    effect->Emit();
}

}  // namespace KESTRAVO::InteractSyetem
