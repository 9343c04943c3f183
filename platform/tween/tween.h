#pragma once
// Tweens: a value of a scene object (or anything, through a getter and a
// setter) driven from its value at start-up to an end over a duration.
//
//   Tween::MoveLocal(transform, to, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete(fn);
//
// A factory returns a handle; the tween starts on the Animate step of the
// frame it was made in (or the next one when made during that step) and
// reads its start value then, after its delay. Options set through the
// handle before that apply to the whole tween. The ease is kDefaultEase
// (OutQuad) unless set. A handle stays safe to use after its tween died: it
// then does nothing and reports inactive. Tweens of scene objects hold them
// weakly and die silently when the object is destroyed.
//
// Loops: SetLoops(n) plays n cycles (-1: endless). Restart jumps back to the
// start each cycle, Yoyo plays every second cycle backwards in time (the ease
// mirrored), Incremental moves the start on by the change each cycle.
// The delay comes once, before the first cycle.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_record.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Material;
class Object;
class RectTransform;
class Transform;

/// How the value types of generic tweens travel inside a tween.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr bool rotation = false;
    static Vector4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const Vector4& v) { return v.x; }
};
template <>
struct TweenValue<Vector2> {
    static constexpr bool rotation = false;
    static Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static Vector2 Unpack(const Vector4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr bool rotation = false;
    static Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
    static Vector3 Unpack(const Vector4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<Color> {
    static constexpr bool rotation = false;
    static Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct TweenValue<Quaternion> {
    static constexpr bool rotation = true;
    static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion Unpack(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

class Tween {
public:
    using Callback = std::function<void()>;

    /// An empty handle: inactive, every operation does nothing.
    Tween() = default;

    // --- Tweens of a transform; the target is its scene object. -----------
    static Tween Move(Transform& transform, const Vector3& to, float duration, bool snapping = false);
    static Tween MoveX(Transform& transform, float to, float duration, bool snapping = false);
    static Tween MoveY(Transform& transform, float to, float duration, bool snapping = false);
    static Tween MoveZ(Transform& transform, float to, float duration, bool snapping = false);
    static Tween MoveLocal(Transform& transform, const Vector3& to, float duration, bool snapping = false);
    static Tween MoveLocalX(Transform& transform, float to, float duration, bool snapping = false);
    static Tween MoveLocalY(Transform& transform, float to, float duration, bool snapping = false);
    static Tween MoveLocalZ(Transform& transform, float to, float duration, bool snapping = false);
    /// To Euler degrees; RotateMode::Fast (the default) takes the shortest turn.
    static Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& transform, const Quaternion& to, float duration);
    static Tween RotateLocal(Transform& transform, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& transform, const Quaternion& to, float duration);
    /// Turns the forward axis towards `worldPoint` (as seen at start-up).
    static Tween LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                        AxisConstraint constraint = AxisConstraint::None, const Vector3& up = Vector3::up());
    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    static Tween ScaleX(Transform& transform, float to, float duration);
    static Tween ScaleY(Transform& transform, float to, float duration);
    static Tween ScaleZ(Transform& transform, float to, float duration);
    /// Moves to `to` (world) while hopping `jumps` times, each `jumpPower` high
    /// along world up; the hops share the duration evenly and ignore the ease,
    /// which drives the travel.
    static Tween Jump(Transform& transform, const Vector3& to, float jumpPower, int jumps, float duration,
                      bool snapping = false);
    /// The same in the parent's space.
    static Tween JumpLocal(Transform& transform, const Vector3& to, float jumpPower, int jumps, float duration,
                           bool snapping = false);

    // --- UI tweens; the target is the component. --------------------------
    static Tween AnchorPos(RectTransform& rect, const Vector2& to, float duration, bool snapping = false);
    /// The group's alpha (kept to 0..1 by the group).
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    /// The alpha of an image's or a text's colour.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween GraphicColor(Graphic& graphic, const Color& to, float duration);

    /// A colour property of a material (the target is the material asset, so
    /// the tween outlives scene loads).
    static Tween MaterialColor(Material& material, const Color& to, float duration,
                               std::string_view property = "_Color");

    // --- Generic tweens: float, Vector2, Vector3, Color or Quaternion. ----
    /// `getter` is read once at start-up, `setter` gets the value every
    /// frame. Without SetTarget the tween belongs to the scene active when it
    /// was made and dies with it; give a target when the setter touches one.
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const T& to, float duration) {
        return MakeCustom([read = std::move(getter)]() { return TweenValue<T>::Pack(read()); },
                          [write = std::move(setter)](const Vector4& v) { write(TweenValue<T>::Unpack(v)); },
                          TweenValue<T>::Pack(to), TweenValue<T>::rotation, duration);
    }

    // --- Kill many. Each returns how many tweens it killed. --------------
    static int KillAll(bool complete = false);
    static int KillByTarget(const Object& target, bool complete = false);
    static int KillByTarget(const Transform& target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);

    // --- Options; chain them right after the factory. --------------------
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `cycles` of 0 plays once; any negative count loops without end.
    Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
    /// The end given to the factory is an amount added to the start value
    /// (for rotations: turned on from it).
    Tween& SetRelative(bool relative = true);
    /// Values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    /// Runs on unscaled frame time, so a time scale of 0 does not stop it.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    /// Kept (paused at its end) after completing, for Restart and Rewind;
    /// auto-kill is on by default.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int id);
    Tween& SetId(std::string_view id);
    /// The object whose destruction kills the tween and that KillByTarget finds.
    Tween& SetTarget(Object& target);
    /// Swaps the ends: the value given to the factory becomes the start (added
    /// to the current value when relative) and the current value the end. The
    /// target takes the start value at once.
    Tween& From();
    /// Starts at `start` instead of the value at start-up; the target takes
    /// it at once. A rotation takes Euler degrees or a quaternion.
    Tween& From(float start);
    Tween& From(const Vector2& start);
    Tween& From(const Vector3& start);
    Tween& From(const Quaternion& start);
    Tween& From(const Color& start);
    /// After the end values of the frame are written (see tween_system.h).
    Tween& OnComplete(Callback callback);
    /// At the end of every loop cycle, the last one included.
    Tween& OnStepComplete(Callback callback);
    /// When the tween is killed or auto-killed; not when its target's
    /// destruction or its scene's unloading ends it.
    Tween& OnKill(Callback callback);

    // --- Control. --------------------------------------------------------
    void Pause();
    void Play();
    /// Back to the start (the delay too, with `includeDelay`) and playing.
    void Restart(bool includeDelay = true);
    /// Back to the start value and paused.
    void Rewind();
    /// Jumps to the end, runs OnComplete, and dies unless auto-kill is off.
    /// An endless tween ends its current cycle.
    void Complete();
    /// Dies now; with `complete` it first jumps to the end and runs
    /// OnComplete (unless that already ran).
    void Kill(bool complete = false);

    /// Alive: waiting, playing, paused, or complete and kept.
    bool IsActive() const;
    /// Alive, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.serial == b.serial && a.slot == b.slot && a.generation == b.generation;
    }

private:
    friend class TweenSystem;
    Tween(std::uint32_t systemSerial, std::uint32_t recordSlot, std::uint32_t recordGeneration)
        : serial(systemSerial), slot(recordSlot), generation(recordGeneration) {}

    enum class StartShape { Plain, Vector3, Rotation };

    static Tween MakeTransform(Transform& transform, TweenProperty property, const Vector4& to, float duration);
    static Tween MakeOf(Object& target, const std::string& name, TweenProperty property, const Vector4& to,
                        float duration);
    static Tween MakeAxis(Transform& transform, TweenProperty property, int axis, float to, float duration,
                          bool snapping);
    static Tween MakeJump(Transform& transform, TweenProperty property, const Vector3& to, float jumpPower,
                          int jumps, float duration, bool snapping);
    static Tween MakeCustom(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                            const Vector4& to, bool rotation, float duration);
    TweenRecord* Record() const;
    Tween& StartAt(Vector4 start, StartShape shape);

    std::uint32_t serial = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
