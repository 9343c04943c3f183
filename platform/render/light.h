#pragma once
// A directional light: parallel rays along its object's forward axis (+z),
// like the sun. Lit and Water materials take every enabled light.
#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
