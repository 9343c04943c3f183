#pragma once
// Switches the game scene's screen panels with the game state, writes the
// level number the player sees ("Level 01") and tells the publisher SDK when
// a level starts, completes or fails. TapToPlay and ShowCompletePanel are
// the operations the panels' controls are bound to in the scene.
//
// Panel and label references are set in the scene; an unset one is left
// alone.
#include <string>

#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quorvel::BasicGameSet {

enum class PanelPopType { NoCoinPanel = 0, Setting = 1 };

class UIManager : public GameBehaviour {
public:
    engine::Ref<engine::GameObject> homePanel;
    engine::Ref<engine::GameObject> gamplayPanel;
    engine::Ref<engine::GameObject> competePanel;
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::GameObject> coinBarPanel;
    /// Pop-up for a purchase without enough coins; nothing shows it yet.
    engine::Ref<engine::GameObject> notEnoughCshPanel;
    engine::Ref<engine::Text> notEnoughAmmountText;
    float empty = 0.5f;  // unused; kept for the scene files
    engine::Ref<engine::Text> gamePlay_levelNoText;
    engine::Ref<engine::Text> complete_levelNoText;
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<engine::GameObject> NextButton;
    bool isNotCashPanel = false;  // unused; kept for the scene files
    /// Seconds from FreePlay to the skip control.
    float freePlayButtonDelay = 5.0f;
    /// Seconds from Complete or Fail to its panel.
    float endPanelDelay = 1.0f;
    /// The level being played as the player counts it: stored number + 1,
    /// taken when Gameplay starts.
    int levelNo = 0;

    /// Asks for Gameplay; the home screen's start control.
    void TapToPlay();
    /// Asks for Complete; the free-play skip control.
    void ShowCompletePanel();
    void EnableFreePlayButton(bool skip, bool next);
    void SetNotEnoughCoinsAmount(int amount);
    void ActivePanel(PanelPopType type);

    /// "Level " and the number with at least two digits.
    static std::string LevelText(int number);

    void Awake() override;

private:
    void ActivePanel(bool coinPanel, bool gameplay, bool home, bool complete, bool fail);
    void OnLevelComplete();
    void OnGameplay();
    void OnLevelFail();
    void OnHome();
    void OnFreePlay();
};

}  // namespace Quorvel::BasicGameSet
