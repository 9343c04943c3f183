// The finish line: the celebration at the first contact, the state change
// at the next one, once, by its kind.
#include "track/finish/finish_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "tests/track/runway_harness.h"

namespace tracktest {
namespace {

using engine::Vector3;

// Drives a finish line mostly by calling OnTriggerEnter by hand with the crocodile's main
// collider, which fixes the number and order of contacts without running the track; the last test
// runs through the line for real. Results are read from the harness's trace: a test notes the
// trace's length, makes its contacts or lets time pass, and asks StatesSince for the state changes
// after that mark. StandInGameplay comes before the contacts, since the outcome depends on the
// game's state.
class FinishLineTest : public RunwayTest {
protected:
    FinishLine& PlaceFinish(FinishLine::FinishType type = FinishLine::FinishType::Final, float timeToShowPanel = 5.0f) {
        engine::GameObject& object = Place("prefabs/track/finish_line.json", Vector3(0.0f, 0.0f, 60.0f),
                                           [&](engine::GameObject& line) {
                                               auto* finish = line.GetComponent<FinishLine>();
                                               // Both values replace those in the prefab, so each
                                               // test states its own kind and delay.
                                               finish->finishState = type;
                                               finish->timeToShowPanel = timeToShowPanel;
                                           });
        return *object.GetComponent<FinishLine>();
    }
    /// The state changes since `from` lines of the trace.
    std::vector<std::string> StatesSince(std::size_t from) {
        std::vector<std::string> states;
        std::vector<std::string> lines = StatesAndHubEvents();
        // The index counts hub events too, although only state lines are returned, so the mark
        // must be a length of StatesAndHubEvents and not of an earlier result of this method.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind("state ", 0) == 0) states.push_back(lines[i]);
        return states;
    }
};

TEST_F(FinishLineTest, TheFirstContactCelebratesTheNextCompletesOnce) {
    FinishLine& line = PlaceFinish();
    StandInGameplay();
    // Taken after StandInGameplay, so the changes that lead into gameplay are not counted.
    const std::size_t before = StatesAndHubEvents().size();

    line.OnTriggerEnter(MainCollider());
    EXPECT_TRUE(line.isFirstTrigger);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"finish 0.5"}));
    for (auto& effect : line.Particles) EXPECT_TRUE(effect->isPlaying()) << effect->name();
    // The two volumes take turns: the first contact switches the secondary one off and leaves the
    // main one on, and the second contact swaps them.
    EXPECT_FALSE(line.SecondaryCollider->enabled());
    EXPECT_TRUE(line.Maincollider->enabled());
    EXPECT_EQ(StatesSince(before), std::vector<std::string>{});

    line.OnTriggerEnter(MainCollider());
    EXPECT_EQ(StatesSince(before), std::vector<std::string>{"state Complete"});
    EXPECT_FALSE(line.Maincollider->enabled());
    EXPECT_TRUE(line.SecondaryCollider->enabled());

    // The re-enabled volume is met again: the level completes once.
    line.OnTriggerEnter(MainCollider());
    line.OnTriggerEnter(MainCollider());
    EXPECT_EQ(StatesSince(before), std::vector<std::string>{"state Complete"});
    EXPECT_EQ(OneShots().size(), 1u);

    // 9.9 s leaves the effects active and 0.2 s more makes 10.1, so the two checks enclose the 10
    // s mark.
    FramesFor(9.9);
    EXPECT_TRUE(line.Particles.front()->gameObject().activeSelf());
    FramesFor(0.2);
    for (auto& effect : line.Particles) EXPECT_FALSE(effect->gameObject().activeSelf()) << "gone 10 s later";
}

