/*
 * Builds a small scene around the event hub and turns what is announced in it into lines of text.
 * The fixture's constructor places the hub, the manager that refers to it, the game controller and
 * a recorder; the recorder subscribes to state changes and hub events and appends a line for each
 * to the list Heard() returns. A test then requests states or steps frames and compares that list.
 */
#include "tests/player/health/croc_harness.h"

#include <cstdio>

#include "game_flow/game_controller.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/game_object.h"
#include "platform/store/stored_settings.h"

namespace croctest {

namespace {

// %g drops trailing zeros and keeps six digits, so 1.0f reads 1 and -0.2f reads -0.2 without its
// float error.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

/// Hears the state events and the hub events the crocodile raises.
class CrocRecorder : public engine::Component {
public:
    void Listen(GlobalEventSystem& hub) {
        // The returned handler holds its own copy of the text, since it is called after this
        // parameter is gone.
        auto line = [](std::string text) { return [text] { Heard().push_back(text); }; };
        GameController::onHome.Subscribe(*this, line("state Home"));
        GameController::onGameplay.Subscribe(*this, line("state Gameplay"));
        GameController::onFreePlay.Subscribe(*this, line("state FreePlay"));
        GameController::onLevelComplete.Subscribe(*this, line("state Complete"));
        GameController::onLevelFail.Subscribe(*this, line("state Fail"));
        hub.onPlayerDeath.Subscribe(*this, line("onPlayerDeath"));
        hub.onPartAdded.Subscribe(*this, line("onPartAdded"));
        hub.onPartRemoved.Subscribe(*this, line("onPartRemoved"));
        hub.onPlayerLevelUpdate.Subscribe(
            *this, [](int level) { Heard().push_back("onPlayerLevelUpdate " + std::to_string(level)); });
        hub.onHealthUpdate.Subscribe(*this,
                                     [](float ratio) { Heard().push_back("onHealthUpdate " + Number(ratio)); });
        hub.onTakeDamage.Subscribe(*this,
                                   [](int damage) { Heard().push_back("onTakeDamage " + std::to_string(damage)); });
    }
};

}  // namespace

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

CrocTest::CrocTest() {
    // The list is a static that outlives each fixture, so lines of an earlier test are dropped
    // first.
    Heard().clear();
    engine::GameObject* registry = engine::GameObject::Create("Registry");
    hub = registry->AddComponent<GlobalEventSystem>();
    registry->AddComponent<RefrenceManager>()->globalEventSystem = hub;
    registry->AddComponent<GameController>();
    registry->AddComponent<CrocRecorder>()->Listen(*hub);
}

void CrocTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 30.0);
}

void CrocTest::RequestState(GameState state) { GameController::changeGameState.Raise(state); }

}  // namespace croctest
