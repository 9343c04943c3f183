/*
 * Registers the bar for scene data and drives its bounce tween; without a tween both calls do
 * nothing.
 */
#include "track/finish/bar_multipliers.h"

#include "platform/core/type_registry.h"

// The comma operator registers the enum before the type with a field of it.
const bool BarMultipliers::registered =
    (engine::RegisterEnum<BonusMultiplier>({{"Two", 0}, {"Tree", 1}, {"Four", 2}}),
     engine::RegisterType<BarMultipliers>("BarMultipliers")
         .Field("bonusMultiplier", &BarMultipliers::bonusMultiplier)
         .Field("bounceAnim", &BarMultipliers::bounceAnim),
     true);

void BarMultipliers::StartAnimation() {
    if (bounceAnim) bounceAnim->DORestart();
}

void BarMultipliers::StopAnim() {
    if (bounceAnim) bounceAnim->DORewind();
}
