/*
 * Runs a lunge and return of a rigid body through two flags shared by the frame and physics
 * updates. Update takes the press, times the lunge and then swaps attack for returnBack;
 * FixedUpdate turns the flags into impulses and clears returnBack once the body is near its start.
 */
#include "player/tools/demo.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace {
const bool registered = (engine::RegisterType<Demo>("Demo")
                             .State("Rb", &Demo::Rb)
                             .Field("forwardForce", &Demo::forwardForce)
                             .Field("backForce", &Demo::backForce)
                             .State("attack", &Demo::attack)
                             .State("returnBack", &Demo::returnBack)
                             .State("timer", &Demo::timer)
                             .Field("returnBackDelay", &Demo::returnBackDelay)
                             .State("initialPos", &Demo::initialPos),
                         true);

constexpr float kAtRestSquared = 1e-10f;  // squared distance counted as "at the start point"
constexpr float kCatchDistance = 5.0f;
}  // namespace

void Demo::Start() {
    Rb = gameObject().GetComponent<engine::Rigidbody>();
    initialPos = transform().position();
}

void Demo::Update() {
    if (engine::Input::PointerDown() && (transform().position() - initialPos).sqrMagnitude() < kAtRestSquared) {
        attack = true;
        timer = 0.0f;
    }
    if (!attack) return;
    timer += engine::Time::deltaTime();
    // Counting the frame of the press, a delay of 0.5 with 0.2 s frames ends the lunge on the
    // third frame, at 0.6.
    if (timer > returnBackDelay) {
        timer = 0.0f;
        attack = false;
        returnBack = true;
    }
}

void Demo::FixedUpdate() {
    if (!Rb) return;
    const float step = engine::Time::fixedDeltaTime();
    if (attack) {
        // A kinematic body ignores forces, so it is released before the push.
        Rb->SetIsKinematic(false);
        // Scaled by the step, so the push per second does not depend on the physics rate: 100 at
        // 0.02 s gives 2 per step.
        Rb->AddForce(transform().forward() * forwardForce * step, engine::ForceMode::Impulse);
    }
    if (returnBack) {
        Rb->AddForce(-transform().forward() * backForce * step, engine::ForceMode::Impulse);
        if ((transform().position() - initialPos).magnitude() < kCatchDistance) {
            // The exact start point is restored because Update accepts a press only there.
            transform().SetPosition(initialPos);
            Rb->SetVelocity(engine::Vector3::zero());
            Rb->SetIsKinematic(true);
            returnBack = false;
        }
    }
}
