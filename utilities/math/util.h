#pragma once
// Small helpers on vectors, raw quaternion components, numbers and objects.
// Quaternion helpers work on the raw (x, y, z, w) components, not on angles,
// and do not renormalise.
#include "platform/core/quaternion.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"

class Util {
public:
    Util() = delete;

    static engine::Vector3 SetX(engine::Vector3 vec, float x);
    static engine::Vector3 SetY(engine::Vector3 vec, float y);
    static engine::Vector3 SetZ(engine::Vector3 vec, float z);
    /// Component-wise product.
    static engine::Vector3 Multiply(const engine::Vector3& vec, float x, float y, float z);
    static engine::Vector3 Multiply(const engine::Vector3& vec, const engine::Vector3& other);
    static engine::Vector3 ClampX(engine::Vector3 vec, float min, float max);
    static engine::Vector3 ClampY(engine::Vector3 vec, float min, float max);
    static engine::Vector3 ClampZ(engine::Vector3 vec, float min, float max);
    /// Each component between the matching components of `min` and `max`.
    static engine::Vector3 Clamp(const engine::Vector3& vec, const engine::Vector3& min, const engine::Vector3& max);

    static engine::Quaternion SetX(engine::Quaternion rot, float x);
    static engine::Quaternion SetY(engine::Quaternion rot, float y);
    static engine::Quaternion SetZ(engine::Quaternion rot, float z);
    static engine::Quaternion ClampX(engine::Quaternion rot, float minRot, float maxRot);
    static engine::Quaternion ClampY(engine::Quaternion rot, float minRot, float maxRot);
    static engine::Quaternion ClampZ(engine::Quaternion rot, float minRot, float maxRot);

    /// f moved from [fromMin, fromMax] onto [toMin, toMax], not clamped.
    /// An empty source range (fromMin == fromMax) maps everything to toMin.
    static float Remap(float f, float fromMin, float fromMax, float toMin, float toMax);

    /// A routine that turns the object by `angle` degrees about `axis` over
    /// `inTime` scaled seconds, one step per frame, from its world rotation at
    /// the start (start * turn). It ends on the frame after the whole angle
    /// is covered, or when the object is gone. inTime <= 0 turns at once.
    /// Start it from the component that owns the turn: StartRoutine(...).
    static engine::Routine RotateAngleOverTime(engine::Transform& transformToRotate, float angle,
                                               engine::Vector3 axis, float inTime);
};
