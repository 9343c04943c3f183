/*
 * Advances pooled tweens on each Animate call and runs their callbacks. Animate first recycles
 * dead records, then lets Advance write each tween's value and queue its loop and completion
 * events, and last delivers those events sorted by their moment in the frame, so these callbacks
 * see the values of all tweens. Getters, setters and callbacks may kill or complete tweens, so
 * code that called out compares the record's generation before it goes on. A killed record is only
 * marked Dead and keeps its place in `order` until the next Compact, which keeps indices and
 * references usable in the meantime.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

TweenSystem* current = nullptr;

// An endless tween whose cycles are far shorter than a frame still gets one
// OnStepComplete per cycle, up to this many per frame, so a frame always ends.
constexpr int kMaxStepEventsPerFrame = 256;

Quaternion AsQuaternion(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector3 AsVector3(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 Pack(float f) { return {f, 0.0f, 0.0f, 0.0f}; }
Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color AsColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// The curves give exactly 0 and 1 at their ends, and so do these blends, so
// a finished tween holds its end value bit for bit.
Vector4 Blend(const Vector4& a, const Vector4& b, float f) {
    if (f == 0.0f) return a;
    // The formula alone can miss b by rounding: in floats, from 1e8 to 1 the difference rounds to
    // -1e8 and the sum gives 0. Factors outside 0 to 1 are let through, so an ease may overshoot.
    if (f == 1.0f) return b;
    return a + (b - a) * f;
}

Vector4 BlendRotation(const Vector4& a, const Vector4& b, float f) {
    if (f == 0.0f) return a;
    if (f == 1.0f) return b;
    // Unclamped, so that an overshooting ease turns past the end and comes back.
    return Pack(Quaternion::SlerpUnclamped(AsQuaternion(a), AsQuaternion(b), f));
}

/// `turn` applied `times` times, about its own axis the short way.
Quaternion TurnTimes(const Quaternion& turn, int times) {
    float degrees = 0.0f;
    Vector3 axis;
    turn.ToAngleAxis(degrees, axis);
    // An angle of 270 becomes -90, the same turn the short way round.
    if (degrees > 180.0f) degrees -= 360.0f;
    return Quaternion::AngleAxis(degrees * static_cast<float>(times), axis);
}

// Transform tweens target their scene object; the property says what the target is.
Transform& TransformOf(Object& target) { return static_cast<GameObject&>(target).transform(); }

// An object that is neither a scene object nor a component, such as a material, has no scene, so
// unloading one does not end its tweens.
const Scene* SceneOf(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) return go->scene();
    if (auto* component = dynamic_cast<Component*>(&object)) return component->gameObject().scene();
    return nullptr;
}

// Naming a scene object also finds tweens that target one of its components, such as a fade of its
// canvas group. It does not work the other way: naming a component leaves the tweens of its object
// alone.
bool BelongsTo(Object& object, const Object& target) {
    if (&object == &target) return true;
    auto* component = dynamic_cast<Component*>(&object);
    return component && &component->gameObject() == &target;
}

// Gives the place in the frame as a share from 0 to 1: an offset of 0.25 s in a frame of 0.5 s
// gives 0.5. Shares let tweens on scaled and on unscaled time be sorted together. A frame time of
// 0 gives 0 instead of a division by zero.
float MomentInFrame(double offset, float frameTime) {
    if (!(frameTime > 0.0f)) return 0.0f;
    return static_cast<float>(std::clamp(offset / frameTime, 0.0, 1.0));
}

// Handles and queued events that carry the old number stop matching in Find from here on.
void BumpGeneration(TweenRecord& record) {
    if (++record.generation == 0) record.generation = 1;  // 0 is the empty handle's
}

}  // namespace

// Counts from 1, because an empty handle carries serial 0.
std::uint32_t TweenSystem::nextSerial = 1;

TweenSystem::TweenSystem() : serial(nextSerial++) {
    assert(!current && "one tween system at a time");
    current = this;
    order.reserve(kChunkSize);
    freeSlots.reserve(kChunkSize);
    events.reserve(64);
}

TweenSystem::~TweenSystem() {
    // An engine that outlives this system must not call it while closing its scenes.
    if (Engine* engine = Engine::Current()) engine->RemoveSystem(this);
    if (current == this) current = nullptr;
}

TweenSystem* TweenSystem::Current() { return current; }

TweenRecord* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= poolSize()) return nullptr;
    TweenRecord& record = At(slot);
    // A completed tween that is kept is still found; a dead or free record is not, even with the
    // right generation.
    return record.generation == generation && record.alive() ? &record : nullptr;
}

std::uint32_t TweenSystem::Allocate() {
    if (freeSlots.empty()) {
        const auto base = static_cast<std::uint32_t>(poolSize());
        // Each chunk is an allocation of its own, so growing the pool moves no record. Code that
        // holds a TweenRecord reference across a callback depends on this.
        chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        // Lowest slot on top, so slots fill in order.
        for (std::uint32_t i = kChunkSize; i-- > 0;) freeSlots.push_back(base + i);
        // A slot stands in `order` at most once, so with room for the whole pool the push_back
        // below need not reallocate.
        order.reserve(poolSize());
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    TweenRecord& record = At(slot);
    record.state = TweenRecord::State::Active;
    record.sequence = nextSequence++;
    // A tween made during Animate carries the running pass, and Advance skips it until the next
    // one; 0 marks a tween made outside.
    record.createdPass = animating ? pass : 0;
    Engine* engine = Engine::Current();
    record.scene = engine ? engine->activeScene() : nullptr;
    order.push_back(slot);
    return slot;
}

// Closes the gaps in place and keeps the creation order: with slots 3 and 6 in use and 5 dead, 3 5
// 6 becomes 3 6 and slot 5 is free again. This is where dead slots become reusable, so it must not
// run while a pass walks `order`.
void TweenSystem::Compact() {
    std::size_t kept = 0;
    for (std::uint32_t slot : order) {
        TweenRecord& record = At(slot);
        if (record.state != TweenRecord::State::Dead) {
            order[kept++] = slot;
            continue;
        }
        std::string id = std::move(record.stringId);  // keeps its buffer for the next tween
        id.clear();
        // The generation outlives the reset; otherwise an old handle could match the next tween in
        // this slot.
        const std::uint32_t generation = record.generation;
        // Assigning a fresh record also drops the stored functions and whatever they captured.
        record = TweenRecord();
        record.generation = generation;
        record.stringId = std::move(id);
        freeSlots.push_back(slot);
    }
    order.resize(kept);
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (std::uint32_t slot : order) count += At(slot).alive() ? 1 : 0;
    return count;
}

// --- [frame] -----------------------------------------------------------------

void TweenSystem::Animate(float deltaTime) {
    Compact();
    ++pass;
    animating = true;
    eventOrder = 0;
    const float unscaled = Time::unscaledDeltaTime();
    // Callbacks may add tweens while this runs: they are skipped by pass.
    for (std::size_t i = 0; i < order.size(); ++i) Advance(order[i], deltaTime, unscaled);

    // The last key settles ties within one tween: the end of the last cycle and the completion
    // share a moment, and the step event was queued first. std::sort is not stable, so this order
    // has to be spelled out.
    std::sort(events.begin(), events.end(), [](const PendingEvent& a, const PendingEvent& b) {
        if (a.moment != b.moment) return a.moment < b.moment;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.order < b.order;
    });
    for (std::size_t i = 0; i < events.size(); ++i) Deliver(events[i]);
    events.clear();
    // Still true while the events are delivered, so a tween made in a callback waits for the next
    // pass as well.
    animating = false;
}

// Takes one tween through one frame: the delay, start-up when due, elapsed time turned into a
// cycle and a progress, the write to the target, then the events. Callbacks for loops and
// completion are only queued here, not run.
void TweenSystem::Advance(std::uint32_t slot, float scaledDelta, float unscaledDelta) {
    TweenRecord& record = At(slot);
    if (record.state != TweenRecord::State::Active || record.paused || record.createdPass == pass) return;
    // An empty reference alone is not enough, as tweens that never had a target look the same;
    // hasTarget tells them apart.
    if (record.hasTarget && !record.target) {
        KillSilently(record);
        return;
    }
    const float frameTime = record.ignoreTimeScale ? unscaledDelta : scaledDelta;
    float time = frameTime;
    float delayed = 0.0f;  // part of this frame spent in the delay
    if (record.delayLeft > 0.0f) {
        if (time < record.delayLeft) {
            record.delayLeft -= time;
            return;
        }
        // The frame is split: with 0.1 s of delay left and a frame of 0.25 s, the tween plays 0.15
        // s now, and `delayed` keeps the 0.1 so that events get their right moment.
        delayed = record.delayLeft;
        time -= record.delayLeft;
        record.delayLeft = 0.0f;
    }
    const std::uint32_t generation = record.generation;
    if (!record.started && !Startup(slot)) return;
    // Start-up may have run a getter, and that may have killed or completed this tween.
    if (record.generation != generation || record.state != TweenRecord::State::Active) return;

    const double before = record.elapsed;
    record.elapsed += time;
    int cyclesDone;
    int cycle;
    float progress;
    if (record.duration <= 0.0f) {
        // Without a duration a counted tween finishes all its loops in this frame, while an
        // endless one does one cycle per frame.
        cyclesDone = record.infinite() ? record.completedCycles + 1 : record.loops;
        cycle = cyclesDone - 1;
        progress = 1.0f;
    } else if (!record.infinite() && record.elapsed >= static_cast<double>(record.duration) * record.loops) {
        // Held at the end of the last cycle, not at the start of the one after it: 2 loops of 1 s
        // at 2.1 s give cycle 1 and progress 1. A Restart tween would otherwise finish on its
        // start value.
        cyclesDone = record.loops;
        cycle = cyclesDone - 1;
        progress = 1.0f;
    } else {
        // For a duration of 0.5 s and 1.2 s played, two cycles are done and progress is 0.4 in
        // cycle 2. The cap keeps the count within an int, where a larger value could not be
        // converted.
        const double whole = std::min(std::floor(record.elapsed / record.duration), 1e9);
        cyclesDone = static_cast<int>(whole);
        cycle = cyclesDone;
        progress = static_cast<float>((record.elapsed - whole * record.duration) / record.duration);
    }

    if (!Apply(slot, ValueAt(record, cycle, progress))) return;
    // A setter may have ended this tween during the write, and then no events may be queued for
    // it.
    if (record.generation != generation || record.state != TweenRecord::State::Active) return;

    const int cyclesBefore = record.completedCycles;
    record.completedCycles = cyclesDone;
    if (record.onStepComplete) {
        // Cycles above the cap get no event in a later frame either, since completedCycles has
        // already moved on.
        const int last = std::min(cyclesDone, cyclesBefore + kMaxStepEventsPerFrame);
        for (int c = cyclesBefore; c < last; ++c) {
            // Seconds played when cycle c ends. With a duration of 0.5, 0.4 played before and a
            // frame of 0.2, the first cycle ends 0.1 s into the frame, which is moment 0.5.
            const double at = static_cast<double>(record.duration) * (c + 1);
            events.push_back({MomentInFrame(delayed + at - before, frameTime), record.sequence, eventOrder++, slot,
                              generation, false});
        }
    }
    if (!record.infinite() && cyclesDone >= record.loops) {
        // From here Advance passes this tween over, while its OnComplete still waits for Deliver.
        record.state = TweenRecord::State::Complete;
        const double at = static_cast<double>(record.duration) * record.loops;
        events.push_back(
            {MomentInFrame(delayed + at - before, frameTime), record.sequence, eventOrder++, slot, generation, true});
    }
}

void TweenSystem::Deliver(const PendingEvent& event) {
    TweenRecord* record = Find(event.slot, event.generation);
    if (!record) return;  // killed by an earlier callback
    if (!event.complete) {
        RunCallback(event.slot, &TweenRecord::onStepComplete);
        return;
    }
    // If an earlier callback set the tween playing again, its state is no longer Complete and this
    // event lapses.
    if (record->state == TweenRecord::State::Complete) Complete(event.slot, false);
}

void TweenSystem::RunCallback(std::uint32_t slot, std::function<void()> TweenRecord::*callback) {
    TweenRecord& record = At(slot);  // records never move; only its generation may change
    if (!(record.*callback)) return;
    const std::uint32_t generation = record.generation;
    // Moved out while it runs, so a callback that replaces itself stays safe.
    std::function<void()> run = std::move(record.*callback);
    // A moved-from std::function may hold anything, so it is cleared for the test below to mean
    // that the callback set a new one.
    record.*callback = nullptr;
    run();
    // Put back for the next cycle or replay, unless the tween died meanwhile or the callback
    // installed another function in its place.
    if (record.generation == generation && !(record.*callback)) record.*callback = std::move(run);
}

// --- [values] ----------------------------------------------------------------

bool TweenSystem::Capture(TweenRecord& record, Vector4& out) {
    Object* target = record.target.Get();
    // The cases below other than Custom use the target without a test of their own, so tweens of
    // those properties must have hasTarget set.
    if (record.hasTarget && !target) return false;
    switch (record.property) {
        case TweenProperty::Custom: out = record.getter ? record.getter() : Vector4(); break;
        case TweenProperty::Position:
        case TweenProperty::Jump: out = Pack(TransformOf(*target).position()); break;
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalJump: out = Pack(TransformOf(*target).localPosition()); break;
        case TweenProperty::PositionAxis: out = Pack(TransformOf(*target).position()[record.axis]); break;
        case TweenProperty::LocalPositionAxis: out = Pack(TransformOf(*target).localPosition()[record.axis]); break;
        case TweenProperty::Rotation:
        case TweenProperty::LookAt: out = Pack(TransformOf(*target).rotation()); break;
        case TweenProperty::LocalRotation: out = Pack(TransformOf(*target).localRotation()); break;
        case TweenProperty::EulerAngles: out = Pack(TransformOf(*target).eulerAngles()); break;
        case TweenProperty::LocalEulerAngles: out = Pack(TransformOf(*target).localEulerAngles()); break;
        case TweenProperty::LocalScale: out = Pack(TransformOf(*target).localScale()); break;
        case TweenProperty::LocalScaleAxis: out = Pack(TransformOf(*target).localScale()[record.axis]); break;
        case TweenProperty::MaterialColor:
            out = Pack(static_cast<Material&>(*target).GetColor(record.propertyName));
            break;
        case TweenProperty::AnchoredPosition: {
            const Vector2 p = static_cast<RectTransform&>(*target).anchoredPosition();
            out = {p.x, p.y, 0.0f, 0.0f};
            break;
        }
        case TweenProperty::CanvasGroupAlpha: out = Pack(static_cast<CanvasGroup&>(*target).alpha()); break;
        case TweenProperty::GraphicColor: out = Pack(static_cast<Graphic&>(*target).color()); break;
        case TweenProperty::GraphicAlpha: out = Pack(static_cast<Graphic&>(*target).color().a); break;
    }
    return true;
}

bool TweenSystem::Apply(std::uint32_t slot, Vector4 value) {
    TweenRecord& record = At(slot);
    Object* target = record.target.Get();
    if (record.hasTarget && !target) {
        KillSilently(record);
        return false;
    }
    switch (record.property) {
        case TweenProperty::Custom:
            // The setter may kill this very tween, yet true is still returned, so callers have to
            // compare the generation as well.
            if (record.setter) record.setter(value);
            break;
        case TweenProperty::Position:
        case TweenProperty::Jump: TransformOf(*target).SetPosition(AsVector3(value)); break;
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalJump: TransformOf(*target).SetLocalPosition(AsVector3(value)); break;
        case TweenProperty::PositionAxis: {
            Transform& t = TransformOf(*target);
            // The position is read again for each write, so the other two axes keep what other
            // tweens gave them and MoveX can run beside MoveY.
            Vector3 p = t.position();
            p[record.axis] = value.x;
            t.SetPosition(p);
            break;
        }
        case TweenProperty::LocalPositionAxis: {
            Transform& t = TransformOf(*target);
            Vector3 p = t.localPosition();
            p[record.axis] = value.x;
            t.SetLocalPosition(p);
            break;
        }
        case TweenProperty::Rotation:
        case TweenProperty::LookAt: TransformOf(*target).SetRotation(AsQuaternion(value)); break;
        case TweenProperty::LocalRotation: TransformOf(*target).SetLocalRotation(AsQuaternion(value)); break;
        case TweenProperty::EulerAngles: TransformOf(*target).SetEulerAngles(AsVector3(value)); break;
        case TweenProperty::LocalEulerAngles: TransformOf(*target).SetLocalEulerAngles(AsVector3(value)); break;
        case TweenProperty::LocalScale: TransformOf(*target).SetLocalScale(AsVector3(value)); break;
        case TweenProperty::LocalScaleAxis: {
            Transform& t = TransformOf(*target);
            Vector3 scale = t.localScale();
            scale[record.axis] = value.x;
            t.SetLocalScale(scale);
            break;
        }
        case TweenProperty::MaterialColor:
            static_cast<Material&>(*target).SetColor(record.propertyName, AsColor(value));
            break;
        case TweenProperty::AnchoredPosition:
            static_cast<RectTransform&>(*target).SetAnchoredPosition({value.x, value.y});
            break;
        case TweenProperty::CanvasGroupAlpha: static_cast<CanvasGroup&>(*target).SetAlpha(value.x); break;
        case TweenProperty::GraphicColor: static_cast<Graphic&>(*target).SetColor(AsColor(value)); break;
        case TweenProperty::GraphicAlpha: {
            auto& graphic = static_cast<Graphic&>(*target);
            // Only the alpha is replaced, so a fade leaves the red, green and blue set by others.
            Color c = graphic.color();
            c.a = value.x;
            graphic.SetColor(c);
            break;
        }
    }
    return true;
}

// Turns the value given to the factory into an end value; when relative, it is an amount counted
// from `base`.
Vector4 TweenSystem::Settle(const TweenRecord& record, const Vector4& base) const {
    if (!record.quaternionBlend) return record.relative ? base + record.given : record.given;
    // Relative Euler degrees are added angle by angle before the conversion: 90 on an axis where
    // the base reads 30 gives 120.
    if (record.givenIsEuler) {
        const Vector3 degrees = AsVector3(record.given);
        return Pack(Quaternion::Euler(record.relative ? AsQuaternion(base).eulerAngles() + degrees : degrees));
    }
    const Quaternion given = AsQuaternion(record.given);
    // The given turn goes on the right of the base, matching ValueAt, which gets it back as
    // Inverse(from) * to.
    return Pack(record.relative ? AsQuaternion(base) * given : given);
}

// Fixes the start and end values on the first step after the delay, or earlier when Complete needs
// them. False means the tween is dead and the caller must stop.
bool TweenSystem::Startup(std::uint32_t slot) {
    TweenRecord& record = At(slot);
    const std::uint32_t generation = record.generation;
    if (!record.explicitStart) {
        Vector4 now;
        if (!Capture(record, now)) {
            KillSilently(record);
            return false;
        }
        if (record.generation != generation) return false;  // its getter killed it
        record.start = now;
    }
    if (!record.explicitEnd) {
        if (record.property == TweenProperty::LookAt) {
            Object* target = record.target.Get();
            if (!target) {
                KillSilently(record);
                return false;
            }
            const Vector3 direction = AsVector3(record.given) - TransformOf(*target).position();
            // A target standing exactly on the point has no direction to look in, so it keeps its
            // start rotation.
            Quaternion look = direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction, record.up)
                                                                : AsQuaternion(record.start);
            if (record.constraint != AxisConstraint::None) {
                // None is 0 and X is 1, so subtracting 1 gives the index 0 to 2 into the vector.
                const int axis = static_cast<int>(record.constraint) - 1;
                Vector3 angles = AsQuaternion(record.start).eulerAngles();
                // Only the allowed angle comes from the look rotation: under Y, a start of (10,
                // 20, 0) and a look of (40, 75, 0) give (10, 75, 0).
                angles[axis] = look.eulerAngles()[axis];
                look = Quaternion::Euler(angles);
            }
            record.end = Pack(look);
        } else {
            record.end = Settle(record, record.start);
        }
    }
    record.started = true;
    return true;
}

Vector4 TweenSystem::ValueAt(const TweenRecord& record, int cycle, float progress) const {
    // Cycles count from 0, so the odd ones run backwards: progress 0.25 in cycle 1 is played as
    // 0.75.
    const bool backward = record.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float played = backward ? 1.0f - progress : progress;
    const float eased = EvaluateEase(record.ease, played);
    Vector4 from = record.start;
    Vector4 to = record.end;
    if (record.loopType == LoopType::Incremental && cycle > 0) {
        if (record.quaternionBlend) {
            // The turn from start to end, seen from the start. Each cycle puts one more of it on
            // the right, so the next cycle begins where the last one ended.
            const Quaternion turn = Quaternion::Inverse(AsQuaternion(from)) * AsQuaternion(to);
            const Quaternion base = AsQuaternion(from) * TurnTimes(turn, cycle);
            from = Pack(base);
            to = Pack(base * turn);
        } else {
            // From 0 to 10, cycle 2 runs from 20 to 30.
            const Vector4 change = to - from;
            from = from + change * static_cast<float>(cycle);
            to = from + change;
        }
    }
    Vector4 value = record.quaternionBlend ? BlendRotation(from, to, eased) : Blend(from, to, eased);
    if (record.property == TweenProperty::Jump || record.property == TweenProperty::LocalJump) {
        // Each hop is the parabola 4h(1 - h), which is 0 at both ends and 1 in the middle. With 2
        // jumps of height 2, played 0.25 is halfway through the first hop and adds 2. At played 1
        // the hop share is 0, so the jump lands on the end value.
        const float hops = played * static_cast<float>(record.jumpCount);
        const float hop = hops - std::floor(hops);
        value.y += record.jumpPower * 4.0f * hop * (1.0f - hop);
    }
    // Done after the hop, so its height is rounded too. Rounding the parts of a quaternion would
    // spoil the rotation, so those are left alone.
    if (record.snapping && !record.quaternionBlend)
        value = {std::round(value.x), std::round(value.y), std::round(value.z), std::round(value.w)};
    return value;
}

Vector4 TweenSystem::FinalValue(const TweenRecord& record) const {
    // The last cycle decides where it ends: a Yoyo tween with 2 loops finishes cycle 1 backwards
    // and so stands on its start value.
    if (!record.infinite()) return ValueAt(record, record.loops - 1, 1.0f);
    // An endless tween ends the cycle it is in.
    int cycle = record.completedCycles;
    // Without a duration there is nothing to divide by, and the counted cycles are used instead.
    if (record.duration > 0.0f) cycle = static_cast<int>(std::min(std::floor(record.elapsed / record.duration), 1e9));
    return ValueAt(record, cycle, 1.0f);
}

void TweenSystem::ApplyStart(std::uint32_t slot) {
    TweenRecord& record = At(slot);
    // Before start-up no start value is known, so nothing is written.
    if (record.started) Apply(slot, ValueAt(record, 0, 0.0f));
}

// --- [ending] ----------------------------------------------------------------

void TweenSystem::Complete(std::uint32_t slot, bool killAfter) {
    TweenRecord& record = At(slot);
    if (!record.alive()) return;
    const std::uint32_t generation = record.generation;
    // A tween that ran out in Advance arrives here already Complete with its end value written,
    // and only the callback and the kill remain. One that is still active is started if needed and
    // jumps to its end first.
    if (record.state == TweenRecord::State::Active) {
        if (!record.started && !Startup(slot)) return;
        if (record.generation != generation) return;
        const Vector4 value = FinalValue(record);
        // Set before the write, so a setter that calls Complete again does not jump, and call
        // itself, once more.
        record.state = TweenRecord::State::Complete;
        record.delayLeft = 0.0f;
        if (!record.infinite()) record.completedCycles = record.loops;
        if (!Apply(slot, value) || record.generation != generation) return;
    }
    if (!record.completeNotified) {
        // Set before the callback runs, so completing again from inside it, or killing a kept
        // tween with `complete` later, does not run OnComplete twice.
        record.completeNotified = true;
        RunCallback(slot, &TweenRecord::onComplete);
    }
    if (record.generation != generation || !record.alive()) return;
    // OnComplete may have set the tween playing again; auto-kill then spares it, but killAfter
    // ends it all the same.
    if (killAfter || (record.autoKill && record.state == TweenRecord::State::Complete)) Kill(slot, false);
}

void TweenSystem::Kill(std::uint32_t slot, bool complete) {
    TweenRecord& record = At(slot);
    if (!record.alive()) return;
    if (complete) {
        // Complete comes back here with `complete` off once the end is written and OnComplete has
        // run.
        Complete(slot, true);
        return;
    }
    // The tween is dead and its handles are void before OnKill runs, so a kill from inside that
    // callback finds nothing to do.
    record.state = TweenRecord::State::Dead;
    BumpGeneration(record);
    if (record.onKill) {
        std::function<void()> run = std::move(record.onKill);
        record.onKill = nullptr;
        run();
    }
}

// For targets destroyed and scenes unloaded: OnKill is left out, and the slot waits for Compact
// like any other dead one.
void TweenSystem::KillSilently(TweenRecord& record) {
    if (!record.alive()) return;
    record.state = TweenRecord::State::Dead;
    BumpGeneration(record);
}

template <class Match>
int TweenSystem::KillMatching(bool complete, Match match) {
    int killed = 0;
    // Tweens that callbacks make meanwhile land past `count` and live on.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = order[i];
        TweenRecord& record = At(slot);
        // Tested afresh at each step, because a callback may already have killed tweens further
        // on; those are not counted.
        if (!record.alive() || !match(record)) continue;
        Kill(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    return KillMatching(complete, [](const TweenRecord&) { return true; });
}

int TweenSystem::KillByTarget(const Object& target, bool complete) {
    return KillMatching(complete, [&target](const TweenRecord& record) {
        Object* object = record.hasTarget ? record.target.Get() : nullptr;
        return object && BelongsTo(*object, target);
    });
}

int TweenSystem::KillByTarget(const Transform& target, bool complete) {
    return KillByTarget(target.gameObject(), complete);
}

int TweenSystem::KillById(int id, bool complete) {
    // The flag is needed because 0 is a usable id and also the value of a record without one.
    return KillMatching(complete, [id](const TweenRecord& record) { return record.hasIntId && record.intId == id; });
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    // Tweens without a text id hold an empty one, so an empty search must match nothing rather
    // than all of them.
    return KillMatching(complete,
                        [id](const TweenRecord& record) { return !id.empty() && record.stringId == id; });
}

void TweenSystem::SceneUnloading(Scene& scene) {
    // KillSilently runs no callbacks and removes nothing from `order`, so this loop can walk the
    // list directly.
    for (std::uint32_t slot : order) {
        TweenRecord& record = At(slot);
        if (!record.alive()) continue;
        if (record.hasTarget) {
            Object* target = record.target.Get();
            // Tweens whose target is already destroyed are cleared on the way, whatever scene it
            // was in.
            if (!target || SceneOf(*target) == &scene) KillSilently(record);
        } else if (record.scene == &scene) {
            KillSilently(record);
        }
    }
}

}  // namespace engine
