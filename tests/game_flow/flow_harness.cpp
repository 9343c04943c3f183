/*
 * Builds the fixture that the scenario tests run on. Subscribers append lines to one shared list,
 * and the FlowTest constructor empties it and resets the counter behind the labels, so a test's
 * first listener is "L1" again. Load swaps scenes at once, while Reload asks for the swap and then
 * runs the frame that carries it out. Step advances the engine by a fixed thirtieth of a second
 * per frame.
 */
#include "tests/game_flow/flow_harness.h"

#include <memory>

#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"

namespace flowtest {

namespace {
int listenersMade = 0;

// The comma expression makes the registration a constant's initialiser, so it runs without a call
// from a test.
const bool registered = (engine::RegisterType<FlowListener>("FlowListener").Base<GameBehaviour>(), true);
}  // namespace

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Subscriptions are tied to this component. The hub is subscribed only if the registry instance is
// already set when this runs, and sawHub records that for the tests.
void FlowListener::Awake() {
    label = "L" + std::to_string(++listenersMade);
    auto hear = [this](const char* event) { return [this, event] { Heard().push_back(label + " " + event); }; };
    GameController::onHome.Subscribe(*this, hear("onHome"));
    GameController::onGameplay.Subscribe(*this, hear("onGameplay"));
    GameController::onFreePlay.Subscribe(*this, hear("onFreePlay"));
    GameController::onLevelComplete.Subscribe(*this, hear("onLevelComplete"));
    GameController::onLevelFail.Subscribe(*this, hear("onLevelFail"));
    RefrenceManager* registry = RefrenceManager::instance.Get();
    if (registry && registry->globalEventSystem) {
        sawHub = true;
        registry->globalEventSystem->onPlayerLevelUpdate.Subscribe(
            *this, [this](int level) { Heard().push_back(label + " onPlayerLevelUpdate " + std::to_string(level)); });
    }
}

Anchor& MakeAnchor(const std::string& name) { return *engine::GameObject::Create(name)->AddComponent<Anchor>(); }

FlowTest::FlowTest(const char* assetsRoot) : host(engine::HostSetup(assetsRoot)) {
    listenersMade = 0;
    Heard().clear();
    // Compared as text, because equal string literals need not share an address.
    if (std::string(assetsRoot) != SNAPJAW_FIXTURES) return;
    engine.scenes().SetBuildList({
        {"Game", "game_flow/game.json", nullptr},
        {"TwoRegistries", "game_flow/two_registries.json", nullptr},
        {"Empty", "",
         [] {
             std::vector<std::unique_ptr<engine::GameObject>> roots;
             roots.push_back(std::make_unique<engine::GameObject>("Empty"));
             return roots;
         }},
    });
}

void FlowTest::Load(int buildIndex) { ASSERT_TRUE(engine.scenes().LoadNow(buildIndex)); }

void FlowTest::Reload(int buildIndex) {
    // The request alone does not swap the scenes; the frame below does.
    ASSERT_TRUE(engine.scenes().RequestLoad(buildIndex));
    Step();
}

void FlowTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 30.0);
}

std::vector<nlohmann::json> FlowTest::Trace(const std::string& kind) {
    return services.Trace(kind);
}

}  // namespace flowtest
