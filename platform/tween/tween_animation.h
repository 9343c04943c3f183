#pragma once
// A tween set up in data on a scene object, played by the game through the
// DO operations (also callable by name). It moves, turns or scales `target`
// (its own object when unset), moves its UI anchored position or fades its
// canvas group (or, without one, its image or text), to `endValue` (or by
// it, when relative).
//
// The start value is read when the tween is first built: on the first frame
// when autoPlay is on and no DO operation came first, else by the first
// DOPlay / DORestart. Every later restart replays that same motion from that
// same start, also after an auto-killed tween finished, so a restart always
// plays. With hasOnComplete, each completion runs the `onComplete` calls.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/persistent_call.h"

namespace engine {

enum class TweenAnimationKind { Move, LocalMove, Rotate, LocalRotate, Scale, AnchorPos, Fade };

class TweenAnimation : public Component {
public:
    std::string id;
    TweenAnimationKind kind = TweenAnimationKind::LocalMove;
    Ref<GameObject> target;  // unset: this object
    /// Position, Euler degrees or scale by kind; x and y for AnchorPos; x is the alpha for Fade.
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
    /// Completions run `onComplete`; others read it to know that the
    /// animation reports its end.
    bool hasOnComplete = false;
    std::vector<PersistentCall> onComplete;

    /// Plays a paused animation, or builds and plays one never played; a
    /// finished one stays finished (DORestart replays it).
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
    GameObject* TargetObject();
    /// Makes the tween from the remembered start (read now on the first
    /// build); false when there is nothing to animate.
    bool Build(bool play);
    /// A tween of the kind for `object`, unmade (and reported) when the object lacks what it needs.
    Tween Make(GameObject& object);
    void Report(const std::string& problem);
    /// Problems met when building are reported at the first build only.
    void ReportOnce(const std::string& problem);

    Tween handle;
    bool targetGiven = false;  // a target was set: never fall back to this object once it is gone
    bool built = false;
    bool controlled = false;  // a DO operation came before the first frame
    bool startTaken = false;
    Vector3 startVector;
    Quaternion startRotation;
    bool buildProblemReported = false;
};

}  // namespace engine
