#pragma once
// Scenes for the legacy controllers: the movement fixture (a 1080 x 1920
// screen fed by a finger, the UI, a physics world, frames of one physics
// step, 0.02 s) plus the game controller for the states and stored settings
// in memory. Bodies float (no gravity) so only the controllers move them.
#include <string>
#include <vector>

#include "game_flow/game_state.h"
#include "platform/physics/box_collider.h"
#include "platform/store/memory_settings.h"
#include "player/animation/animation_controller.h"
#include "player/legacy/base_controller.h"
#include "player/legacy/data_base_values.h"
#include "tests/player/behaviours/movement_harness.h"

namespace legacytest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class LegacyTest : public movetest::MovementTest {
protected:
    LegacyTest();
    ~LegacyTest() override;

    void RequestStates(const std::vector<GameState>& states);

    /// A floating dynamic body at `at` with a unit box collider and the
    /// controller `C` using the shipped settings asset `values`.
    template <class C>
    C& MakeController(const Vector3& at, const std::string& values = "data/legacy/controller_values.json") {
        GameObject* object = MakeBody(at);
        C* controller = object->AddComponent<C>();
        controller->dataBaseValues = &Behaviour<GameDevUtils::DataBaseValues>(values);
        return *controller;
    }

    /// An AnimationController with two leg animators, on an object of its own.
    AnimationController& MakeLegs();

    engine::MemorySettings settings;

private:
    GameObject* MakeBody(const Vector3& at);
};

}  // namespace legacytest
