#pragma once
// The runner behaviour: moves the host forward at a steady pace and shifts
// it sideways by the finger's horizontal drag, inside a lateral range of
// world x. It moves the rigid body by position (no forces): per physics step
// z advances by forward.z × moveSpeed × 0.01, y by forward.y, and x by the
// drag travelled since the last step, clamped to the range.
#include <cstdint>
#include <memory>

#include "platform/core/vector3.h"
#include "player/behaviours/character_behaviour.h"
#include "player/input/drag_input.h"
#include "utilities/math/range.h"

namespace KESTRAVO::CharacterController3 {

class SwerveBehavior : public CharacterBehaviour {
public:
    using CharacterBehaviour::Init;

    /// Forward speed; per physics step the host goes moveSpeed × 0.01 along z.
    float moveSpeed = 2.0f;
    /// Handed to the drag input at set-up: a later change takes effect at the
    /// next set-up.
    float sensitivity = 1.0f;
    /// Kept for data files; nothing reads it.
    float animationMultiplier = 1.0f;
    /// Limits of the world x position: [from - min, from + max].
    KESTRAVO::RangeBy movementRange;
    /// The forward direction of the last step; zero while not moving.
    engine::Vector3 currentVelocity;

    static constexpr std::int32_t forwardInputValue = 1;
    static constexpr float m_interpolation = 0.01f;

    float walkSpeed() const override { return moveSpeed; }
    void SetWalkSpeed(float value) override { moveSpeed = value; }
    float DragSensitivity() const override { return sensitivity; }
    void SetDragSensitivity(float value) override { sensitivity = value; }

    void EnableControlls() override { SetControlWithLegs(true); }
    void DisableControlls() override { SetControlWithLegs(false); }
    /// The runner has no boost.
    void Boost(float, float) override {}

    /// Nullptr before the first set-up.
    const DragInput* dragInput() const { return drag.get(); }

protected:
    void Init() override;
    void DoUpdate() override;
    void DoPhysicsUpdate() override;

private:
    static const bool registered;
    void MovementStep();

    std::unique_ptr<DragInput> drag;
};

}  // namespace KESTRAVO::CharacterController3
