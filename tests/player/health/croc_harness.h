#pragma once
// A game scene as the crocodile's parts see it: the engine host of a
// headless run (assets root = the game's assets, settings in memory), and a
// registry object with the event hub and the game controller.
// A recorder writes what the crocodile's parts announce into Heard(), in
// order: "state Complete", "onPlayerDeath", "onHealthUpdate 0.5", ...
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/game_state.h"
#include "game_flow/global_event_system.h"
#include "platform/core/engine.h"
#include "platform/host/engine_host.h"
#include "platform/packages/haptics.h"
#include "tests/support/game_services.h"

namespace croctest {

std::vector<std::string>& Heard();

class CrocTest : public ::testing::Test {
protected:
    CrocTest();

    void Step(int frames = 1);
    /// Asks the game controller for a state, as any component does.
    void RequestState(GameState state);

    testsupport::GameServices services;
    engine::EngineHost host{engine::HostSetup(SNAPJAW_ASSETS)};
    engine::Engine& engine = host.engine();
    GlobalEventSystem* hub = nullptr;
};

}  // namespace croctest
