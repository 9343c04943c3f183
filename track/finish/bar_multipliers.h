#pragma once
// One bar of the bonus strip on the level-complete screen: its multiplier
// and its bounce while the needle is over it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/tween_animation.h"

enum class BonusMultiplier : std::int32_t { Two = 0, Tree = 1, Four = 2 };

class BarMultipliers : public engine::Component {
public:
    BonusMultiplier bonusMultiplier = BonusMultiplier::Two;
    /// The bar's bounce; may be unset.
    engine::Ref<engine::TweenAnimation> bounceAnim;

    BonusMultiplier GetMultiplier() const { return bonusMultiplier; }
    /// Plays the bounce from its start.
    void StartAnimation();
    /// Back to the bounce's start, still.
    void StopAnim();

private:
    static const bool registered;
};
