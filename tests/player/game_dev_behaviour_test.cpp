// The behaviour host: its three events follow the engine's first frame,
// frames and physics steps, and its part look-ups refill after a miss or a
// destroyed part.
#include "player/game_dev_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "player/animation/animation_controller.h"

namespace {

using engine::GameObject;
using GameDevUtils::GameDevBehaviour;

class GameDevBehaviourTest : public ::testing::Test {
protected:
    GameDevBehaviourTest() { running.EnsureActiveScene(); }

    engine::Engine running{engine::EngineConfig{SNAPJAW_FIXTURES}};
};

TEST_F(GameDevBehaviourTest, EventsFollowFirstFrameStepsAndFrames) {
    GameDevBehaviour* host = GameObject::Create("Host")->AddComponent<GameDevBehaviour>();
    std::vector<std::string> heard;
    host->OnInit.Subscribe([&heard] { heard.push_back("init"); });
    host->OnPhysicsUpdate.Subscribe([&heard] { heard.push_back("step"); });
    host->OnUpdate.Subscribe([&heard] { heard.push_back("frame"); });
    host->OnUpdate.Subscribe([&heard] { heard.push_back("frame, second subscriber"); });

    running.Frame(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"init", "step", "frame", "frame, second subscriber"}));

    heard.clear();
    host->OnInit.Subscribe([&heard] { heard.push_back("late init"); });  // after the first frame: never called
    running.Frame(0.04);  // two physics steps
    running.Frame(0.01);  // none yet
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "step", "frame", "frame, second subscriber", "frame",
                                               "frame, second subscriber"}));
}

TEST_F(GameDevBehaviourTest, PartsAreLookedUpUntilFoundAndAgainOnceDestroyed) {
    GameObject* croc = GameObject::Create("Croc");
    GameObject* jaw = GameObject::Create("Jaw", &croc->transform());
    GameDevBehaviour* host = croc->AddComponent<GameDevBehaviour>();

    EXPECT_EQ(host->Rigidbody(), nullptr);
    EXPECT_EQ(host->Rigidbody(), nullptr);  // looks again, finds none again
    EXPECT_EQ(host->Collider(), nullptr);
    EXPECT_EQ(host->Animator(), nullptr);
    EXPECT_EQ(host->AnimationController(), nullptr);

    auto* body = croc->AddComponent<engine::Rigidbody>();
    auto* box = croc->AddComponent<engine::BoxCollider>();
    auto* jawAnimator = jaw->AddComponent<engine::Animator>();
    auto* animation = croc->AddComponent<AnimationController>();
    EXPECT_EQ(host->Rigidbody(), body);
    EXPECT_EQ(host->Collider(), box);
    EXPECT_EQ(host->Animator(), jawAnimator);  // below the object when it has none itself
    EXPECT_EQ(host->AnimationController(), animation);

    engine::Object::Destroy(body);
    running.Frame(0.02);
    EXPECT_EQ(host->Rigidbody(), nullptr);
    auto* replacement = croc->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(host->Rigidbody(), replacement);

    // A found part stays the answer while it lives, even when a closer one appears.
    croc->AddComponent<engine::Animator>();
    EXPECT_EQ(host->Animator(), jawAnimator);
    engine::Object::Destroy(jawAnimator);
    running.Frame(0.02);
    EXPECT_EQ(host->Animator(), croc->GetComponent<engine::Animator>());  // the own object first
}

}  // namespace
