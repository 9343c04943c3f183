/*
 * Shows the panels that fit the game's state and reports level starts and ends to the log and the
 * publisher SDK. Button methods only ask GameController for a state; the panels change when its
 * events come back to the handlers subscribed in Awake. OnGameplay fixes the level number that the
 * complete and fail handlers reuse. End panels and the skip button appear through timers, which
 * may outlive this component.
 */
#include "game_flow/ui_manager.h"

#include <cstdio>
#include <cstdlib>

#include "game_flow/game_controller.h"
#include "game_flow/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/packages/publisher_sdk.h"
#include "platform/ui/text.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace Quorvel::BasicGameSet {

namespace {
// The quoted names are the keys for scene data, separate from the C++ identifiers; changing one
// cuts off the files that use it.
const bool registered = [] {
    engine::RegisterEnum<PanelPopType>({{"NoCoinPanel", 0}, {"Setting", 1}});
    engine::RegisterType<UIManager>("UIManager")
        .Base<GameBehaviour>()
        .Field("homePanel", &UIManager::homePanel)
        .Field("gamplayPanel", &UIManager::gamplayPanel)
        .Field("competePanel", &UIManager::competePanel)
        .Field("levelFailPanel", &UIManager::levelFailPanel)
        .Field("coinBarPanel", &UIManager::coinBarPanel)
        .Field("notEnoughCshPanel", &UIManager::notEnoughCshPanel)
        .Field("notEnoughAmmountText", &UIManager::notEnoughAmmountText)
        .Field("empty", &UIManager::empty)
        .Field("gamePlay_levelNoText", &UIManager::gamePlay_levelNoText)
        .Field("complete_levelNoText", &UIManager::complete_levelNoText)
        .Field("SkipButton", &UIManager::SkipButton)
        .Field("NextButton", &UIManager::NextButton)
        .Field("isNotCashPanel", &UIManager::isNotCashPanel)
        .Field("freePlayButtonDelay", &UIManager::freePlayButtonDelay)
        .Field("endPanelDelay", &UIManager::endPanelDelay)
        .State("levelNo", &UIManager::levelNo)
        .Method("TapToPlay", &UIManager::TapToPlay)
        .Method("ShowCompletePanel", &UIManager::ShowCompletePanel);
    return true;
}();

// This and SetText accept an unset reference, so a scene may leave out a panel, button or label.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
}  // namespace

// Pads to two digits: 3 gives "Level 03", 12 gives "Level 12" and 123 gives "Level 123".
std::string UIManager::LevelText(int number) {
    char digits[16];
    // The sign is added separately because %02d counts it in the width: -3 would give "-3", where
    // this gives "-03".
    std::snprintf(digits, sizeof digits, "%02d", std::abs(number));
    return std::string("Level ") + (number < 0 ? "-" : "") + digits;
}

// Subscribes in the creation hook because GameController asks for Home in its Start; a later
// subscription could miss that first event.
void UIManager::Awake() {
    GameController::onLevelComplete.Subscribe(*this, &UIManager::OnLevelComplete);
    GameController::onGameplay.Subscribe(*this, &UIManager::OnGameplay);
    GameController::onLevelFail.Subscribe(*this, &UIManager::OnLevelFail);
    GameController::onHome.Subscribe(*this, &UIManager::OnHome);
    GameController::onFreePlay.Subscribe(*this, &UIManager::OnFreePlay);
}

// The request is handled inside the call, so with a live controller OnGameplay has run by the time
// this returns.
void UIManager::TapToPlay() { GameController::changeGameState.Raise(GameState::Gameplay); }

void UIManager::ShowCompletePanel() { GameController::changeGameState.Raise(GameState::Complete); }

void UIManager::EnableFreePlayButton(bool skip, bool next) {
    SetActive(SkipButton, skip);
    SetActive(NextButton, next);
}

void UIManager::SetNotEnoughCoinsAmount(int amount) {
    SetText(notEnoughAmmountText, "You Need : <color=yellow>" + std::to_string(amount) + "</color> to Proceed :)");
}

void UIManager::ActivePanel(PanelPopType) {}

// Sets all five panels on every call, so whatever the last state showed is closed without tracking
// it. The order of the flags is coin bar, gameplay, home, complete, fail, which the calls below
// pass as bare values.
void UIManager::ActivePanel(bool coinPanel, bool gameplay, bool home, bool complete, bool fail) {
    SetActive(gamplayPanel, gameplay);
    SetActive(homePanel, home);
    SetActive(competePanel, complete);
    SetActive(levelFailPanel, fail);
    SetActive(coinBarPanel, coinPanel);
}

void UIManager::OnHome() {
    // Hides both buttons, whatever their state in the scene file; the skip button returns in
    // OnFreePlay.
    EnableFreePlayButton(false, false);
    ActivePanel(true, false, true, false, false);
}

void UIManager::OnGameplay() {
    // The stored number counts completed levels from 0, so 0 is shown as level 1. It is not
    // wrapped: with 5 levels and progress 12 the label reads "Level 13" although index 2 is
    // loaded.
    levelNo = LevelManager::LevelNumber() + 1;
    SetText(gamePlay_levelNoText, LevelText(levelNo));
    ActivePanel(true, true, false, false, false);
    if (engine::PublisherSdk* sdk = engine::PublisherSdk::Current()) sdk->NotifyLevelStarted(levelNo);
    engine::Log::Info("Level Started : " + std::to_string(levelNo));
}

void UIManager::OnFreePlay() {
    // Only the label goes; the gameplay panel around it stays as it was.
    if (gamePlay_levelNoText) gamePlay_levelNoText->gameObject().SetActive(false);
    // The timer may fire after this component is destroyed. The captured Ref then reads unset and
    // the callback does nothing, where a plain this would dangle. The two end handlers below do
    // the same.
    engine::Ref<UIManager> self(this);
    Quorvel::Timers::FunctionTimer::Create(
        [self] {
            if (self) self->EnableFreePlayButton(true, false);
        },
        freePlayButtonDelay);
}

// Uses the number saved by OnGameplay instead of reading the progress again: LevelManager raises
// the stored number on this same event, so a fresh read would depend on which of the two
// subscribed first.
void UIManager::OnLevelComplete() {
    engine::Log::Info("Level Completed : " + std::to_string(levelNo));
    if (engine::PublisherSdk* sdk = engine::PublisherSdk::Current()) sdk->NotifyLevelCompleted(levelNo);
    // Filled in now, ahead of the panel, which opens only after endPanelDelay.
    SetText(complete_levelNoText, LevelText(levelNo));
    engine::Ref<UIManager> self(this);
    Quorvel::Timers::FunctionTimer::Create(
        [self] {
            // The coin bar stays visible beside the complete panel; the fail handler hides it.
            if (self) self->ActivePanel(true, false, false, true, false);
        },
        endPanelDelay);
}

void UIManager::OnLevelFail() {
    engine::Log::Info("Level Failed : " + std::to_string(levelNo));
    // Reported at once, while only the panel waits for the delay, so leaving the scene early does
    // not lose the report.
    if (engine::PublisherSdk* sdk = engine::PublisherSdk::Current()) sdk->NotifyLevelFailed(levelNo);
    engine::Ref<UIManager> self(this);
    Quorvel::Timers::FunctionTimer::Create(
        [self] {
            if (self) self->ActivePanel(false, false, false, false, true);
        },
        endPanelDelay);
}

}  // namespace Quorvel::BasicGameSet
