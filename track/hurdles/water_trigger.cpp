/*
 * Turns the water's collider into a trigger when the level-fail event arrives. Awake makes the
 * subscription, so it has to run before the level fails.
 */
#include "track/hurdles/water_trigger.h"

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

const bool WaterTrigger::registered = (engine::RegisterType<WaterTrigger>("WaterTrigger").Base<GameBehaviour>(), true);

void WaterTrigger::Awake() {
    if (!gameObject().GetComponent<engine::Collider>())
        engine::Log::Error("WaterTrigger on '" + gameObject().Path() + "' has no collider: the water cannot let go");
    GameController::onLevelFail.Subscribe(*this, &WaterTrigger::OnLevelFail);
}

// Looks the collider up at the time of the event; without one nothing happens.
void WaterTrigger::OnLevelFail() {
    if (auto* surface = gameObject().GetComponent<engine::Collider>()) surface->SetIsTrigger(true);
}
