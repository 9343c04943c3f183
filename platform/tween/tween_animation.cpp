/*
 * Turns the data of a scene component into one tween and steers it by commands. Awake replaces bad
 * values, then Start or the first playing command calls Build, which finds the target object, lets
 * Make create the tween for the kind and puts the options on it. The start value is remembered
 * from the first build that made a tween, so later builds replay the same motion even after the
 * earlier tween died. The commands share the flags `controlled` and `built`: the first keeps Start
 * from building by itself, the second decides whether a play builds or resumes.
 */
#include "platform/tween/tween_animation.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Data can hold a number outside the enum. The test leans on Move being the first kind and Fade
// the last, so a kind added after Fade is refused until this range moves too.
bool IsKnownKind(TweenAnimationKind kind) {
    const int value = static_cast<int>(kind);
    return value >= static_cast<int>(TweenAnimationKind::Move) && value <= static_cast<int>(TweenAnimationKind::Fade);
}

// Initialising this constant runs both registrations; the trailing true only gives it a value. The
// numbers have to follow the order of the enum, because Make switches on the enum itself.
const bool registered =
    (RegisterEnum<TweenAnimationKind>(
         {{"Move", 0}, {"LocalMove", 1}, {"Rotate", 2}, {"LocalRotate", 3}, {"Scale", 4}, {"AnchorPos", 5}, {"Fade", 6}}),
     RegisterType<TweenAnimation>("TweenAnimation")
         .Field("id", &TweenAnimation::id)
         .Field("kind", &TweenAnimation::kind)
         .Field("target", &TweenAnimation::target)
         .Field("endValue", &TweenAnimation::endValue)
         .Field("duration", &TweenAnimation::duration)
         .Field("delay", &TweenAnimation::delay)
         .Field("ease", &TweenAnimation::ease)
         .Field("loops", &TweenAnimation::loops)
         .Field("loopType", &TweenAnimation::loopType)
         .Field("rotateMode", &TweenAnimation::rotateMode)
         .Field("relative", &TweenAnimation::relative)
         .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
         .Field("autoPlay", &TweenAnimation::autoPlay)
         .Field("autoKill", &TweenAnimation::autoKill)
         .Field("hasOnComplete", &TweenAnimation::hasOnComplete)
         .Field("onComplete", &TweenAnimation::onComplete)
         .Method("DOPlay", &TweenAnimation::DOPlay)
         .Method("DOPause", &TweenAnimation::DOPause)
         .Method("DORestart", &TweenAnimation::DORestart)
         .Method("DORewind", &TweenAnimation::DORewind)
         .Method("DOComplete", &TweenAnimation::DOComplete)
         .Method("DOKill", &TweenAnimation::DOKill),
     true);

}  // namespace

void TweenAnimation::Report(const std::string& problem) {
    Log::Error("TweenAnimation on " + gameObject().Path() + ": " + problem);
}

// One flag serves all build problems, so the first one silences the others and repeated restarts
// do not fill the log.
void TweenAnimation::ReportOnce(const std::string& problem) {
    if (buildProblemReported) return;
    buildProblemReported = true;
    Report(problem);
}

void TweenAnimation::Awake() {
    // Noted now, because a reference to a destroyed object later reads as empty, just like one
    // that was never set.
    targetGiven = static_cast<bool>(target);
    // Data may hold anything; bad values are reported once and replaced.
    if (!(duration >= 0.0f)) {
        // The negated comparison also brings NaN here, since NaN fails every comparison.
        Report("duration " + std::to_string(duration) + " is not a time of 0 or more; using 0");
        duration = 0.0f;
    }
    if (!(delay >= 0.0f)) {
        Report("delay " + std::to_string(delay) + " is not a time of 0 or more; using 0");
        delay = 0.0f;
    }
    if (!IsKnownEase(ease)) {
        Report("ease " + std::to_string(static_cast<int>(ease)) + " is unknown; using OutQuad");
        ease = kDefaultEase;
    }
    // The kind has no replacement value: it stays as it is and Build refuses it each time.
    if (!IsKnownKind(kind)) Report("kind " + std::to_string(static_cast<int>(kind)) + " is unknown; it does nothing");
    if (hasOnComplete && onComplete.empty()) Report("hasOnComplete is set but it has no onComplete call");
}

void TweenAnimation::Start() {
    // A command that came first wins: after an early DOPause nothing is built here, and the
    // animation waits for DOPlay or DORestart.
    if (autoPlay && !controlled) Build(true);
}

// The tween hangs on the target object, which may be another one and may outlive this component,
// so it has to be ended here. It is killed without completing, so the onComplete calls do not run.
void TweenAnimation::OnDestroy() { handle.Kill(); }

GameObject* TweenAnimation::TargetObject() {
    if (GameObject* object = target.Get()) return object;
    return targetGiven ? nullptr : &gameObject();
}

