/*
 * Carries out the shop's purchases, keeps its values in the stored settings and announces them to
 * the rest of the game. A purchase checks the stored wallet, pays through the live one, raises the
 * value and the price, stores both, rewrites the labels and raises one event. Whatever the
 * outcome, a press ends with a refresh of both upgrades' panels and the button feedback.
 * SetInitials and LoadData fill the same five fields, so the code after them needn't know which
 * one ran.
 */
#include "economy/upgrades/upgrade_manager.h"

#include <string>

#include "economy/coins/coins_manager.h"
#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"
#include "presentation/sound/sound_manager.h"

using engine::StoredSettings;

engine::ClassWide<Event<UpgradeManager, int>> UpgradeManager::onSingleLevelUpdate{"UpgradeManager.onSingleLevelUpdate"};
engine::ClassWide<Event<UpgradeManager, int>> UpgradeManager::onMultiLevelUpdate{"UpgradeManager.onMultiLevelUpdate"};
engine::ClassWide<Event<UpgradeManager, float>> UpgradeManager::onSpeedUpdate{"UpgradeManager.onSpeedUpdate"};
engine::ClassWide<Event<UpgradeManager, float>> UpgradeManager::onEatTimeUpdate{"UpgradeManager.onEatTimeUpdate"};

const bool UpgradeManager::registered =
    (engine::RegisterType<UpgradeManager>("UpgradeManager").Base<UpgradeBase>(), true);

// --- Announcements ---------------------------------------------------------

void UpgradeManager::FireAllEvents() {
    // The starting level goes out as a single multi-level event, however many purchases led to it:
    // a stored level 4 arrives as onMultiLevelUpdate(4), and buying the next one raises
    // onSingleLevelUpdate(5).
    onMultiLevelUpdate.Raise(_CurrentLevel);
    onSpeedUpdate.Raise(_CurrentSpeed);
    onEatTimeUpdate.Raise(_CurrentEatTime);
}

void UpgradeManager::FireEvent(EventType eventType) {
    switch (eventType) {
        case EventType::Singlelevel: onSingleLevelUpdate.Raise(_CurrentLevel); break;
        case EventType::MultiLevel: onMultiLevelUpdate.Raise(_CurrentLevel); break;
        case EventType::walkSpeed: onSpeedUpdate.Raise(_CurrentSpeed); break;
        case EventType::EatTime: onEatTimeUpdate.Raise(_CurrentEatTime); break;
    }
}

// --- Widgets ---------------------------------------------------------------

void UpgradeManager::UpdatePanelUI(engine::GameObject* enablePanel, engine::GameObject* disablePanel, bool enable) {
    // Both panels are set on each call, so the pair can't end up showing both states; a panel that
    // is null is skipped.
    if (enablePanel) enablePanel->SetActive(enable);
    if (disablePanel) disablePanel->SetActive(!enable);
}

void UpgradeManager::TweenButton(ButtonTween type) {
    // The eat type has no tween here and gets the sound alone.
    if (type == ButtonTween::speed && Speed_ButtonTween) Speed_ButtonTween->ScaleDownTween();
    if (type == ButtonTween::level && Level_ButtonTween) Level_ButtonTween->ScaleDownTween();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayButtonSound();
}

void UpgradeManager::UpdatePriceText(ButtonTween type, int amount) {
    // The eat type maps to no label, so the call then changes nothing.
    engine::Text* label = type == ButtonTween::speed   ? Price_SpeedText.Get()
                          : type == ButtonTween::level ? Price_LevelText.Get()
                                                       : nullptr;
    if (label) label->SetText(std::to_string(amount));
}

void UpgradeManager::UpdateStateText(ButtonTween type, int amount) {
    engine::Text* label = type == ButtonTween::speed   ? Current_SpeedText.Get()
                          : type == ButtonTween::level ? Current_LevelText.Get()
                                                       : nullptr;
    if (label) label->SetText(std::to_string(amount));
}

// --- Stored values ---------------------------------------------------------

