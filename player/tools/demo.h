#pragma once
// A physics demo: a press anywhere, while the body rests at its start
// point, lunges it forward (impulses every physics step for returnBackDelay
// seconds), then pulls it back with impulses the other way until it is
// within 5 units of the start, where it is put back, stopped and held
// kinematic until the next press.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/rigidbody.h"

class Demo : public engine::Component {
public:
    /// The body on this object, taken on the first frame.
    engine::Ref<engine::Rigidbody> Rb;
    /// Impulse per second of lunging, along the object's forward axis.
    float forwardForce = 0.0f;
    /// Impulse per second of pulling back.
    float backForce = 0.0f;
    bool attack = false;
    bool returnBack = false;
    /// Seconds of the current lunge.
    float timer = 0.0f;
    /// Seconds a lunge lasts.
    float returnBackDelay = 0.0f;
    /// The start point, taken on the first frame.
    engine::Vector3 initialPos;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};