bool TweenAnimation::Build(bool play) {
    if (!IsKnownKind(kind)) return false;
    GameObject* object = TargetObject();
    if (!object) {
        ReportOnce("its target is gone; nothing to animate");
        return false;
    }
    // A target assigned after Awake counts as given from its first build on.
    targetGiven = targetGiven || static_cast<bool>(target);
    // The old tween goes first, so two tweens never drive the same property for this component.
    handle.Kill();
    handle = Make(*object);
    // Set even when Make returned an empty handle: DOPlay then does not build again, while
    // DORestart still does.
    built = true;
    if (!handle.IsActive()) return false;
    // With relative, the end is counted from the remembered start: a start of 2 and an endValue of
    // 3 end at 5 on each rebuild, wherever the target stands by then.
    handle.SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(relative)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetAutoKill(autoKill);
    // The callback holds a Ref instead of a bare this, so it can tell when the component is gone.
    if (hasOnComplete) handle.OnComplete([self = Ref<TweenAnimation>(this)] {
        if (!self) return;
        // By index: a called operation may not keep the list as it was.
        for (std::size_t i = 0; i < self->onComplete.size(); ++i) self->onComplete[i].Invoke();
    });
    if (!play) handle.Pause();
    return true;
}

// Every kind reads its start from the object only while startTaken is false and hands it to From,
// which puts the target back on that start at once.
Tween TweenAnimation::Make(GameObject& object) {
    Transform& t = object.transform();
    const bool beyond360 = rotateMode == RotateMode::FastBeyond360;
    Tween tween;
    switch (kind) {
        case TweenAnimationKind::Move:
            if (!startTaken) startVector = t.position();
            tween = Tween::Move(t, endValue, duration).From(startVector);
            break;
        case TweenAnimationKind::LocalMove:
            if (!startTaken) startVector = t.localPosition();
            tween = Tween::MoveLocal(t, endValue, duration).From(startVector);
            break;
        case TweenAnimationKind::Rotate:
            if (!startTaken) {
                // Both forms are kept, as rotateMode may change before a later build needs the
                // other one.
                startVector = t.eulerAngles();
                startRotation = t.rotation();
            }
            tween = Tween::Rotate(t, endValue, duration, rotateMode);
            // Blending angles needs the start as angles: from 0 to 360 is a full turn, while as
            // quaternions both ends are the same rotation and nothing would move.
            if (beyond360)
                tween.From(startVector);
            else
                tween.From(startRotation);
            break;
        case TweenAnimationKind::LocalRotate:
            if (!startTaken) {
                startVector = t.localEulerAngles();
                startRotation = t.localRotation();
            }
            tween = Tween::RotateLocal(t, endValue, duration, rotateMode);
            if (beyond360)
                tween.From(startVector);
            else
                tween.From(startRotation);
            break;
        case TweenAnimationKind::Scale:
            if (!startTaken) startVector = t.localScale();
            tween = Tween::Scale(t, endValue, duration).From(startVector);
            break;
        case TweenAnimationKind::AnchorPos: {
            auto* rect = object.GetComponent<RectTransform>();
            if (!rect) {
                ReportOnce(object.Path() + " has no RectTransform to move");
                return {};
            }
            if (!startTaken) startVector = rect->anchoredPosition();
            tween = Tween::AnchorPos(*rect, endValue.xy(), duration).From(startVector.xy());
            break;
        }
        case TweenAnimationKind::Fade:
            // The group wins when the object has both, so its alpha fades and the graphic's own
            // colour is left alone.
            if (auto* group = object.GetComponent<CanvasGroup>()) {
                if (!startTaken) startVector.x = group->alpha();
                tween = Tween::Fade(*group, endValue.x, duration).From(startVector.x);
            } else if (auto* graphic = object.GetComponent<Graphic>()) {
                if (!startTaken) startVector.x = graphic->color().a;
                tween = Tween::Fade(*graphic, endValue.x, duration).From(startVector.x);
            } else {
                ReportOnce(object.Path() + " has no CanvasGroup, image or text to fade");
                return {};
            }
            break;
    }
    // The early returns above skip this, so a build that succeeds later still reads a fresh start.
    startTaken = true;
    return tween;
}

void TweenAnimation::DOPlay() {
    controlled = true;
    // Once built, this only resumes; it never replaces a tween that has died.
    if (!built)
        Build(true);
    else
        handle.Play();
}

void TweenAnimation::DOPause() {
    controlled = true;
    handle.Pause();
}

void TweenAnimation::DORestart() {
    controlled = true;
    if (handle.IsActive())
        handle.Restart();
    else
        Build(true);
}

void TweenAnimation::DORewind() {
    controlled = true;
    // Before the first build there is nothing to do: this animation has not moved the target yet.
    if (handle.IsActive())
        handle.Rewind();
    else if (built)
        Build(false);  // the finished tween was auto-killed: rebuilding puts the start back
}

void TweenAnimation::DOComplete() {
    controlled = true;
    handle.Complete();
}

void TweenAnimation::DOKill() {
    controlled = true;
    // The target stays where the tween left it, and `built` stays true, so only a restart brings
    // the motion back.
    handle.Kill();
}

void TweenAnimation::DORestartById(std::string_view animationId) {
    // Restarting never adds or removes components, so the list holds still.
    for (auto& component : gameObject().components()) {
        // The cast gives null for other component types. Several animations may share an id, and
        // all of them restart.
        auto* animation = dynamic_cast<TweenAnimation*>(component.get());
        if (animation && animation->id == animationId) animation->DORestart();
    }
}

}  // namespace engine
