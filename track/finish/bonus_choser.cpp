/*
 * Turns the bar under the needle into a payout. Awake reads the base amount once, each entry into
 * a known bar recomputes the amount and coin count from it, and StopAnimation pays from what the
 * last such entry left. Awake therefore has to run before the first bar is met.
 */
#include "track/finish/bonus_choser.h"

#include <string>

#include "economy/coins/coins_manager.h"
#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/box_collider_2d.h"
#include "presentation/sound/sound_manager.h"

namespace {
constexpr float kCashClipVolume = 0.5f;
}  // namespace

const bool BonusChoser::registered = (engine::RegisterType<BonusChoser>("BonusChoser")
                                          .Base<GameBehaviour>()
                                          .Field("CashSpawnPoint", &BonusChoser::CashSpawnPoint)
                                          .Field("multiplierText", &BonusChoser::multiplierText)
                                          .State("value", &BonusChoser::value)
                                          .State("collectedAmount", &BonusChoser::collectedAmount)
                                          .State("cashSpawnCount", &BonusChoser::cashSpawnCount)
                                          .State("isStopped", &BonusChoser::isStopped)
                                          .Method("StopAnimation", &BonusChoser::StopAnimation),
                                      true);

BonusChoser::BarPayout BonusChoser::PayoutOf(BonusMultiplier multiplier) {
    switch (multiplier) {
        case BonusMultiplier::Two: return {2, 10};
        case BonusMultiplier::Tree: return {3, 20};
        case BonusMultiplier::Four: return {4, 30};
    }
    // Reached only by a number outside the enum's names, which scene data could hold.
    return {};
}

void BonusChoser::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!multiplierText) faults.push_back({"multiplierText", "is not set; the bonus amount cannot be shown"});
}

void BonusChoser::Awake() {
    if (CoinsManager* wallet = CoinsManager::instance.Get()) collectedAmount = wallet->GetCollectedCoins();
}

void BonusChoser::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* bar = other.gameObject().GetComponent<BarMultipliers>();
    if (!bar) return;
    bar->StartAnimation();
    const BarPayout payout = PayoutOf(bar->GetMultiplier());
    // An unknown multiplier keeps the previous bar's amount and label, though this bar still
    // bounces.
    if (payout.factor == 0) return;
    // With 40 coins collected, the Tree bar gives 40 * 3 = 120 on the label and 20 flying coins.
    value = collectedAmount * payout.factor;
    cashSpawnCount = payout.flyingCoins;
    if (multiplierText) multiplierText->SetText(std::to_string(value));
}

// Ends only the bounce. The amount stays, so a stop between two bars pays for the last one
// entered.
void BonusChoser::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* bar = other.gameObject().GetComponent<BarMultipliers>()) bar->StopAnim();
}

void BonusChoser::StopAnimation() {
    if (isStopped) return;
    isStopped = true;
    // The collected coins are taken out of the bonus: 120 on the label minus 40 collected pays 80.
    value -= collectedAmount;
    if (CoinsManager* wallet = CoinsManager::instance.Get())
        wallet->AddBonusCoins(cashSpawnCount, value, CashSpawnPoint.Get());
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->cashPick, kCashClipVolume);
    // OnTriggerEnter2D does not look at isStopped; switching the needle's collider off is what
    // keeps another bar from overwriting the amount.
    if (auto* needle = gameObject().GetComponent<engine::BoxCollider2D>()) needle->SetEnabled(false);
    if (auto* sweep = gameObject().GetComponent<engine::TweenAnimation>()) sweep->DOPause();
}
