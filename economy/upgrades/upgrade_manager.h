#pragma once
// The upgrade shop of the home screen: sells the crocodile's starting level
// and its walking speed for coins, each purchase raising the value by its
// factor and the price by PriceFactor (10, 25, 40, ... with the defaults)
// up to the maximum, where the value label reads "Maxed" and a further
// press makes the button non-interactable.
//
// Four class-wide events announce the values. On the shop's first frame:
// onMultiLevelUpdate(level), onSpeedUpdate(speed), onEatTimeUpdate(eat
// time), in that order, so subscribe on creation. A level purchase raises
// onSingleLevelUpdate(new level), a speed purchase onSpeedUpdate(new
// speed). The engine empties all four when the scene closes.
//
// Prices are checked against the stored wallet (CoinsManager::SavedCoins)
// and paid through CoinsManager::instance; without a live wallet a purchase
// is refused with an error line (it would otherwise be free).
#include "economy/upgrades/upgrade_base.h"
#include "platform/core/class_wide.h"
#include "utilities/base/multicast.h"

class UpgradeManager : public UpgradeBase {
public:
    static engine::ClassWide<Event<UpgradeManager, int>> onSingleLevelUpdate;
    static engine::ClassWide<Event<UpgradeManager, int>> onMultiLevelUpdate;
    static engine::ClassWide<Event<UpgradeManager, float>> onSpeedUpdate;
    static engine::ClassWide<Event<UpgradeManager, float>> onEatTimeUpdate;

    void UpdateUIOnLoad() override {}
    void UpdatePanelUI(engine::GameObject* enablePanel, engine::GameObject* disablePanel, bool enable) override;
    void FireAllEvents() override;
    void FireEvent(EventType eventType) override;
    void TweenButton(ButtonTween type) override;
    void UpdatePriceText(ButtonTween type, int amount) override;
    void UpdateStateText(ButtonTween type, int amount) override;
    void SetInitials() override;
    void LoadData() override;
    void UpdateSpeed() override;
    void UpdateLevel() override;
    void UpdateEatTime() override {}
    bool CanProceed(int amount) override;

private:
    static const bool registered;
    /// Takes `price` from the scene's wallet; false (reported) when there is none.
    bool Pay(int price);
};
