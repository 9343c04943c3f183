#pragma once
// Base of the effectors: a scene object that, when something carrying an
// effect container touches it, runs the effect stored there under its `id`.
// The subclasses say which contact counts; nothing happens for a toucher
// without a container or without an effect of that name.
#include <string>

#include "platform/core/component.h"
#include "platform/core/vector3.h"
#include "track/effectors/i_effect_container.h"
#include "track/effectors/i_effector.h"

namespace engine {
class Collider;
}

namespace KESTRAVO::InteractSyetem {

class EffectorBase : public engine::Component, public IEffector {
public:
    /// The effect's name; set in the scene.
    std::string id;

    const std::string& Id() const override { return id; }
    engine::Vector3 effectPoint() const override { return effectPosition; }

    /// Records the toucher's position as the effect point, then runs the effect.
    virtual void OnEffect(engine::Collider& other, IEffectContainer& container);

protected:
    EffectorBase() = default;

    /// Fires on `other` when its object or its nearest parent with one carries a container.
    void EffectOn(engine::Collider& other);

    engine::Vector3 effectPosition;

private:
    static const bool registered;
};

}  // namespace KESTRAVO::InteractSyetem
