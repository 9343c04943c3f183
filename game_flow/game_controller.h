#pragma once
// The one owner of the game's state in the game scene. Components ask for a
// state by raising the class-wide `changeGameState`; the controller stores
// it and raises that state's event. There are no forbidden transitions: a
// request for the current state raises its event again.
//
// The channel and the five events are class-wide: the engine empties them
// when the scene closes, before the next scene's components subscribe in
// their creation hooks.
#include "game_flow/game_state.h"
#include "platform/core/class_wide.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/base/multicast.h"

class GameController : public GameBehaviour {
public:
    /// The state last set.
    GameState gameState = GameState::Home;

    /// Ask for a state: GameController::changeGameState.Raise(GameState::Gameplay).
    /// Handled inside the call; does nothing while no controller exists.
    static engine::ClassWide<Multicast<GameState>> changeGameState;

    static engine::ClassWide<Event<GameController>> onHome;
    static engine::ClassWide<Event<GameController>> onGameplay;
    static engine::ClassWide<Event<GameController>> onFreePlay;
    static engine::ClassWide<Event<GameController>> onLevelComplete;
    static engine::ClassWide<Event<GameController>> onLevelFail;

    void Awake() override;
    /// Asks for Home on the first frame of every load.
    void Start() override;

private:
    void ChangeGameState(GameState state);
};
