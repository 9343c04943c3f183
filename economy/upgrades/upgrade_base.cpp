/*
 * Brings a shop up on its first frame and keeps its labels and panels in step with its values.
 * Start picks between stored values and defaults, hooks the two buttons to the purchase
 * operations, then refreshes the display. The work on widgets and settings goes through virtual
 * calls answered by the concrete shop, while the values themselves live in the fields here.
 * Numbers are written to the labels first and the maximum text last, because both share the same
 * label.
 */
#include "economy/upgrades/upgrade_base.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"

// The values entered as State are the five that SetInitials and LoadData overwrite; those entered
// as Field are only read by the shop. The comma expression makes the registration run while this
// constant is initialised.
const bool UpgradeBase::registered =
    (engine::RegisterType<UpgradeBase>("UpgradeBase")
         .Base<GameBehaviour>()
         .State("_CurrentLevel", &UpgradeBase::_CurrentLevel)
         .Field("_LevelFactor", &UpgradeBase::_LevelFactor)
         .State("Level_Price", &UpgradeBase::Level_Price)
         .Field("_DefaultLevel", &UpgradeBase::_DefaultLevel)
         .Field("_MaxLevel", &UpgradeBase::_MaxLevel)
         .Field("Current_LevelText", &UpgradeBase::Current_LevelText)
         .Field("Price_LevelText", &UpgradeBase::Price_LevelText)
         .Field("Level_EnabledPanel", &UpgradeBase::Level_EnabledPanel)
         .Field("Level_DisabledPanel", &UpgradeBase::Level_DisabledPanel)
         .Field("Level_Button", &UpgradeBase::Level_Button)
         .Field("Level_ButtonTween", &UpgradeBase::Level_ButtonTween)
         .State("_CurrentSpeed", &UpgradeBase::_CurrentSpeed)
         .Field("_SpeedFactor", &UpgradeBase::_SpeedFactor)
         .State("Speed_Price", &UpgradeBase::Speed_Price)
         .Field("_DefaultSpeed", &UpgradeBase::_DefaultSpeed)
         .Field("_MaxSpeed", &UpgradeBase::_MaxSpeed)
         .Field("Current_SpeedText", &UpgradeBase::Current_SpeedText)
         .Field("Price_SpeedText", &UpgradeBase::Price_SpeedText)
         .Field("Speed_EnabledPanel", &UpgradeBase::Speed_EnabledPanel)
         .Field("Speed_DisabledPanel", &UpgradeBase::Speed_DisabledPanel)
         .Field("Speed_Button", &UpgradeBase::Speed_Button)
         .Field("Speed_ButtonTween", &UpgradeBase::Speed_ButtonTween)
         .State("_CurrentEatTime", &UpgradeBase::_CurrentEatTime)
         .Field("_DefaultEatTime", &UpgradeBase::_DefaultEatTime)
         .Field("PriceFactor", &UpgradeBase::PriceFactor)
         .Field("_DefaultPrice", &UpgradeBase::_DefaultPrice),
     true);

void UpgradeBase::Start() {
    // The shop works without any one widget; say which ones the scene forgot.
    const std::pair<const char*, bool> widgets[] = {
        {"Current_LevelText", bool(Current_LevelText)},     {"Price_LevelText", bool(Price_LevelText)},
        {"Level_EnabledPanel", bool(Level_EnabledPanel)},   {"Level_DisabledPanel", bool(Level_DisabledPanel)},
        {"Level_Button", bool(Level_Button)},               {"Level_ButtonTween", bool(Level_ButtonTween)},
        {"Current_SpeedText", bool(Current_SpeedText)},     {"Price_SpeedText", bool(Price_SpeedText)},
        {"Speed_EnabledPanel", bool(Speed_EnabledPanel)},   {"Speed_DisabledPanel", bool(Speed_DisabledPanel)},
        {"Speed_Button", bool(Speed_Button)},               {"Speed_ButtonTween", bool(Speed_ButtonTween)},
    };
    // Names are joined into one report, such as "not set: Level_Button, Speed_Button", instead of
    // one line per widget.
    std::string missing;
    for (auto& [name, set] : widgets)
        if (!set) missing += missing.empty() ? name : std::string(", ") + name;
    if (!missing.empty()) Report("not set: " + missing);

    // SetInitials stores 1 under this key, so a later launch takes the LoadData branch and keeps
    // the purchased values.
    if (engine::StoredSettings::GetInt(kInitialUpdateKey) != 0)
        LoadData();
    else
        SetInitials();

    // The listeners hold a Ref and look it up at click time, so a click that finds no shop does
    // nothing.
    engine::Ref<UpgradeBase> self(this);
    if (Level_Button)
        Level_Button->onClick.AddListener([self] {
            if (UpgradeBase* shop = self.Get()) shop->UpdateLevel();
        });
    if (Speed_Button)
        Speed_Button->onClick.AddListener([self] {
            if (UpgradeBase* shop = self.Get()) shop->UpdateSpeed();
        });

    ShowMaxedLabels();
    RefreshAffordability();
}

void UpgradeBase::FillLabels() {
    UpdateStateText(ButtonTween::speed, static_cast<int>(_CurrentSpeed));  // truncated toward zero
    UpdatePriceText(ButtonTween::speed, Speed_Price);
    UpdateStateText(ButtonTween::level, _CurrentLevel);
    UpdatePriceText(ButtonTween::level, Level_Price);
}

// Both upgrades are checked after either purchase because one wallet pays for both. With 30 coins,
// a level bought for 10 leaves 20: the next level at 25 turns unaffordable, while speed at 10
// stays on sale.
void UpgradeBase::RefreshAffordability() {
    UpdatePanelUI(Speed_EnabledPanel.Get(), Speed_DisabledPanel.Get(), CanProceed(Speed_Price));
    UpdatePanelUI(Level_EnabledPanel.Get(), Level_DisabledPanel.Get(), CanProceed(Level_Price));
    ShowMaxedLabels();
}

// Must run after UpdateStateText, whose number it replaces; below the maximum the label is left
// alone.
void UpgradeBase::ShowMaxedLabels() {
    if (_CurrentSpeed >= _MaxSpeed && Current_SpeedText) Current_SpeedText->SetText(kMaxedText);
    if (_CurrentLevel >= _MaxLevel && Current_LevelText) Current_LevelText->SetText(kMaxedText);
}

void UpgradeBase::Report(const std::string& problem) const {
    const std::string shop = type() ? type()->name : std::string("UpgradeBase");
    engine::Log::Error(shop + " on \"" + gameObject().Path() + "\": " + problem);
}
