#pragma once
// A clip: keyframe curves on transforms below an animator, each found by a
// path relative to the animator's object ("Jaw", "LegFL/Knee"; "" is the
// object itself). A curve drives one property as three numbers: localPosition,
// localScale, or localRotation as Euler degrees (sampled per component, then
// turned into a rotation, so keys 0 and 360 make a whole turn). Clips are
// written inside a controller file; see animator_controller.h for the JSON.
#include <string>
#include <vector>

#include "platform/core/vector3.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

enum class CurveInterpolation {
    Linear,
    /// Cubic Hermite; a key's tangent is the slope between its neighbours,
    /// flat at the first and the last key.
    Smooth,
};

struct Keyframe {
    float time = 0.0f;  // seconds from the start of the clip
    Vector3 value;
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    CurveInterpolation interpolation = CurveInterpolation::Smooth;
    /// At least one key, times strictly increasing.
    std::vector<Keyframe> keys;
    /// Index of (path, property) in the controller's channel table.
    int channel = -1;

    /// Exactly a key's value at its time; the first or last key's value
    /// before the first or after the last key.
    Vector3 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds of one pass at speed 1, > 0
    bool loop = false;  // what states playing it do unless they say otherwise
    std::vector<AnimationCurve> curves;

    /// Where a clip that has played `clipTime` seconds samples: wrapped into
    /// [0, length) when `looping`, else held at the end.
    float LocalTime(double clipTime, bool looping) const;
};

}  // namespace engine