void UpgradeManager::SetInitials() {
    StoredSettings::SetInt(kInitialUpdateKey, 1);
    _CurrentLevel = _DefaultLevel;
    _CurrentSpeed = _DefaultSpeed;
    _CurrentEatTime = _DefaultEatTime;
    Level_Price = _DefaultPrice;
    Speed_Price = _DefaultPrice;
    // These are the five keys LoadData reads back; a value added to one side needs its counterpart
    // in the other, with the same int or float type.
    StoredSettings::SetFloat(kEatTimeKey, _CurrentEatTime);
    StoredSettings::SetInt(kLevelKey, _CurrentLevel);
    StoredSettings::SetInt(kLevelPriceKey, Level_Price);
    StoredSettings::SetFloat(kSpeedKey, _CurrentSpeed);
    StoredSettings::SetInt(kSpeedPriceKey, Speed_Price);
    FillLabels();
    FireAllEvents();
}

void UpgradeManager::LoadData() {
    _CurrentLevel = StoredSettings::GetInt(kLevelKey);
    _CurrentSpeed = StoredSettings::GetFloat(kSpeedKey);
    Level_Price = StoredSettings::GetInt(kLevelPriceKey);
    Speed_Price = StoredSettings::GetInt(kSpeedPriceKey);
    _CurrentEatTime = StoredSettings::GetFloat(kEatTimeKey);
    FillLabels();
    // Raised last, since the events carry the fields as they stand at this moment.
    FireAllEvents();
}

// --- Purchases -------------------------------------------------------------

bool UpgradeManager::CanProceed(int amount) { return CoinsManager::SavedCoins() >= amount; }

// Doesn't compare the price with the wallet, and DeductCoins stops at 0, so callers check
// CanProceed first.
bool UpgradeManager::Pay(int price) {
    CoinsManager* wallet = CoinsManager::instance.Get();
    if (!wallet) {
        Report("no coin wallet in the scene; the purchase is refused");
        return false;
    }
    // This also stores the wallet, which is what lets the following RefreshAffordability see the
    // reduced amount.
    wallet->DeductCoins(price);
    return true;
}

void UpgradeManager::UpdateLevel() {
    if (CanProceed(Level_Price)) {
        if (_CurrentLevel < _MaxLevel) {
            // The old price is paid before it rises: with the defaults the first purchase takes 10
            // and leaves 25 on the label. A refused payment leaves level, price and settings as
            // they were.
            if (Pay(Level_Price)) {
                _CurrentLevel += _LevelFactor;
                Level_Price += PriceFactor;
                StoredSettings::SetInt(kLevelKey, _CurrentLevel);
                StoredSettings::SetInt(kLevelPriceKey, Level_Price);
                UpdateStateText(ButtonTween::level, _CurrentLevel);
                UpdatePriceText(ButtonTween::level, Level_Price);
                // Raised after storing, so a handler finds the new level in both the field and the
                // settings.
                FireEvent(EventType::Singlelevel);
            }
        } else if (Level_Button) {
            Level_Button->SetInteractable(false);  // for the rest of the scene
        }
    }
    // Also reached when nothing was bought. After a purchase that reaches the maximum, it replaces
    // the number just written with the maximum text.
    RefreshAffordability();
    TweenButton(ButtonTween::level);
}

void UpgradeManager::UpdateSpeed() {
    if (CanProceed(Speed_Price)) {
        // With the defaults, nine purchases lead from 16 to 25, and the price shown then is 10 + 9
        // * 15 = 145.
        if (_CurrentSpeed < _MaxSpeed) {
            if (Pay(Speed_Price)) {
                _CurrentSpeed += _SpeedFactor;
                Speed_Price += PriceFactor;
                StoredSettings::SetFloat(kSpeedKey, _CurrentSpeed);
                StoredSettings::SetInt(kSpeedPriceKey, Speed_Price);
                UpdateStateText(ButtonTween::speed, static_cast<int>(_CurrentSpeed));
                UpdatePriceText(ButtonTween::speed, Speed_Price);
                FireEvent(EventType::walkSpeed);
            }
        } else if (Speed_Button) {
            Speed_Button->SetInteractable(false);
        }
    }
    RefreshAffordability();
    TweenButton(ButtonTween::speed);
}
