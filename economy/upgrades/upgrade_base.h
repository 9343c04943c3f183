#pragma once
// The upgrade shop's common part: its fields (the two upgrades on sale, the
// crocodile's starting level and its walking speed, plus the eat time that
// is announced but not sold), the shop's first frame, and the refreshes of
// its labels and panels. The concrete shop (UpgradeManager) gives every
// virtual operation.
//
// First frame: stored values are loaded (or, on first launch, the defaults
// are stored) and announced, the buttons get their click listeners, the
// value labels read "Maxed" at the maximum, and each upgrade's panel shows
// whether the stored wallet affords its price.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "presentation/button_pulse/ui_tweener.h"
#include "utilities/base/game_behaviour.h"

class UpgradeBase : public GameBehaviour {
public:
    enum class EventType : int { Singlelevel = 0, MultiLevel = 1, walkSpeed = 2, EatTime = 3 };
    enum class ButtonTween : int { level = 0, speed = 1, eat = 2 };

    // Stored settings of the shop.
    static constexpr const char* kInitialUpdateKey = "initialupdate";
    static constexpr const char* kLevelKey = "currentplayerlevel";
    static constexpr const char* kLevelPriceKey = "levelpricce";
    static constexpr const char* kSpeedKey = "playerwalk";
    static constexpr const char* kSpeedPriceKey = "speedprice";
    static constexpr const char* kEatTimeKey = "currenteattime";
    /// What a value label reads at the upgrade's maximum.
    static constexpr const char* kMaxedText = "Maxed";

    // Level upgrade.
    int _CurrentLevel = 1;
    /// Level step per purchase.
    int _LevelFactor = 1;
    /// Price of the next level purchase.
    int Level_Price = 10;
    int _DefaultLevel = 1;
    int _MaxLevel = 5;
    engine::Ref<engine::Text> Current_LevelText;
    engine::Ref<engine::Text> Price_LevelText;
    /// Shown when the level purchase is affordable; Level_DisabledPanel when not.
    engine::Ref<engine::GameObject> Level_EnabledPanel;
    engine::Ref<engine::GameObject> Level_DisabledPanel;
    engine::Ref<engine::Button> Level_Button;
    engine::Ref<Quorvel::Tweening::UI::UITweener> Level_ButtonTween;

    // Speed upgrade.
    float _CurrentSpeed = 15.0f;
    /// Speed step per purchase.
    float _SpeedFactor = 1.0f;
    int Speed_Price = 10;
    float _DefaultSpeed = 16.0f;
    float _MaxSpeed = 25.0f;
    engine::Ref<engine::Text> Current_SpeedText;
    engine::Ref<engine::Text> Price_SpeedText;
    engine::Ref<engine::GameObject> Speed_EnabledPanel;
    engine::Ref<engine::GameObject> Speed_DisabledPanel;
    engine::Ref<engine::Button> Speed_Button;
    engine::Ref<Quorvel::Tweening::UI::UITweener> Speed_ButtonTween;

    // Eat time (seconds), announced only.
    float _CurrentEatTime = 2.0f;
    float _DefaultEatTime = 0.8f;

    /// Price rise per purchase, both upgrades.
    int PriceFactor = 15;
    /// Price of the first purchase, both upgrades.
    int _DefaultPrice = 10;

    void Awake() override {}
    /// The shop's first frame (see above).
    void Start() override;

    virtual void UpdateUIOnLoad() = 0;
    /// With `enable`, `enablePanel` active and `disablePanel` inactive; otherwise the reverse.
    virtual void UpdatePanelUI(engine::GameObject* enablePanel, engine::GameObject* disablePanel, bool enable) = 0;
    virtual void FireAllEvents() = 0;
    virtual void FireEvent(EventType eventType) = 0;
    /// Press feedback of a button, with the click sound.
    virtual void TweenButton(ButtonTween type) = 0;
    virtual void UpdatePriceText(ButtonTween type, int amount) = 0;
    virtual void UpdateStateText(ButtonTween type, int amount) = 0;
    /// First launch: stores and announces the defaults.
    virtual void SetInitials() = 0;
    /// Later launches: loads and announces the stored values.
    virtual void LoadData() = 0;
    /// A speed purchase (Speed_Button).
    virtual void UpdateSpeed() = 0;
    /// A level purchase (Level_Button).
    virtual void UpdateLevel() = 0;
    virtual void UpdateEatTime() = 0;
    /// The stored wallet covers `amount`.
    virtual bool CanProceed(int amount) = 0;

protected:
    UpgradeBase() = default;

    /// Value and price labels of both upgrades from the current values.
    void FillLabels();
    /// Each upgrade's panel by whether the stored wallet covers its price,
    /// then the "Maxed" labels.
    void RefreshAffordability();
    /// "Maxed" on the value label of an upgrade at its maximum.
    void ShowMaxedLabels();
    void Report(const std::string& problem) const;

private:
    static const bool registered;
};
