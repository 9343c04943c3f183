/*
 * Tests, clamps and draws numbers for two kinds of interval, one given by its ends and one by
 * distances around a centre. The centred kind overrides the three virtual methods to work from
 * lowest() and highest(), so calls through a base reference still use the centred interval.
 */
#include "utilities/math/range.h"

#include "platform/core/random.h"
#include "platform/core/type_registry.h"

namespace snapjaw::math {

template <class Owner>
bool BasicRange<Owner>::Validate(float value) const {
    return Within(value, min, max);
}

template <class Owner>
float BasicRange<Owner>::RandomValue() const {
    return engine::Random::Range(min, max);
}

template <class Owner>
float BasicRange<Owner>::Clamp(float value) const {
    return ClampTo(value, min, max);
}

template <class Owner>
bool BasicRangeBy<Owner>::Validate(float value) const {
    // The base class depends on Owner, so Within is found only through this->. With from 10, min 2
    // and max 3, values from 8 to 13 pass.
    return this->Within(value, lowest(), highest());
}

template <class Owner>
float BasicRangeBy<Owner>::RandomValue() const {
    return engine::Random::Range(lowest(), highest());
}

template <class Owner>
float BasicRangeBy<Owner>::Clamp(float value) const {
    return this->ClampTo(value, lowest(), highest());
}

namespace {
// Records, so components and data assets can hold them as fields.
template <class Owner>
bool RegisterRanges(const std::string& prefix) {
    using R = BasicRange<Owner>;
    using RB = BasicRangeBy<Owner>;
    engine::RegisterType<R>(prefix + "Range").Field("min", &R::min).Field("max", &R::max);
    // min and max are declared in the base class, so their member pointers are cast to the derived
    // type; from needs no cast.
    engine::RegisterType<RB>(prefix + "RangeBy")
        .Field("min", static_cast<float RB::*>(&RB::min))
        .Field("max", static_cast<float RB::*>(&RB::max))
        .Field("from", &RB::from);
    return true;
}
}  // namespace

template class BasicRange<GlobalRanges>;
template class BasicRangeBy<GlobalRanges>;
template class BasicRange<GameDevUtilsRanges>;
template class BasicRangeBy<GameDevUtilsRanges>;
template class BasicRange<KestravoRanges>;
template class BasicRangeBy<KestravoRanges>;

namespace {
const bool registered = RegisterRanges<GlobalRanges>("") && RegisterRanges<GameDevUtilsRanges>("GameDevUtils::") &&
                        RegisterRanges<KestravoRanges>("KESTRAVO::");
}  // namespace

}  // namespace snapjaw::math
