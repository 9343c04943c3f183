#pragma once
// Follows a bezier path at a steady pace with a sideways drag offset,
// facing along the path. Not gated by the touches nor by RunBehaviour: it
// moves whenever CanControl is set.
//
// `pathAsset` is a template whose root carries the BezierPath; every set-up
// places a fresh copy in the active scene and follows that one.
#include <cstdint>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/packages/bezier_path.h"
#include "player/behaviours/character_behaviour.h"
#include "player/input/drag_input.h"
#include "utilities/math/range.h"

namespace KESTRAVO::CharacterController3 {

class PathMovementBehaviour : public CharacterBehaviour {
public:
    using CharacterBehaviour::Init;

    engine::Ref<engine::GameObject> pathAsset;
    /// Per physics step the host goes moveSpeed × 0.01 along the path.
    float moveSpeed = 2.0f;
    /// Handed to the drag input at set-up.
    float sensitivity = 1.0f;
    /// The host animator's playback speed.
    float animationMultiplier = 1.0f;
    /// Limits of the sideways offset: [from - min, from + max].
    KESTRAVO::RangeBy xRange;
    /// Extra rotation after the path's own, Euler degrees.
    engine::Vector3 pathRotationOffset;
    /// The forward direction of the last step; zero while not moving.
    engine::Vector3 currentVelocity;
    float coveredDistance = 0.0f;
    float xOffset = 0.0f;

    static constexpr std::int32_t forwardInputValue = 1;
    static constexpr float m_interpolation = 0.01f;

    /// The path has no boost.
    void Boost(float, float) override {}

    /// The copy being followed; nullptr before set-up or without a path.
    engine::BezierPath* runtimePath() const { return followedPath.Get(); }

protected:
    void Init() override;
    void DoUpdate() override;
    void DoPhysicsUpdate() override;

private:
    static const bool registered;
    void MovementStep();
    void RotationStep();
    void AnimatorUpdate(const engine::Vector3& velocity);

    std::unique_ptr<DragInput> drag;
    engine::Ref<engine::BezierPath> followedPath;
};

}  // namespace KESTRAVO::CharacterController3
