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
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/base/multicast.h"

class GameController : public GameBehaviour {
public:
    /// The state last set.
    GameState gameState = GameState::Home;

    /// Ask for a state: GameController::changeGameState.Raise(GameState::Gameplay).
    /// Handled inside the call; does nothing while no controller exists.
    static engine::ClassWide<Multicast<GameState>> changeGameState;

    /// The state of the live controller; Home while none lives.
    static GameState CurrentState();
    /// A level under way: Gameplay or FreePlay. Only then may a hazard or the
    /// level counter ask for Fail, so a level ends once.
    static bool IsPlaying();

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

    static engine::ClassWide<engine::Ref<GameController>> live;
};
