#pragma once
// Something an effect container runs under a name when an effector asks.
namespace KESTRAVO::InteractSyetem {

class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void Emit() = 0;
};

}  // namespace KESTRAVO::InteractSyetem
