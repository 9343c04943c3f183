#pragma once
// Speeds and sensitivity of the legacy controllers, as a shared data asset.
// The controllers read the speeds through the properties (so a variant can
// keep them elsewhere) and the drag sensitivity straight from m_Sensivity.
#include "platform/core/asset.h"

namespace GameDevUtils {

class DataBaseValues : public engine::Asset {
public:
    float m_MoveSpeed = 2.0f;
    float m_RotationSpeed = 0.1f;
    float m_JumpForce = 4.0f;
    float m_Sensivity = 1.0f;
    float m_AnimationMultiplier = 1.0f;

    // Getters are not const: a variant may refresh its field on reading.
    virtual float moveSpeed() { return m_MoveSpeed; }
    virtual void SetMoveSpeed(float value) { m_MoveSpeed = value; }
    virtual float rotationSpeed() { return m_RotationSpeed; }
    virtual void SetRotationSpeed(float value) { m_RotationSpeed = value; }
    virtual float jumpForce() { return m_JumpForce; }
    virtual void SetJumpForce(float value) { m_JumpForce = value; }
    virtual float sensivity() { return m_Sensivity; }
    virtual void SetSensivity(float value) { m_Sensivity = value; }
    virtual float animationMultiplier() { return m_AnimationMultiplier; }
    virtual void SetAnimationMultiplier(float value) { m_AnimationMultiplier = value; }
};

}  // namespace GameDevUtils
