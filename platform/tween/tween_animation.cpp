#include "platform/tween/tween_animation.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

bool IsKnownKind(TweenAnimationKind kind) {
    const int value = static_cast<int>(kind);
    return value >= static_cast<int>(TweenAnimationKind::Move) && value <= static_cast<int>(TweenAnimationKind::Scale);
}

const bool registered =
    (RegisterEnum<TweenAnimationKind>(
         {{"Move", 0}, {"LocalMove", 1}, {"Rotate", 2}, {"LocalRotate", 3}, {"Scale", 4}}),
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
         .Field("onCompleteTarget", &TweenAnimation::onCompleteTarget)
         .Field("onCompleteMethod", &TweenAnimation::onCompleteMethod)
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

void TweenAnimation::Awake() {
    targetGiven = static_cast<bool>(target);
    // Data may hold anything; bad values are reported once and replaced.
    if (!(duration >= 0.0f)) {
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
    if (!IsKnownKind(kind)) Report("kind " + std::to_string(static_cast<int>(kind)) + " is unknown; it does nothing");
}

void TweenAnimation::Start() {
    if (autoPlay && !controlled) Build(true);
}

void TweenAnimation::OnDestroy() { handle.Kill(); }

Transform* TweenAnimation::TargetTransform() {
    if (GameObject* object = target.Get()) return &object->transform();
    return targetGiven ? nullptr : &transform();
}

bool TweenAnimation::Build(bool play) {
    Transform* t = TargetTransform();
    if (!t) {
        Report("its target is gone; nothing to animate");
        return false;
    }
    if (!IsKnownKind(kind)) return false;
    targetGiven = targetGiven || static_cast<bool>(target);
    const bool beyond360 = rotateMode == RotateMode::FastBeyond360;
    if (!startTaken) {
        switch (kind) {
            case TweenAnimationKind::Move: startVector = t->position(); break;
            case TweenAnimationKind::LocalMove: startVector = t->localPosition(); break;
            case TweenAnimationKind::Rotate:
                startVector = t->eulerAngles();
                startRotation = t->rotation();
                break;
            case TweenAnimationKind::LocalRotate:
                startVector = t->localEulerAngles();
                startRotation = t->localRotation();
                break;
            case TweenAnimationKind::Scale: startVector = t->localScale(); break;
        }
        startTaken = true;
    }
    handle.Kill();
    switch (kind) {
        case TweenAnimationKind::Move: handle = Tween::Move(*t, endValue, duration).From(startVector); break;
        case TweenAnimationKind::LocalMove: handle = Tween::MoveLocal(*t, endValue, duration).From(startVector); break;
        case TweenAnimationKind::Rotate:
            handle = Tween::Rotate(*t, endValue, duration, rotateMode);
            if (beyond360)
                handle.From(startVector);
            else
                handle.From(startRotation);
            break;
        case TweenAnimationKind::LocalRotate:
            handle = Tween::RotateLocal(*t, endValue, duration, rotateMode);
            if (beyond360)
                handle.From(startVector);
            else
                handle.From(startRotation);
            break;
        case TweenAnimationKind::Scale: handle = Tween::Scale(*t, endValue, duration).From(startVector); break;
    }
    handle.SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(relative)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetAutoKill(autoKill);
    if (hasOnComplete) handle.OnComplete([self = Ref<TweenAnimation>(this)] {
        if (self) self->Completed();
    });
    if (!play) handle.Pause();
    built = true;
    return handle.IsActive();
}

void TweenAnimation::Completed() {
    Component* receiver = onCompleteTarget.Get();
    const auto* method = receiver && receiver->type() ? receiver->type()->FindMethod(onCompleteMethod) : nullptr;
    if (method) {
        (*method)(*receiver);
        return;
    }
    if (reportedOnComplete) return;
    reportedOnComplete = true;
    if (!receiver)
        Report("hasOnComplete is set but onCompleteTarget is unset or gone");
    else
        Report("onCompleteMethod \"" + onCompleteMethod + "\" is no operation of " +
               (receiver->type() ? receiver->type()->name : std::string("its target")));
}

void TweenAnimation::DOPlay() {
    controlled = true;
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
    handle.Kill();
}

void TweenAnimation::DORestartById(std::string_view animationId) {
    // Restarting never adds or removes components, so the list holds still.
    for (auto& component : gameObject().components()) {
        auto* animation = dynamic_cast<TweenAnimation*>(component.get());
        if (animation && animation->id == animationId) animation->DORestart();
    }
}

}  // namespace engine
