#pragma once
// One tween as the tween system keeps it: a pooled record, reused after the
// tween dies. Only the tween system and the Tween handle touch records.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "platform/tween/ease.h"

namespace engine {

class Scene;

enum class LoopType { Restart, Yoyo, Incremental };

/// How a rotation given as Euler angles is reached: Fast turns the shortest
/// way to the end rotation; FastBeyond360 blends the angles themselves, so
/// 360 on an axis is a full turn.
enum class RotateMode { Fast, FastBeyond360 };

/// The only axis a look-at tween may turn about; None turns freely.
enum class AxisConstraint { None, X, Y, Z };

/// What a tween writes. Values travel as Vector4: x, y, z (and w) of the
/// property; one axis uses x; rotations hold a quaternion (x, y, z, w).
enum class TweenProperty : std::uint8_t {
    Custom,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    EulerAngles,
    LocalEulerAngles,
    LocalScale,
    LocalScaleAxis,
    Jump,
    LocalJump,
    LookAt,
    MaterialColor,
    AnchoredPosition,
    CanvasGroupAlpha,
    GraphicColor,
    GraphicAlpha,
};

struct TweenRecord {
    enum class State : std::uint8_t { Free, Active, Complete, Dead };

    std::uint32_t generation = 1;
    State state = State::Free;
    TweenProperty property = TweenProperty::Custom;
    bool quaternionBlend = false;  // slerp the values as rotations
    bool givenIsEuler = false;     // `given` holds Euler degrees for a quaternion tween
    bool paused = false;
    bool started = false;        // start and end values are taken
    bool explicitStart = false;  // the start was given (From), not read at start-up
    bool explicitEnd = false;    // From(): the end was read at the call, relative no longer applies
    bool relative = false;
    bool snapping = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool completeNotified = false;
    bool hasTarget = false;
    bool hasIntId = false;
    int axis = 0;
    AxisConstraint constraint = AxisConstraint::None;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // negative: endless
    float duration = 0.0f;
    float delay = 0.0f;
    float delayLeft = 0.0f;
    double elapsed = 0.0;  // seconds played, delay excluded
    int completedCycles = 0;
    float jumpPower = 0.0f;
    int jumpCount = 1;
    Vector4 given;  // the end (or, relative, the amount) as passed in
    Vector4 start;
    Vector4 end;
    Vector3 up = Vector3::up();
    Ref<Object> target;
    const Scene* scene = nullptr;  // a tween without target dies with this scene; compared, never used
    std::uint64_t sequence = 0;    // creation order
    std::uint64_t createdPass = 0;
    int intId = 0;
    std::string stringId;
    std::string propertyName;  // of a material colour
    std::function<Vector4()> getter;
    std::function<void(const Vector4&)> setter;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onKill;

    bool alive() const { return state == State::Active || state == State::Complete; }
    bool infinite() const { return loops < 0; }
};

}  // namespace engine
