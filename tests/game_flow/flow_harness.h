#pragma once
// Scenarios of the game's spine: a fixture that owns the engine (assets
// root = the fixtures folder), a memory settings store, a recording haptics
// backend and a trace file, with the build list
//   0 "game_flow/game.json"            listener, controller, registry + hub
//   1 "game_flow/two_registries.json"  two registries, each with a hub
//   2 a scene made in code with one empty object "Empty".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/host/engine_host.h"
#include "platform/packages/haptics.h"
#include "utilities/base/game_behaviour.h"
#include "tests/support/game_services.h"

namespace flowtest {

/// Every line the test subscribers heard, in order ("L1 onHome").
std::vector<std::string>& Heard();

/// Hears the five state events and, when the registry was there at its own
/// creation, the hub's onPlayerLevelUpdate. Labelled "L1", "L2", ... in
/// creation order. Registered as "FlowListener".
class FlowListener : public GameBehaviour {
public:
    std::string label;
    bool sawHub = false;
    void Awake() override;
};

/// Something for a test's own subscriptions to belong to.
class Anchor : public engine::Component {};

/// An object with an Anchor in the active scene.
Anchor& MakeAnchor(const std::string& name);

class FlowTest : public ::testing::Test {
protected:
    static constexpr int kGame = 0;
    static constexpr int kTwoRegistries = 1;
    static constexpr int kEmpty = 2;

    /// The fixtures' build list; another assets root brings its own.
    explicit FlowTest(const char* assetsRoot = SNAPJAW_FIXTURES);

    void Load(int buildIndex);
    /// Replaces the open scene at the end of a frame, as a reload in play does.
    void Reload(int buildIndex);
    void Step(int frames = 1);
    /// The fields of the trace lines of `kind` written so far.
    std::vector<nlohmann::json> Trace(const std::string& kind);

    testsupport::GameServices services;
    engine::RecordingHaptics& haptics = services.haptics;
    engine::EngineHost host;
    engine::Engine& engine = host.engine();
};

}  // namespace flowtest
