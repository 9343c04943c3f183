#pragma once
// Easing curves: progress in [0, 1] mapped to eased progress. Every curve
// gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its
// end values bit for bit; Back and Elastic overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

/// The ease of every tween that is not given one: a quick start that slows into the end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for `t`; a value outside the enumeration eases linearly.
float EvaluateEase(Ease ease, float t);

/// True for the values the enumeration names (data files may hold any integer).
bool IsKnownEase(Ease ease);

}  // namespace engine
