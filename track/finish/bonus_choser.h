#pragma once
// The bonus needle of the level-complete screen. Its own tween animation
// sweeps it over a strip of bars; while it is over a bar (its 2D trigger
// meets the bar's), the bar bounces and the label shows the level's coins
// times the bar's factor. StopAnimation, bound to the screen's stop control,
// stops the sweep and pays the extra coins (shown amount minus the coins
// already collected): all but the bar's flying coins at once, then the
// coins fly into the wallet, which is saved, and the scene reloads. It pays
// once; later stops do nothing.
//
//   bar    factor  coins that fly
//   Two    x2      10
//   Tree   x3      20
//   Four   x4      30
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "track/finish/bar_multipliers.h"
#include "utilities/base/game_behaviour.h"

class BonusChoser : public GameBehaviour {
public:
    /// Where the flying coins start; may be unset (the wallet's own start then).
    engine::Ref<engine::GameObject> CashSpawnPoint;
    /// Shows the multiplied amount; required.
    engine::Ref<engine::Text> multiplierText;
    /// Collected coins times the current bar's factor; after the stop, the extra coins paid.
    std::int32_t value = 0;
    /// The level's collected coins, read when the screen first shows.
    std::int32_t collectedAmount = 0;
    /// How many coins fly for the current bar.
    std::int32_t cashSpawnCount = 0;
    /// Run time: set by the stop.
    bool isStopped = false;

    /// Factor and flying coins of a bar; {0, 0} for a value outside the table.
    struct BarPayout {
        std::int32_t factor = 0;
        std::int32_t flyingCoins = 0;
    };
    static BarPayout PayoutOf(BonusMultiplier multiplier);

    /// Stops the needle and pays out, once.
    void StopAnimation();

    /// Reads the level's collected coins.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    static const bool registered;
};
