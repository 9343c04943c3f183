#pragma once
// A tween set up in data on a scene object, played by the game through the
// DO operations (also callable by name). It moves, turns or scales `target`
// (its own object when unset) to `endValue` (or by it, when relative).
//
// The start value is read when the tween is first built: on the first frame
// when autoPlay is on and no DO operation came first, else by the first
// DOPlay / DORestart. Every later restart replays that same motion from that
// same start, also after an auto-killed tween finished, so a restart always
// plays. With hasOnComplete, each completion calls `onCompleteMethod` (an
// operation registered with the type of `onCompleteTarget`).
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine {

enum class TweenAnimationKind { Move, LocalMove, Rotate, LocalRotate, Scale };

class TweenAnimation : public Component {
public:
    std::string id;
    TweenAnimationKind kind = TweenAnimationKind::LocalMove;
    Ref<GameObject> target;  // unset: this object
    /// Position, Euler degrees or scale, by kind.
    Vector3 endValue;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoPlay = true;
    /// Off: the finished tween is kept paused at its end.
    bool autoKill = true;
    bool hasOnComplete = false;
    Ref<Component> onCompleteTarget;
    std::string onCompleteMethod;

    void DOPlay();
    void DOPause();
    /// From the start again, its delay included; builds the tween when needed.
    void DORestart();
    /// Back to the start value, paused.
    void DORewind();
    void DOComplete();
    void DOKill();
    /// DORestart on every TweenAnimation of this object whose id is `animationId`.
    void DORestartById(std::string_view animationId);

    /// The running tween; inactive before it is built and after it died.
    Tween tween() const { return handle; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Transform* TargetTransform();
    /// Makes the tween from the remembered start (read now on the first
    /// build); false when there is nothing to animate.
    bool Build(bool play);
    void Completed();
    void Report(const std::string& problem);

    Tween handle;
    bool targetGiven = false;  // a target was set: never fall back to this object once it is gone
    bool built = false;
    bool controlled = false;  // a DO operation came before the first frame
    bool startTaken = false;
    Vector3 startVector;
    Quaternion startRotation;
    bool reportedOnComplete = false;
};

}  // namespace engine
