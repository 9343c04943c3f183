/*
 * Supplies the scene and the helpers that the wallet and shop tests share. The constructor only
 * registers the click sound and a build list of one scene; nothing is opened until a test calls
 * LoadEconomyScene, so settings can be seeded first. After that, tests step frames or tap, and
 * read the results from scene objects or from the trace. The helpers that look up objects need the
 * scene to be open.
 */
#include "tests/economy/economy_harness.h"

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/text.h"
#include "tests/support/json_scene.h"

namespace economytest {

namespace {
// A ref is an object path with, after the "#", a component type. The paths into CoinBar must match
// the names inside its prefab, so renaming an object there means changing this text as well.
const char* const kEconomyScene = R"({ "objects": [
    { "name": "SceneLoad", "components": [ { "type": "SceneLoad" } ] },
    { "name": "Sound", "components": [
        { "type": "SoundManager", "buttonClickSource": { "ref": "Sound#AudioSource" } },
        { "type": "AudioSource", "clip": { "asset": "audio/economy_test_click" } } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Home", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
          "children": [ { "name": "UpgradeShop", "prefab": "prefabs/ui/upgrade_shop.json" } ] },
        { "name": "CoinBar", "prefab": "prefabs/ui/coin_bar.json" } ] },
    { "name": "CoinsManager", "prefab": "prefabs/coins_manager.json", "set": {
        "#CoinsManager.sceneLoad": { "ref": "SceneLoad#SceneLoad" },
        "#CoinsManager.coinText": { "ref": "Canvas/CoinBar/Bar/CoinText#Text" },
        "#CoinsManager.coinTextAnim": { "ref": "Canvas/CoinBar/Bar/CoinText#TweenAnimation" },
        "#CoinsManager.Container": { "ref": "Canvas/CoinBar/FlyingCoins" },
        "#CoinsManager.target": { "ref": "Canvas/CoinBar/Bar/CoinIcon" },
        "#CoinsManager.StartPos": { "ref": "Canvas/CoinBar/ShowerStart" } } } ] })";
}  // namespace

EconomyTest::EconomyTest() {
    // 2205 samples on one channel at 22050 Hz last 0.1 s. The scene finds the clip by its asset
    // path, whereas Clicks() matches its name, "click".
    engine.assets().Add("audio/economy_test_click",
                        std::make_unique<engine::AudioClip>("click", 1, 22050, std::vector<float>(2205, 0.25f)));
    engine.scenes().SetBuildList({testsupport::JsonScene("Economy", [] { return std::string(kEconomyScene); }, readErrors)});
}

void EconomyTest::LoadEconomyScene() {
    readErrors.clear();
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    ASSERT_EQ(readErrors, std::vector<std::string>{});
    // Sound effects on, as the settings switch leaves them for a player who never turned them off.
    At("Sound").GetComponent<engine::AudioSource>()->SetEnabled(true);
}

void EconomyTest::CloseScenes() {
    while (!engine.openScenes().empty()) engine.CloseScene(*engine.openScenes().front());
}

// Adds 1 for each play line of the click clip. The total covers the whole trace, so tests take a
// reading beforehand and compare the difference.
int EconomyTest::Clicks() {
    int clicks = 0;
    for (auto& line : Trace("sound")) clicks += line["op"] == "play" && line["clip"] == "click";
    return clicks;
}

void EconomyTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

void EconomyTest::Tap(const std::string& path) {
    engine::Vector2 centre;
    std::string error;
    ASSERT_TRUE(host.ui().FindTapTarget(path, centre, error)) << error;
    finger->Down(centre);
    // The frame between down and up lets the UI see a press before its release.
    Step();
    finger->Up(centre);
    Step();
}

std::vector<nlohmann::json> EconomyTest::Trace(const std::string& kind) {
    return services.Trace(kind, true);
}

engine::GameObject& EconomyTest::At(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

engine::Text& EconomyTest::TextAt(const std::string& path) { return *At(path).GetComponent<engine::Text>(); }

UpgradeManager& EconomyTest::Shop() { return *At("Canvas/Home/UpgradeShop").GetComponent<UpgradeManager>(); }

// Goes through the shared instance and not a path, so after a reload it gives the current wallet.
CoinsManager& EconomyTest::Wallet() { return *CoinsManager::instance; }

}  // namespace economytest
