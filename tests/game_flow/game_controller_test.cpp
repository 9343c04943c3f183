/*
 * Drives the controller by raising changeGameState and compares three records of the outcome: the
 * lines that subscribers heard, the controller's gameState and the "state" lines of the trace. The
 * events are class-wide, so the tests also count subscribers to show that those of a closed scene
 * or a destroyed object are gone. A scene's first frame raises Home, so most tests step once after
 * loading before they start to measure.
 */
#include "game_flow/game_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

using Lines = std::vector<std::string>;

// Looked up again on each call, because a load replaces the object. The scene must contain a
// "GameController" object, since the result is dereferenced directly.
GameController& Controller() { return *engine::GameObject::Find("GameController")->GetComponent<GameController>(); }

// Subscribers run inside Raise, so the tests can check the outcome on the next line without
// stepping a frame.
void Ask(GameState state) { GameController::changeGameState.Raise(state); }

using GameControllerTest = FlowTest;

TEST_F(GameControllerTest, FirstFrameOfEveryLoadRaisesHomeOnceAndTheOldSceneHearsNoMore) {
    Load(kGame);
    EXPECT_TRUE(Heard().empty()) << "nothing is raised before the first frame";
    Step(3);
    EXPECT_EQ(Heard(), (Lines{"L1 onHome"}));

    // Leaves the old controller in Fail, so a state carried over the reload would show in the
    // check for Home below.
    Ask(GameState::Gameplay);
    Ask(GameState::Fail);
    // Cleared before the reload, so a line from the old scene's L1 during the swap would fail the
    // comparison further down.
    Heard().clear();
    Reload(kGame);
    // The old scene went before the new one subscribed: one handler, one listener each.
    EXPECT_EQ(GameController::changeGameState.size(), 1u);
    EXPECT_EQ(GameController::onHome.size(), 1u);
    EXPECT_EQ(GameController::onLevelFail.size(), 1u);
    Step(2);
    EXPECT_EQ(Controller().gameState, GameState::Home);

    for (GameState state : {GameState::Gameplay, GameState::FreePlay, GameState::Complete, GameState::Fail})
        Ask(state);
    // Home comes once although two frames ran, and the labels are all L2, so the old listener
    // heard none of the requests.
    EXPECT_EQ(Heard(), (Lines{"L2 onHome", "L2 onGameplay", "L2 onFreePlay", "L2 onLevelComplete", "L2 onLevelFail"}));

    // An immediate load (no frame between the scenes) behaves the same.
    Heard().clear();
    Load(kGame);
    Step();
    Ask(GameState::Complete);
    EXPECT_EQ(Heard(), (Lines{"L3 onHome", "L3 onLevelComplete"}));
}

// A request is neither filtered nor merged: repeats, the current state and numbers outside the
// enumeration are all stored and traced. Only the named states raise an event.
TEST_F(GameControllerTest, EveryRequestIsCarriedOutAndTraced) {
    struct Case {
        const char* name;
        std::vector<GameState> requests;
        Lines heard;
        GameState last;
        std::vector<nlohmann::json> traced;
    };
    // No enumerator has the value 7. The trace shows such a state as its plain number instead of a
    // name.
    const auto outside = static_cast<GameState>(7);
    const std::vector<Case> cases = {
        {"complete twice raises twice",
         {GameState::Complete, GameState::Complete},
         {"onLevelComplete", "onLevelComplete"},
         GameState::Complete,
         {"Complete", "Complete"}},
        {"the current state raises again", {GameState::Home}, {"onHome"}, GameState::Home, {"Home"}},
        {"gameplay after free play is not refused",
         {GameState::Gameplay, GameState::FreePlay, GameState::Gameplay},
         {"onGameplay", "onFreePlay", "onGameplay"},
         GameState::Gameplay,
         {"Gameplay", "FreePlay", "Gameplay"}},
        {"a number outside the enumeration is kept and raises nothing",
         {GameState::Fail, outside, static_cast<GameState>(-1)},
         {"onLevelFail"},
         static_cast<GameState>(-1),
         {"Fail", 7, -1}},
        {"back into the enumeration raises again",
         {outside, GameState::FreePlay},
         {"onFreePlay"},
         GameState::FreePlay,
         {7, "FreePlay"}},
    };
    // Each pass loads the scene anew, so the listener's label grows from L1 to L5 and has to be
    // read from the listener. The trace keeps growing through the test, so only the lines after
    // tracedBefore belong to the case. For the requests Fail, 7, -1 that means one heard line but
    // three new trace lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kGame);
        Step();
        size_t tracedBefore = Trace("state").size();
        Heard().clear();
        for (GameState state : c.requests) Ask(state);

        const std::string& label = engine::GameObject::Find("Listener")->GetComponent<FlowListener>()->label;
        Lines expected;
        for (const std::string& event : c.heard) expected.push_back(label + " " + event);
        EXPECT_EQ(Heard(), expected);
        EXPECT_EQ(Controller().gameState, c.last);
        std::vector<nlohmann::json> traced = Trace("state");
        // Stops the test on a wrong count, which keeps the indexing below within the vector.
        ASSERT_EQ(traced.size(), tracedBefore + c.traced.size());
        for (size_t i = 0; i < c.traced.size(); ++i)
            EXPECT_EQ(traced[tracedBefore + i], (nlohmann::json{{"state", c.traced[i]}}));
    }
}

