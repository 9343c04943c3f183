#pragma once
// How something eatable reacts while the crocodile's jaw is near.
class IEffectable {
public:
    virtual ~IEffectable() = default;
    /// The jaw came near and it can be eaten.
    virtual void Effect() = 0;
    /// The jaw moved away.
    virtual void NullEffect() = 0;
};
