/*
 * Holds the game's current state and turns each state change into the matching event. A change is
 * requested by raising changeGameState; the controller subscribes to it on creation, records the
 * state and raises that state's own event. Static queries read the live controller, so callers
 * need no reference to it.
 */
#include "game_flow/game_controller.h"

#include "platform/core/trace.h"
#include "platform/core/type_registry.h"

engine::ClassWide<Multicast<GameState>> GameController::changeGameState{"GameController.changeGameState"};
engine::ClassWide<Event<GameController>> GameController::onHome{"GameController.onHome"};
engine::ClassWide<Event<GameController>> GameController::onGameplay{"GameController.onGameplay"};
engine::ClassWide<Event<GameController>> GameController::onFreePlay{"GameController.onFreePlay"};
engine::ClassWide<Event<GameController>> GameController::onLevelComplete{"GameController.onLevelComplete"};
engine::ClassWide<Event<GameController>> GameController::onLevelFail{"GameController.onLevelFail"};
engine::ClassWide<engine::Ref<GameController>> GameController::live{"GameController.live"};

namespace {
const bool registered = (engine::RegisterType<GameController>("GameController")
                             .Base<GameBehaviour>()
                             .State("gameState", &GameController::gameState),
                         true);

void TraceState(GameState state) {
    if (!engine::Trace::enabled()) return;
    // A state without a name is traced as its number.
    const char* name = GameStateName(state);
    engine::Trace::Write("state", {{"state", name ? nlohmann::ordered_json(name)
                                                  : nlohmann::ordered_json(static_cast<int>(state))}});
}
}  // namespace

void GameController::Awake() {
    live = this;
    changeGameState.Subscribe(*this, &GameController::ChangeGameState);
}

GameState GameController::CurrentState() {
    const GameController* controller = live.Get();
    // Without a live controller the state reads as Home, so IsPlaying is false.
    return controller ? controller->gameState : GameState::Home;
}

bool GameController::IsPlaying() {
    const GameState state = CurrentState();
    return state == GameState::Gameplay || state == GameState::FreePlay;
}

// Goes through the event, so its other subscribers hear the opening state too; the subscription in
// Awake has to come first.
void GameController::Start() { changeGameState.Raise(GameState::Home); }

void GameController::ChangeGameState(GameState state) {
    // Set before the events, so a handler asking CurrentState gets the new state. Repeating the
    // same state raises its event again.
    gameState = state;
    TraceState(state);
    switch (state) {
        case GameState::Home: onHome.Raise(); break;
        case GameState::Gameplay: onGameplay.Raise(); break;
        case GameState::FreePlay: onFreePlay.Raise(); break;
        case GameState::Complete: onLevelComplete.Raise(); break;
        case GameState::Fail: onLevelFail.Raise(); break;
        default: break;  // a number outside the enumeration is kept and raises nothing
    }
}