TEST_F(FinishLineTest, TheStateChangeFollowsTheKindOfFinish) {
    // The states expected right after the second contact, and again 6 s later, once the panel's
    // delay of 5 s has run out.
    struct Case {
        const char* name;
        FinishLine::FinishType type;
        std::vector<std::string> atOnce;
        std::vector<std::string> after6Seconds;
    };
    // Only FreePlay gains a state with time: its "state Complete" comes between 4.9 s and 6.0 s.
    // Final has completed at once and must not do so again, and None stays in free play.
    const std::vector<Case> cases = {
        {"Final", FinishLine::FinishType::Final, {"state Complete"}, {"state Complete"}},
        {"FreePlay", FinishLine::FinishType::FreePlay, {"state FreePlay"}, {"state FreePlay", "state Complete"}},
        {"None", FinishLine::FinishType::None, {"state FreePlay"}, {"state FreePlay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishLine& line = PlaceFinish(c.type);
        StandInGameplay();
        // Taken anew for each case, because the trace still holds the states of the cases before.
        const std::size_t before = StatesAndHubEvents().size();
        line.OnTriggerEnter(MainCollider());
        line.OnTriggerEnter(MainCollider());
        EXPECT_EQ(StatesSince(before), c.atOnce);
        FramesFor(4.9);
        EXPECT_EQ(StatesSince(before), c.atOnce) << "nothing before the panel's time";
        FramesFor(1.1);
        EXPECT_EQ(StatesSince(before), c.after6Seconds);
    }
}

TEST_F(FinishLineTest, AFreePlayFinishCompletesOnceWhenFreePlayEndedTheLevelFirst) {
    for (GameState ended : {GameState::Complete, GameState::Fail}) {
        SCOPED_TRACE(static_cast<int>(ended));
        FinishLine& line = PlaceFinish(FinishLine::FinishType::FreePlay, 5.0f);
        StandInGameplay();
        line.OnTriggerEnter(MainCollider());
        line.OnTriggerEnter(MainCollider());
        FramesFor(1.5);
        RequestState(ended);  // the island was taken, or the crocodile lost
        // The mark follows RequestState, so the requested ending is left out and only a late
        // second one would show.
        const std::size_t before = StatesAndHubEvents().size();
        // 1.5 + 4.0 makes 5.5 s since the contacts, past the 5 s at which the line would have
        // completed the level.
        FramesFor(4.0);
        EXPECT_EQ(StatesSince(before), std::vector<std::string>{});
    }
}

TEST_F(FinishLineTest, AFinishReachedAfterTheLevelFailedChangesNothing) {
    FinishLine& line = PlaceFinish();
    StandInGameplay();
    RequestState(GameState::Fail);
    const std::size_t before = StatesAndHubEvents().size();
    line.OnTriggerEnter(MainCollider());
    line.OnTriggerEnter(MainCollider());
    EXPECT_EQ(StatesSince(before), std::vector<std::string>{});
    // In gameplay the second contact switches this collider off; here it stays on, so the contacts
    // did not take effect.
    EXPECT_TRUE(line.Maincollider->enabled());
}

TEST_F(FinishLineTest, OnlyTheCrocodileCounts) {
    FinishLine& line = PlaceFinish();
    StandInGameplay();
    // The jaw's trigger is a separate collider on a child of the crocodile, so being part of the
    // crocodile is not enough to count as a contact.
    engine::Collider* jaw = Crocodile().transform().Find("JawTrigger")->gameObject().GetComponent<engine::Collider>();
    line.OnTriggerEnter(*jaw);
    // The first contact has not been used up, so the main collider would still set off the
    // celebration.
    EXPECT_FALSE(line.isFirstTrigger);
    EXPECT_EQ(OneShots(), std::vector<std::string>{});
}

// Through the shipped line at full speed: the arch's two volumes, then the crocodile stops.
TEST_F(FinishLineTest, RunningThroughTheShippedLineCompletesAndTheCrocodileStopsAtTheArch) {
    PlaceFinish();
    Run();
    FramesFor(10.0);
    std::vector<std::string> states = StatesSince(0);
    // The trace is read from its start and holds the earlier states too, so completions are
    // counted instead of comparing the whole list.
    EXPECT_EQ(std::count(states.begin(), states.end(), "state Complete"), 1);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"finish 0.5"}));
    // The line stands at z = 60, and the crocodile must come to rest within 1 of it on either
    // side.
    EXPECT_GT(Position().z, 59.0f);
    EXPECT_LT(Position().z, 61.0f) << "stopped at the arch";
}

}  // namespace
}  // namespace tracktest
