#pragma once
// Number ranges, in three copies of one implementation: without a namespace,
// in GameDevUtils and in KESTRAVO. Each copy is a type of its own, used by
// code of its own namespace.
//
// Range covers [min, max]. RangeBy covers [from - min, from + max]: its min
// and max are distances below and above the centre `from`.
namespace snapjaw::math {

template <class Owner>
class BasicRange {
public:
    float min = 0.0f;
    float max = 0.0f;

    BasicRange() = default;
    BasicRange(float min, float max) : min(min), max(max) {}
    virtual ~BasicRange() = default;
    BasicRange(const BasicRange&) = default;
    BasicRange& operator=(const BasicRange&) = default;

    /// True when the value lies in the range, ends included.
    virtual bool Validate(float value) const;
    /// Uniform in the range, ends included, from the engine's shared generator.
    virtual float RandomValue() const;
    virtual float Clamp(float value) const;

protected:
    static bool Within(float value, float low, float high) { return low <= value && value <= high; }
    static float ClampTo(float value, float low, float high) {
        return value < low ? low : (value > high ? high : value);
    }
};

template <class Owner>
class BasicRangeBy : public BasicRange<Owner> {
public:
    /// The centre.
    float from = 0.0f;

    BasicRangeBy() = default;
    BasicRangeBy(float from, float min, float max) : BasicRange<Owner>(min, max), from(from) {}

    bool Validate(float value) const override;
    float RandomValue() const override;
    float Clamp(float value) const override;

    float lowest() const { return from - this->min; }
    float highest() const { return from + this->max; }
};

struct GlobalRanges;
struct GameDevUtilsRanges;
struct KestravoRanges;

}  // namespace snapjaw::math

using Range = snapjaw::math::BasicRange<snapjaw::math::GlobalRanges>;
using RangeBy = snapjaw::math::BasicRangeBy<snapjaw::math::GlobalRanges>;

namespace GameDevUtils {
using Range = snapjaw::math::BasicRange<snapjaw::math::GameDevUtilsRanges>;
using RangeBy = snapjaw::math::BasicRangeBy<snapjaw::math::GameDevUtilsRanges>;
}  // namespace GameDevUtils

namespace KESTRAVO {
using Range = snapjaw::math::BasicRange<snapjaw::math::KestravoRanges>;
using RangeBy = snapjaw::math::BasicRangeBy<snapjaw::math::KestravoRanges>;
}  // namespace KESTRAVO
