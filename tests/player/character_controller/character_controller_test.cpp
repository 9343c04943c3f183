// The crocodile's controller in the shipped game scene: which behaviour runs
// in which phase, maximum health, power-ups, the free-play health model and
// eating.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/physics/rigidbody.h"
#include "player/behaviours/free_movement_behaviour.h"
#include "tests/player/crocodile/crocodile_harness.h"

namespace croctest {
namespace {

using KESTRAVO::CharacterController3::CharacterBehaviour;
using KESTRAVO::CharacterController3::FreeMovementBehaviour;

// Reads the controller of the shipped scene from outside: the flags of its behaviours, whether its
// body is kinematic, and the hub through which power-ups arrive. The helpers look their objects up
// again on each call, so they follow the scene when a test loads it anew, but they dereference the
// result, so OpenGame or StartLevel has to come first.
class ControllerInGame : public CrocodileSceneTest {
protected:
    GlobalEventSystem& Hub() const { return *RefrenceManager::instance->globalEventSystem; }
    CharacterBehaviour& Behaviour(int index) const { return *Controller().behaviours.at(index); }
    /// "run+control" for each behaviour: its RunBehaviour and CanControl flags.
    std::vector<std::string> Flags() const {
        // Entries keep the order of the controller's list, runner first and free-play walk second,
        // so {"run+control", "-+-"} means that the runner alone is active.
        std::vector<std::string> flags;
        for (auto& behaviour : Controller().behaviours)
            flags.push_back(std::string(behaviour->RunBehaviour() ? "run" : "-") + "+" +
                            (behaviour->CanControl() ? "control" : "-"));
        return flags;
    }
    bool Kinematic() const { return Crocodile().GetComponent<engine::Rigidbody>()->isKinematic(); }
};

TEST_F(ControllerInGame, IsFoundThroughTheRegistry) {
    OpenGame();
    // Addresses are compared, so the registry must hold this very controller and not merely one
    // like it.
    EXPECT_EQ(RefrenceManager::instance->Slot<KESTRAVO::CharacterController3::CharacterController>().Get(), &Controller());
    EXPECT_EQ(Controller().GetSkinJointMechanic(), &Body());
    EXPECT_EQ(Crocodile().GetComponent<KESTRAVO::HealthSystem::IDamageable>(), &Controller()) << "what a bullet finds";
    // Gunners aim at the first child of the crocodile's object.
    ASSERT_GT(Crocodile().transform().childCount(), 0);
    EXPECT_EQ(Crocodile().transform().GetChild(0)->gameObject().name(), "AimPoint");
}

// Walks each case through home, Gameplay, perhaps FreePlay, and then the end state, comparing both
// flags of both behaviours at every stage.
TEST_F(ControllerInGame, EachPhaseRunsItsBehaviourAndTheLevelsEndStopsThemAll) {
    struct Case {
        const char* name;
        double freePlayFor;  // seconds of free play before the end; < 0: no free play
        GameState end;
        std::vector<std::string> beforeEnd;
    };
    // The switch to free play comes some time after its state is raised: after 0.2 s (10 frames)
    // the runner is still active, after 0.6 s (30 frames) the walk has taken over. The last case
    // ends the level inside that gap.
    const std::vector<Case> cases = {
        {"runner to complete", -1, GameState::Complete, {"run+control", "-+-"}},
        {"runner to fail", -1, GameState::Fail, {"run+control", "-+-"}},
        {"free play to complete", 0.6, GameState::Complete, {"-+-", "run+control"}},
        {"complete before the switch", 0.2, GameState::Complete, {"run+control", "-+-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a newly loaded scene, because a controller stopped by the case before
        // ignores RunBehaviour.
        OpenGame();
        EXPECT_EQ(Flags(), (std::vector<std::string>{"-+-", "-+-"})) << "nothing runs on the home screen";
        // Asks for the walk too early. Gameplay then starts the runner, which shows that the
        // refused request is not kept for later.
        Controller().RunBehaviour(1);
        EXPECT_EQ(Flags(), (std::vector<std::string>{"-+-", "-+-"})) << "not controllable before Gameplay";
        GameController::changeGameState.Raise(GameState::Gameplay);
        EXPECT_EQ(Flags(), (std::vector<std::string>{"run+control", "-+-"}));
        // A negative time skips the FreePlay state altogether; zero would still raise it and run
        // no frames.
        if (c.freePlayFor >= 0) {
            GameController::changeGameState.Raise(GameState::FreePlay);
            FramesFor(c.freePlayFor);
        }
        EXPECT_EQ(Flags(), c.beforeEnd);
        GameController::changeGameState.Raise(c.end);
        FramesFor(0.6);  // a pending switch to free play fires in here and is ignored
        EXPECT_FALSE(Controller().isControllable);
        EXPECT_TRUE(Kinematic());
        EXPECT_EQ(Flags(), (std::vector<std::string>{"-+-", "-+-"}));
        Controller().RunBehaviour(0);
        EXPECT_EQ(Flags(), (std::vector<std::string>{"-+-", "-+-"})) << "ignored once stopped";
    }
}

// The sum decides, not the starting value: a sum above zero is kept, anything else becomes 10. So
// -3 + 5 gives 2, while 5 - 5 = 0 and 20 - 30 = -10 both give 10.
TEST_F(ControllerInGame, MaximumHealthNeverFallsToZeroOrBelow) {
    struct Case {
        int start;
        int change;
        int result;
    };
    const Case cases[] = {{20, -30, 10}, {20, -5, 15}, {0, 0, 10}, {-3, 5, 2}, {20, 30, 50}, {5, -5, 10}};
    OpenGame();
    for (const Case& c : cases) {
        // Setting the start directly keeps the cases independent, so one loaded scene serves them
        // all.
        Controller().Maxhealth = c.start;
        Controller().AddHealth(c.change);
        EXPECT_EQ(Controller().Maxhealth, c.result) << c.start << " + " << c.change;
    }
}

// Health by numbers: the model starts at the maximum of 80, 30 damage leaves 50, healing 10 gives
// 60, and healing 100 more would give 160 but stops at 80. The 20 damage dealt before free play is
// not carried into the model.
TEST_F(ControllerInGame, FreePlayHealthModelTakesDamageHealsAndDiesAtOnceOnDestroy) {
    StartLevel();
    Controller().Maxhealth = 80;
    Controller().Damage(20, Position());  // before free play: no health model, nothing happens
    EXPECT_EQ(Controller().healthSystem, nullptr);
    EXPECT_EQ(Controller().damageCount, 0);
    GameController::changeGameState.Raise(GameState::FreePlay);
    // No frame runs between the raise and this check, so the model has to be built while the state
    // change is handled, unlike the later switch of behaviour.
    ASSERT_NE(Controller().healthSystem, nullptr);
    Controller().Damage(30, Position());
    Hub().RaiseOnHealPowerUp(10);
    EXPECT_FLOAT_EQ(Controller().healthSystem->currentHealth(), 60.0f);
    Hub().RaiseOnHealPowerUp(100);
    EXPECT_FLOAT_EQ(Controller().healthSystem->currentHealth(), 80.0f) << "healed up to where it started";
    // The trace only grows, so an equal count after DestroyObject means that it added neither a
    // state nor a hub event.
    const std::size_t before = StatesAndHubEvents().size();
    Controller().DestroyObject();
    EXPECT_FALSE(Controller().healthSystem->isAlive());
    EXPECT_FLOAT_EQ(Controller().healthSystem->currentHealth(), 0.0f);
    EXPECT_EQ(StatesAndHubEvents().size(), before) << "no state change, no death notice";
    GameController::changeGameState.Raise(GameState::FreePlay);
    EXPECT_TRUE(Controller().healthSystem->isAlive()) << "free play again: a fresh model";
}

// A second boost replaces the first and restarts its time. Boosts come at 0 s and 2 s; the check
// at 6.9 s lies beyond the first one's five seconds but within the second's, and at 7.1 s the base
// speed is back. The speed in between is base + 5, not base + 8.
TEST_F(ControllerInGame, SpeedPowerUpBoostsTheFreePlayWalkForFiveSeconds) {
    StartLevel();
    // The cast is unchecked and relies on the scene listing the free-play walk as its second
    // behaviour.
    auto& walk = static_cast<FreeMovementBehaviour&>(Behaviour(1));
    const float base = walk.defaultSpeed;
    Hub().RaiseOnSpeedPowerUp(3);
    EXPECT_FLOAT_EQ(walk.forwardSpeed, base + 3) << "the free-play walk, whichever behaviour runs";
    FramesFor(2.0);
    Hub().RaiseOnSpeedPowerUp(5);
    EXPECT_FLOAT_EQ(walk.forwardSpeed, base + 5);
    FramesFor(4.9);
    EXPECT_FLOAT_EQ(walk.forwardSpeed, base + 5) << "the second boost restarted the five seconds";
    FramesFor(0.2);
    EXPECT_FLOAT_EQ(walk.forwardSpeed, base);
}

// Follows one item in time: free at 0.1 s, a child of the jaw bone at 0.2 s, and turned to its
// final angle by 0.6 s.
TEST_F(ControllerInGame, EatingPullsTheItemIntoTheJawAndHangsItAtTheJawBone) {
    StartLevel();
    engine::GameObject* item = engine::GameObject::Create("Prey");
    item->transform().SetPosition({1.0f, 0.5f, 4.0f});
    // The count taken here is the index of the next trace line, so the entry at that index is the
    // first thing StartEating raises.
    const std::size_t before = StatesAndHubEvents().size();
    Controller().StartEating(*item, true);
    EXPECT_EQ(StatesAndHubEvents().at(before), "onEatStat []") << "raised before the call returns";
    engine::GameObject& jaw = *Controller().jawBone;
    FramesFor(0.1);
    EXPECT_EQ(item->parent(), nullptr) << "still flying";
    FramesFor(0.1);
    // The parent is asserted first because the local position and angles below are relative to it
    // and say nothing about the jaw without it.
    ASSERT_EQ(item->parent(), &jaw);
    EXPECT_EQ(item->transform().localPosition(), engine::Vector3::zero()) << "at the jaw bone while it still turns";
    EXPECT_TRUE(Controller().eatParticle->isPlaying());
    FramesFor(0.4);
    EXPECT_EQ(item->transform().localPosition(), engine::Vector3::zero());
    const engine::Vector3 angles = item->transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 0.5f);
    EXPECT_NEAR(angles.z, 60.0f, 0.5f);
    EXPECT_EQ(Controller().animationControllerr->jawController->currentStateName(), "Chew");
    // The emitter is checked with no frame in between, so the hub's call must stop it before
    // returning.
    Hub().StopEating();
    EXPECT_FALSE(Controller().eatParticle->isEmitting());
}

}  // namespace
}  // namespace croctest
