/*
 * Builds tweens and steers them through a small handle. A factory takes a slot from the current
 * TweenSystem, fills its TweenRecord with the property, the packed target value and the duration,
 * and returns a Tween holding the system's serial, the slot and the generation. Options and
 * controls look the record up again through Record() and do nothing when it is gone, so a handle
 * may outlive its tween. Values travel as a Vector4 whatever the property is; reading, settling
 * and applying them is left to the system.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/material.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Runs during static initialisation; the comma expression registers the enumerations and yields
// true. The numbers must match the enumerators, since they tie each name to its value.
const bool registered = (RegisterEnum<LoopType>({{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}}),
                         RegisterEnum<RotateMode>({{"Fast", 0}, {"FastBeyond360", 1}}),
                         RegisterEnum<AxisConstraint>({{"None", 0}, {"X", 1}, {"Y", 2}, {"Z", 3}}), true);

// Fits each kind of value into the record's one Vector4. Unused parts are 0, and a lone float sits
// in x even when it is meant for another axis.
Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 Pack(float f) { return {f, 0.0f, 0.0f, 0.0f}; }
Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The Euler-angle properties do not count as rotations here: their records get quaternionBlend
// false, so StartAt takes their start as plain degrees and refuses a quaternion.
bool IsRotation(TweenProperty property) {
    return property == TweenProperty::Rotation || property == TweenProperty::LocalRotation ||
           property == TweenProperty::LookAt;
}

// NaN fails the comparison as well and ends up as 0 with the error line. A duration of 0 is
// accepted without one.
float CheckedDuration(float duration) {
    if (duration >= 0.0f) return duration;
    Log::Error("Tween: duration " + std::to_string(duration) + " is not a time of 0 or more; the tween is instant");
    return 0.0f;
}

}  // namespace

// Gives the live record or null: a system must be running, its serial must be that of the system
// that made this tween, and Find must still know the slot under this tween's generation. Use the
// pointer at once and do not keep it, because the generation exists to tell apart the tweens that
// hold a slot in turn.
TweenRecord* Tween::Record() const {
    TweenSystem* system = TweenSystem::Current();
    if (!system || system->serial != serial) return nullptr;
    return system->Find(slot, generation);
}

// The record's target is the game object, not the Transform. Its name serves only the error line
// for when no system is running.
Tween Tween::MakeTransform(Transform& transform, TweenProperty property, const Vector4& to, float duration) {
    return MakeOf(transform.gameObject(), transform.gameObject().name(), property, to, duration);
}

// Common end of the factories that animate a property of an object. The value is stored as it came
// in given; start and end are not filled in here.
Tween Tween::MakeOf(Object& target, const std::string& name, TweenProperty property, const Vector4& to,
                    float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("Tween: no tween system is running; the tween of " + name + " was not made");
        return {};
    }
    const std::uint32_t slot = system->Allocate();
    TweenRecord& record = system->At(slot);
    record.property = property;
    record.quaternionBlend = IsRotation(property);
    record.given = to;
    record.duration = CheckedDuration(duration);
    record.hasTarget = true;
    record.target.Reset(&target);
    return Tween(system->serial, slot, record.generation);
}

// The getter and setter take the place of an object's property. No target is set, so the tween is
// tied to no object until SetTarget names one. The rotation flag tells that the four numbers form
// a quaternion.
Tween Tween::MakeCustom(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                        const Vector4& to, bool rotation, float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("Tween: no tween system is running; the tween was not made");
        return {};
    }
    const std::uint32_t slot = system->Allocate();
    TweenRecord& record = system->At(slot);
    record.property = TweenProperty::Custom;
    record.quaternionBlend = rotation;
    record.given = to;
    record.duration = CheckedDuration(duration);
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    return Tween(system->serial, slot, record.generation);
}

// --- [factories] -------------------------------------------------------------

namespace {
// Hands back the reference it was given. The factories return Tween by value, so their local is
// copied before it goes out of scope.
Tween& Snapped(Tween& tween, bool snapping) { return snapping ? tween.SetSnapping() : tween; }
}  // namespace

Tween Tween::Move(Transform& transform, const Vector3& to, float duration, bool snapping) {
    Tween tween = MakeTransform(transform, TweenProperty::Position, Pack(to), duration);
    return Snapped(tween, snapping);
}

Tween Tween::MoveLocal(Transform& transform, const Vector3& to, float duration, bool snapping) {
    Tween tween = MakeTransform(transform, TweenProperty::LocalPosition, Pack(to), duration);
    return Snapped(tween, snapping);
}

Tween Tween::MoveX(Transform& transform, float to, float duration, bool snapping) {
    return MakeAxis(transform, TweenProperty::PositionAxis, 0, to, duration, snapping);
}
Tween Tween::MoveY(Transform& transform, float to, float duration, bool snapping) {
    return MakeAxis(transform, TweenProperty::PositionAxis, 1, to, duration, snapping);
}
Tween Tween::MoveZ(Transform& transform, float to, float duration, bool snapping) {
    return MakeAxis(transform, TweenProperty::PositionAxis, 2, to, duration, snapping);
}
Tween Tween::MoveLocalX(Transform& transform, float to, float duration, bool snapping) {
    return MakeAxis(transform, TweenProperty::LocalPositionAxis, 0, to, duration, snapping);
}
Tween Tween::MoveLocalY(Transform& transform, float to, float duration, bool snapping) {
    return MakeAxis(transform, TweenProperty::LocalPositionAxis, 1, to, duration, snapping);
}
Tween Tween::MoveLocalZ(Transform& transform, float to, float duration, bool snapping) {
    return MakeAxis(transform, TweenProperty::LocalPositionAxis, 2, to, duration, snapping);
}

// The mode picks between two different properties. FastBeyond360 animates the Euler angles
// themselves, so a target of 720 degrees stays 720; Fast aims at an orientation, for which 720 and
// 0 are the same.
Tween Tween::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return MakeTransform(transform, TweenProperty::EulerAngles, Pack(eulerDegrees), duration);
    Tween tween = MakeTransform(transform, TweenProperty::Rotation, Pack(eulerDegrees), duration);
    // Marks the packed target as degrees: (0, 90, 0) is stored as (0, 90, 0, 0), which could
    // otherwise be taken for a quaternion. The record is null when no system is running.
    if (TweenRecord* record = tween.Record()) record->givenIsEuler = true;
    return tween;
}

// The flag for Euler degrees is not set here because the packed value is already a quaternion.
Tween Tween::Rotate(Transform& transform, const Quaternion& to, float duration) {
    return MakeTransform(transform, TweenProperty::Rotation, Pack(to), duration);
}

Tween Tween::RotateLocal(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return MakeTransform(transform, TweenProperty::LocalEulerAngles, Pack(eulerDegrees), duration);
    Tween tween = MakeTransform(transform, TweenProperty::LocalRotation, Pack(eulerDegrees), duration);
    if (TweenRecord* record = tween.Record()) record->givenIsEuler = true;
    return tween;
}

Tween Tween::RotateLocal(Transform& transform, const Quaternion& to, float duration) {
    return MakeTransform(transform, TweenProperty::LocalRotation, Pack(to), duration);
}

// The stored target is a world point, not a rotation, although the record is marked for quaternion
// blending. From() and StartAt() turn this property down.
Tween Tween::LookAt(Transform& transform, const Vector3& worldPoint, float duration, AxisConstraint constraint,
                    const Vector3& up) {
    Tween tween = MakeTransform(transform, TweenProperty::LookAt, Pack(worldPoint), duration);
    if (TweenRecord* record = tween.Record()) {
        record->constraint = constraint;
        record->up = up;
    }
    return tween;
}

Tween Tween::Scale(Transform& transform, const Vector3& to, float duration) {
    return MakeTransform(transform, TweenProperty::LocalScale, Pack(to), duration);
}

Tween Tween::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3(uniform, uniform, uniform), duration);
}

Tween Tween::ScaleX(Transform& transform, float to, float duration) {
    return MakeAxis(transform, TweenProperty::LocalScaleAxis, 0, to, duration, false);
}
Tween Tween::ScaleY(Transform& transform, float to, float duration) {
    return MakeAxis(transform, TweenProperty::LocalScaleAxis, 1, to, duration, false);
}
Tween Tween::ScaleZ(Transform& transform, float to, float duration) {
    return MakeAxis(transform, TweenProperty::LocalScaleAxis, 2, to, duration, false);
}

Tween Tween::Jump(Transform& transform, const Vector3& to, float jumpPower, int jumps, float duration,
                  bool snapping) {
    return MakeJump(transform, TweenProperty::Jump, to, jumpPower, jumps, duration, snapping);
}

Tween Tween::JumpLocal(Transform& transform, const Vector3& to, float jumpPower, int jumps, float duration,
                       bool snapping) {
    return MakeJump(transform, TweenProperty::LocalJump, to, jumpPower, jumps, duration, snapping);
}

// Shared by the one-axis factories. The value stays in x and the axis is stored beside it: MoveY
// to 3 gives given = (3, 0, 0, 0) and axis = 1.
Tween Tween::MakeAxis(Transform& transform, TweenProperty property, int axis, float to, float duration,
                      bool snapping) {
    Tween tween = MakeTransform(transform, property, Pack(to), duration);
    if (TweenRecord* record = tween.Record()) record->axis = axis;
    return Snapped(tween, snapping);
}

Tween Tween::MakeJump(Transform& transform, TweenProperty property, const Vector3& to, float jumpPower, int jumps,
                      float duration, bool snapping) {
    Tween tween = MakeTransform(transform, property, Pack(to), duration);
    if (TweenRecord* record = tween.Record()) {
        record->jumpPower = jumpPower;
        // There is at least one jump: 0 and negative counts become 1.
        record->jumpCount = jumps < 1 ? 1 : jumps;
    }
    return Snapped(tween, snapping);
}

Tween Tween::AnchorPos(RectTransform& rect, const Vector2& to, float duration, bool snapping) {
    Tween tween = MakeOf(rect, rect.name(), TweenProperty::AnchoredPosition, {to.x, to.y, 0.0f, 0.0f}, duration);
    return Snapped(tween, snapping);
}

Tween Tween::Fade(CanvasGroup& group, float alpha, float duration) {
    return MakeOf(group, group.name(), TweenProperty::CanvasGroupAlpha, Pack(alpha), duration);
}

Tween Tween::Fade(Graphic& graphic, float alpha, float duration) {
    return MakeOf(graphic, graphic.name(), TweenProperty::GraphicAlpha, Pack(alpha), duration);
}

Tween Tween::GraphicColor(Graphic& graphic, const Color& to, float duration) {
    return MakeOf(graphic, graphic.name(), TweenProperty::GraphicColor, {to.r, to.g, to.b, to.a}, duration);
}

Tween Tween::MaterialColor(Material& material, const Color& to, float duration, std::string_view property) {
    Tween tween = MakeOf(material, material.name, TweenProperty::MaterialColor, {to.r, to.g, to.b, to.a}, duration);
    // Copies the characters by length, so the caller's text need not outlive the call or end in a
    // zero.
    if (TweenRecord* record = tween.Record()) record->propertyName.assign(property.data(), property.size());
    return tween;
}

// --- [kill many] -------------------------------------------------------------

int Tween::KillAll(bool complete) {
    // With no system running there are no tweens to kill, and the answer is 0. The other kill-many
    // calls follow the same pattern.
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillAll(complete) : 0;
}

int Tween::KillByTarget(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillByTarget(target, complete) : 0;
}

int Tween::KillByTarget(const Transform& target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillByTarget(target, complete) : 0;
}

int Tween::KillById(int id, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillById(id, complete) : 0;
}

int Tween::KillById(std::string_view id, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillById(id, complete) : 0;
}

// --- [options] ---------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // When the tween is gone, this and the other options change nothing but still return the
    // handle, so a chain of calls carries on.
    if (TweenRecord* record = Record()) record->ease = ease;
    return *this;
}

// Negative and NaN delays become 0. Before the start, the wait begins anew with the full delay:
// after 1 of 2 seconds, SetDelay(3) leaves 3 to go. Once started, the new delay counts for a later
// Restart(true) or Rewind().
Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        record->delay = seconds > 0.0f ? seconds : 0.0f;
        if (!record->started) record->delayLeft = record->delay;
    }
    return *this;
}

Tween& Tween::SetLoops(int cycles, LoopType type) {
    if (TweenRecord* record = Record()) {
        // 0 becomes one cycle, and negative counts fold into the single marker -1, so -5 is stored
        // as -1.
        record->loops = cycles == 0 ? 1 : (cycles < 0 ? -1 : cycles);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* record = Record()) record->relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* record = Record()) record->snapping = snapping;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenRecord* record = Record()) record->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* record = Record()) record->autoKill = autoKill;
    return *this;
}

// The flag sets an id of 0 apart from no id at all. Number and text ids are stored separately, so
// a tween can carry both.
Tween& Tween::SetId(int id) {
    if (TweenRecord* record = Record()) {
        record->intId = id;
        record->hasIntId = true;
    }
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    if (TweenRecord* record = Record()) record->stringId.assign(id.data(), id.size());
    return *this;
}

// Ties a custom tween to an object. For other tweens the target was fixed by the factory, so a
// replacement is refused and the tween goes on unchanged.
Tween& Tween::SetTarget(Object& target) {
    TweenRecord* record = Record();
    if (!record) return *this;
    if (record->property != TweenProperty::Custom) {
        Log::Error("Tween: SetTarget is for tweens made with To; a transform tween keeps its object");
        return *this;
    }
    record->target.Reset(&target);
    record->hasTarget = true;
    return *this;
}

// Turns the tween round: the present value becomes the end and the given one leads to the start.
// With x at 5, an absolute MoveX to 2 followed by From() jumps to 2 and runs back to 5.
Tween& Tween::From() {
    TweenRecord* record = Record();
    if (!record) return *this;
    if (record->property == TweenProperty::LookAt) {
        Log::Error("Tween: From() does not apply to a look-at tween");
        return *this;
    }
    // A record was found, so a current system exists and the pointer needs no check.
    TweenSystem& system = *TweenSystem::Current();
    const std::uint32_t generationNow = record->generation;
    Vector4 now;
    // Without a present value there is no end to run to, so the tween is dropped.
    if (!system.Capture(*record, now)) {
        system.KillSilently(*record);
        return *this;
    }
    // The tween can be killed while its value is being read, for instance by a custom getter. A
    // changed generation means the record is no longer this tween's, and writing to it would
    // disturb another one.
    if (record->generation != generationNow) return *this;
    record->start = system.Settle(*record, now);
    record->end = now;
    record->explicitStart = true;
    record->explicitEnd = true;
    // The object takes the start value during this call, before any delay has run.
    system.Apply(slot, record->start);
    return *this;
}

// Common end of the From overloads that take a value. The shape tells what the four numbers were
// before packing, so a mismatch can be refused: a rotation tween takes Euler degrees or a
// quaternion, other tweens anything but a quaternion. A refused start leaves the tween as it was.
Tween& Tween::StartAt(Vector4 start, StartShape shape) {
    TweenRecord* record = Record();
    if (!record) return *this;
    if (record->property == TweenProperty::LookAt) {
        Log::Error("Tween: From() does not apply to a look-at tween");
        return *this;
    }
    if (record->quaternionBlend) {
        if (shape == StartShape::Plain) {
            Log::Error("Tween: a rotation tween starts from Euler degrees or a quaternion");
            return *this;
        }
        // A rotation record holds its start as a quaternion, so degrees are converted before they
        // are stored and applied.
        if (shape == StartShape::Vector3) start = Pack(Quaternion::Euler(start.x, start.y, start.z));
    } else if (shape == StartShape::Rotation) {
        Log::Error("Tween: only a rotation tween starts from a quaternion");
        return *this;
    }
    record->start = start;
    record->explicitStart = true;
    // A started tween already has an end that belongs to its old start, so the end is worked out
    // again from the new one. An end fixed by From() stays, and before the start the end is left
    // alone.
    if (record->started && !record->explicitEnd) record->end = TweenSystem::Current()->Settle(*record, start);
    // The start shows at once, as if the tween had started.
    TweenSystem::Current()->Apply(slot, start);
    return *this;
}

// The tag is needed because a Color and a Quaternion both fill four floats. Three numbers get a
// tag of their own, as they may be degrees.
Tween& Tween::From(float start) { return StartAt(Pack(start), StartShape::Plain); }
Tween& Tween::From(const Vector2& start) { return StartAt({start.x, start.y, 0.0f, 0.0f}, StartShape::Plain); }
Tween& Tween::From(const Vector3& start) { return StartAt(Pack(start), StartShape::Vector3); }
Tween& Tween::From(const Quaternion& start) { return StartAt(Pack(start), StartShape::Rotation); }
Tween& Tween::From(const Color& start) { return StartAt({start.r, start.g, start.b, start.a}, StartShape::Plain); }

// One callback is held for each event, so a second call replaces the first.
Tween& Tween::OnComplete(Callback callback) {
    if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    if (TweenRecord* record = Record()) record->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (TweenRecord* record = Record()) record->onKill = std::move(callback);
    return *this;
}

// --- [control] ---------------------------------------------------------------

void Tween::Pause() {
    // Only the flag changes; elapsed time and state stay, so Play() carries on from the same spot.
    if (TweenRecord* record = Record()) record->paused = true;
}

void Tween::Play() {
    // Does not revive a completed tween, whose state stays Complete; Restart() does that.
    if (TweenRecord* record = Record()) record->paused = false;
}

// Starts over from the first cycle, also after completion, as long as the record still exists. The
// progress fields are reset before ApplyStart, so it works on a fresh run. With a delay of 2,
// Restart(true) waits 2 seconds again and Restart(false) has no wait.
void Tween::Restart(bool includeDelay) {
    TweenRecord* record = Record();
    if (!record) return;
    record->state = TweenRecord::State::Active;
    record->paused = false;
    record->elapsed = 0.0;
    record->completedCycles = 0;
    // Cleared so that the new run can report its own completion.
    record->completeNotified = false;
    record->delayLeft = includeDelay ? record->delay : 0.0f;
    TweenSystem::Current()->ApplyStart(slot);
}

// Same reset as Restart, but the tween is left paused with its full delay ahead, until Play() is
// called.
void Tween::Rewind() {
    TweenRecord* record = Record();
    if (!record) return;
    record->state = TweenRecord::State::Active;
    record->paused = true;
    record->elapsed = 0.0;
    record->completedCycles = 0;
    record->completeNotified = false;
    record->delayLeft = record->delay;
    TweenSystem::Current()->ApplyStart(slot);
}

// The system is handed the slot without the generation, so the Record() check matters: without it
// an old handle would act on whichever tween now holds the slot. Kill relies on the same check.
void Tween::Complete() {
    if (Record()) TweenSystem::Current()->Complete(slot, false);
}

void Tween::Kill(bool complete) {
    if (Record()) TweenSystem::Current()->Kill(slot, complete);
}

// True while the record exists, so also for a paused tween and for a completed one that was kept.
bool Tween::IsActive() const { return Record() != nullptr; }

// Needs the Active state and no pause. The remaining delay is not looked at.
bool Tween::IsPlaying() const {
    const TweenRecord* record = Record();
    return record && record->state == TweenRecord::State::Active && !record->paused;
}

bool Tween::IsComplete() const {
    const TweenRecord* record = Record();
    return record && record->state == TweenRecord::State::Complete;
}

}  // namespace engine
