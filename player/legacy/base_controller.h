#pragma once
// The older, self-contained character controllers: a component that reads
// the pointer every frame (InputUpdate) and moves its own rigid body every
// physics step (Movement), but only while the game is in play: control
// starts at Gameplay and stops at Complete or Fail. Speeds come from a
// DataBaseValues asset; the frame's input goes into `inputs`.
//
// The ground check, the down-force ray and the jump are offered to derived
// controllers; the two in the game (MovementController, SlideController)
// never detect ground, so they never jump.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/animation/animation_controller.h"
#include "player/legacy/controller_inputs.h"
#include "player/legacy/data_base_values.h"

namespace GameDevUtils::Controller {

class BaseController : public engine::Component {
public:
    engine::Ref<DataBaseValues> dataBaseValues;
    /// The body on this object, taken on creation.
    engine::Ref<engine::Rigidbody> rigidBody;
    /// The collider on this object, taken on creation.
    engine::Ref<engine::Collider> collider;
    /// Legs on and off (the slide controller).
    engine::Ref<::AnimationController> animationController;
    /// Kept for data files; nothing reads it.
    bool enableGroundDetection = false;
    /// Layers the ground checks look for (bit n for layer n).
    std::uint32_t groundLayerMask = 0;
    bool m_isGrounded = false;
    /// Origin of the down-force ray.
    engine::Ref<engine::GameObject> groundCheckPoint;
    /// Height above the ground the down-force ray found.
    engine::Vector3 yOffset;
    ControllerInputs inputs;
    /// Scaled seconds since start of the last jump.
    float m_jumpTimeStamp = 0.0f;
    float m_minJumpInterval = 0.25f;
    /// A jump was asked for this step; cleared after every step's movement.
    bool m_jumpInput = false;
    /// Speed scale of the slide controller.
    static constexpr float m_interpolation = 0.01f;
    /// Kept from the older design; nothing reads it.
    static constexpr float m_walkScale = 0.33f;
    /// How far below the collider the ground check reaches.
    float groundDistance = 0.5f;
    /// Input and physics run only while set.
    bool canControll = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    virtual void InputUpdate() = 0;
    /// Movement(), then the jump request is spent.
    virtual void DoPhysicsUpdate();
    virtual void Movement() = 0;
    /// Unless a jump is asked for: yOffset = this object's position minus
    /// where the ray from groundCheckPoint straight down meets the ground.
    virtual void SetDownForce();
    /// Jumps (an upward impulse of jumpForce) when grounded, asked for, and
    /// the last jump is at least m_minJumpInterval old.
    virtual void JumpingAndLanding();

    // Authoring: fill the references from this object, reporting what is missing.
    void SelectRigidbody();
    void SelectCollider();
    void SelectAnimator();

private:
    static const bool registered;

    void EnableControlls() { canControll = true; }
    void DisableControlls() { canControll = false; }
    /// m_isGrounded = a capsule of radius 0.35 from the collider's centre to
    /// groundDistance below its bottom touches the ground layers. Callable
    /// by name ("GroundCheck"); nothing here calls it.
    void GroundCheck();
    /// The body and the settings asset are set; reports each missing one once.
    bool HasParts();

    bool reportedMissingBody = false;
    bool reportedMissingData = false;
};

}  // namespace GameDevUtils::Controller