// A request made inside a subscriber is carried out at once, not queued. L1 subscribed on waking
// and hears Gameplay first; then "first" asks for Fail, which runs to its end before "first"
// resumes and reads 4. "second" still gets onGameplay afterwards, when the state is already Fail.
TEST_F(GameControllerTest, SubscriberAskingForAnotherStateStartsItInsideTheFirstChange) {
    Load(kGame);
    Step();
    Anchor& first = MakeAnchor("First");
    Anchor& second = MakeAnchor("Second");
    GameController::onGameplay.Subscribe(first, [] {
        Heard().push_back("first onGameplay");
        Ask(GameState::Fail);
        Heard().push_back("first back with " + std::to_string(static_cast<int>(Controller().gameState)));
    });
    GameController::onGameplay.Subscribe(second, [] { Heard().push_back("second onGameplay"); });
    Heard().clear();

    Ask(GameState::Gameplay);
    EXPECT_EQ(Heard(), (Lines{"L1 onGameplay", "first onGameplay", "L1 onLevelFail", "first back with 4",
                              "second onGameplay"}));
    EXPECT_EQ(Controller().gameState, GameState::Fail);
    std::vector<nlohmann::json> traced = Trace("state");
    // The three lines are Home from the first frame, then Gameplay and Fail. Gameplay stands
    // before Fail, so a change is traced before its subscribers run.
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_EQ(traced[1]["state"], "Gameplay");
    EXPECT_EQ(traced[2]["state"], "Fail");
}

TEST_F(GameControllerTest, RequestWithoutControllerDoesNothing) {
    Load(kGame);
    Step();
    Load(kEmpty);
    EXPECT_TRUE(GameController::changeGameState.empty());
    EXPECT_TRUE(GameController::onGameplay.empty());
    // This subscriber would record a line if something still carried the request out after the
    // controller's scene closed.
    Anchor& anchor = MakeAnchor("Anchor");
    GameController::onGameplay.Subscribe(anchor, [] { Heard().push_back("onGameplay"); });
    Heard().clear();
    size_t traced = Trace("state").size();

    Ask(GameState::Gameplay);
    // The extra frame would bring out a request that had been kept for later.
    Step();
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Trace("state").size(), traced);
}

TEST_F(GameControllerTest, DestroyedSubscriberLeavesTheStateEvents) {
    Load(kGame);
    Step();
    Anchor& anchor = MakeAnchor("Short-lived");
    GameController::onGameplay.Subscribe(anchor, [] { Heard().push_back("short-lived onGameplay"); });
    // The two are the scene's own listener and the anchor.
    EXPECT_EQ(GameController::onGameplay.size(), 2u);
    engine::Object::Destroy(&anchor.gameObject());
    // Destroy takes effect when the frame runs, so the count is checked only after this step.
    Step();
    EXPECT_EQ(GameController::onGameplay.size(), 1u);
    Heard().clear();
    Ask(GameState::Gameplay);
    EXPECT_EQ(Heard(), (Lines{"L1 onGameplay"}));
}

}  // namespace
}  // namespace flowtest
