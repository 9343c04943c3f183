/*
 * Prepares the world that the legacy controller tests run in. Construction installs the in-memory
 * store and brings a GameController through its first frame; after that, tests raise states
 * through the controller's static event and attach their controllers to the bodies and legs built
 * here.
 */
#include "tests/player/legacy/legacy_harness.h"

#include "game_flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/stored_settings.h"

namespace legacytest {

LegacyTest::LegacyTest() {
    // Done before any object is made, so whatever runs in the first frame already finds this
    // store.
    engine::StoredSettings::Use(&settings);
    GameObject::Create("GameController")->AddComponent<GameController>();
    Step();  // the controller's first frame asks for Home
}

// Clears the global pointer before the member it points to is destroyed.
LegacyTest::~LegacyTest() { engine::StoredSettings::Use(nullptr); }

void LegacyTest::RequestStates(const std::vector<GameState>& states) {
    for (GameState state : states) GameController::changeGameState.Raise(state);
}

GameObject* LegacyTest::MakeBody(const Vector3& at) {
    GameObject* object = GameObject::Create("Runner");
    object->transform().SetPosition(at);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    object->AddComponent<engine::BoxCollider>();
    return object;
}

AnimationController& LegacyTest::MakeLegs() {
    GameObject* object = GameObject::Create("Legs");
    auto* legs = object->AddComponent<AnimationController>();
    legs->frontLegsControll = GameObject::Create("Front", &object->transform())->AddComponent<engine::Animator>();
    legs->backLegsControll = GameObject::Create("Back", &object->transform())->AddComponent<engine::Animator>();
    return *legs;
}

}  // namespace legacytest
