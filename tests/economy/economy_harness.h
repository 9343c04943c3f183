#pragma once
// Scenarios of the coin wallet and the upgrade shop with the shipped
// prefabs: a fixture that owns a trace file and the engine host (assets
// root = assets/, settings in memory) with a finger for taps.
//
// Its one scene, "Economy", is written the way the game scene places the
// prefabs: a SceneLoad, a SoundManager ("Sound") whose click source plays
// the clip "click", a Canvas with Home/UpgradeShop and CoinBar, and the
// CoinsManager after the canvas, wired to the coin bar through "set".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/coins/coins_manager.h"
#include "economy/upgrades/upgrade_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "tests/platform/ui/ui_harness.h"
#include "tests/support/game_services.h"

namespace economytest {

class EconomyTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    EconomyTest();

    /// Opens "Economy" at once; fails the test on any error in its data.
    void LoadEconomyScene();
    /// Closes every open scene now (the wallet stores itself as it goes), so
    /// that settings seeded next are what the next scene reads.
    void CloseScenes();
    void Step(int frames = 1);
    /// Presses and releases on the centre of the UI object at `path`.
    void Tap(const std::string& path);
    /// Button clicks heard so far (the click source playing its clip).
    int Clicks();
    /// The fields of the trace lines of `kind` written so far ("f", "t" kept).
    std::vector<nlohmann::json> Trace(const std::string& kind);

    static engine::GameObject& At(const std::string& path);
    static engine::Text& TextAt(const std::string& path);
    static UpgradeManager& Shop();
    static CoinsManager& Wallet();

    testsupport::GameServices services;
    uitest::Finger* finger = nullptr;
    engine::EngineHost host{uitest::WithFinger(engine::HostSetup(SNAPJAW_ASSETS), finger)};
    engine::Engine& engine = host.engine();
    /// Errors met while reading the scene.
    std::vector<std::string> readErrors;
};

}  // namespace economytest
