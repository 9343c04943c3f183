#pragma once
// The base of the game's own components. Each one implements the creation
// hook, where it finds its neighbours and subscribes to the events it needs.
#include "platform/core/component.h"

class GameBehaviour : public engine::Component {
public:
    /// Once, when the object is first active in a scene (see engine::Component).
    void Awake() override = 0;
};
