/*
 * Returns edited copies of vectors and raw quaternions, remaps numbers between ranges, and turns
 * an object step by step in a coroutine. The setters and clamps leave the caller's value
 * untouched, so their result has to be used. RotateAngleOverTime alone acts on a scene object, and
 * it looks its target up again before each step.
 */
#include "utilities/math/util.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

Vector3 Util::SetX(Vector3 vec, float x) {
    vec.x = x;
    return vec;
}

Vector3 Util::SetY(Vector3 vec, float y) {
    vec.y = y;
    return vec;
}

Vector3 Util::SetZ(Vector3 vec, float z) {
    vec.z = z;
    return vec;
}

Vector3 Util::Multiply(const Vector3& vec, float x, float y, float z) { return {vec.x * x, vec.y * y, vec.z * z}; }

Vector3 Util::Multiply(const Vector3& vec, const Vector3& other) { return Vector3::Scale(vec, other); }

Vector3 Util::ClampX(Vector3 vec, float min, float max) {
    vec.x = Mathf::Clamp(vec.x, min, max);
    return vec;
}

Vector3 Util::ClampY(Vector3 vec, float min, float max) {
    vec.y = Mathf::Clamp(vec.y, min, max);
    return vec;
}

Vector3 Util::ClampZ(Vector3 vec, float min, float max) {
    vec.z = Mathf::Clamp(vec.z, min, max);
    return vec;
}

Vector3 Util::Clamp(const Vector3& vec, const Vector3& min, const Vector3& max) {
    return {Mathf::Clamp(vec.x, min.x, max.x), Mathf::Clamp(vec.y, min.y, max.y), Mathf::Clamp(vec.z, min.z, max.z)};
}

Quaternion Util::SetX(Quaternion rot, float x) {
    rot.x = x;
    return rot;
}

Quaternion Util::SetY(Quaternion rot, float y) {
    rot.y = y;
    return rot;
}

Quaternion Util::SetZ(Quaternion rot, float z) {
    rot.z = z;
    return rot;
}

Quaternion Util::ClampX(Quaternion rot, float minRot, float maxRot) {
    rot.x = Mathf::Clamp(rot.x, minRot, maxRot);
    return rot;
}

Quaternion Util::ClampY(Quaternion rot, float minRot, float maxRot) {
    rot.y = Mathf::Clamp(rot.y, minRot, maxRot);
    return rot;
}

Quaternion Util::ClampZ(Quaternion rot, float minRot, float maxRot) {
    rot.z = Mathf::Clamp(rot.z, minRot, maxRot);
    return rot;
}

float Util::Remap(float f, float fromMin, float fromMax, float toMin, float toMax) {
    if (fromMax == fromMin) return toMin;
    // Mapping [0, 10] onto [100, 200] sends 5 to 150 and 15 to 250, beyond the target range.
    return (f - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

engine::Routine Util::RotateAngleOverTime(engine::Transform& transformToRotate, float angle, Vector3 axis,
                                          float inTime) {
    // Held weakly: the routine may outlive the object.
    const engine::Ref<engine::GameObject> target(&transformToRotate.gameObject());
    // Each step is applied to this saved rotation, not to the current one, so rounding does not
    // accumulate and rotations set elsewhere during the turn are overwritten.
    const Quaternion start = transformToRotate.rotation();
    // Progress runs over |angle|, so a negative angle turns the other way.
    const float whole = std::fabs(angle);
    const float direction = angle < 0.0f ? -1.0f : 1.0f;
    // In degrees per second: 90 degrees over 2 seconds gives 45. Infinity marks the turn that
    // completes in one step.
    const float speed = inTime > 0.0f ? whole / inTime : Mathf::Infinity;
    float covered = 0.0f;
    // With an angle of 0 the body never runs and the rotation is not written.
    while (covered < whole) {
        // Resolved again on each pass, because the object can disappear while the routine is
        // suspended.
        engine::GameObject* object = target.Get();
        if (!object) co_return;
        const float step = speed * engine::Time::deltaTime();
        // Infinite speed times a zero delta time is NaN, so that case bypasses step. Otherwise Min
        // stops the overshoot: 80 covered plus a step of 15 gives 90 for a 90-degree turn.
        covered = std::isinf(speed) ? whole : Mathf::Min(covered + step, whole);
        object->transform().SetRotation(start * Quaternion::AngleAxis(direction * covered, axis));
        co_await engine::NextFrame{};
    }
}
