/*
 * Opens and closes the jaw as things enter and leave its trigger, and tells them about it through
 * two small interfaces, so it needs no knowledge of the species. The level it passes on is the one
 * from the latest level notice.
 */
#include "track/animals/object_trigger.h"

#include "platform/core/data_context.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "player/health/scene_hub.h"
#include "track/animals/i_eatable.h"
#include "track/animals/i_effectable.h"

namespace {
const bool registered = (engine::RegisterType<ObjectTrigger>("ObjectTrigger")
                             .Base<GameBehaviour>()
                             .Field("animationController", &ObjectTrigger::animationController)
                             .State("playerLevel", &ObjectTrigger::playerLevel),
                         true);
}  // namespace

// Without a hub, `playerLevel` keeps its starting value and the jaw returns to idle only through
// OnTriggerExit.
void ObjectTrigger::Awake() {
    GlobalEventSystem* hub = SceneHub();
    if (!hub) return;
    hub->onPlayerLevelUpdate.Subscribe(*this, [this](int level) { playerLevel = level; });
    hub->onEatEnd.Subscribe(*this, [this] { SetJaw(JawState::Idle); });
}

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
    IEatable* eatable = other.gameObject().GetComponent<IEatable>();
    if (!eatable) return;
    // Called for what it shows on the animal; the answer is not used, so the jaw opens for a too
    // strong animal as well.
    eatable->CanEat(playerLevel);
    SetJaw(JawState::Open);
}

void ObjectTrigger::OnTriggerExit(engine::Collider& other) {
    IEffectable* effectable = other.gameObject().GetComponent<IEffectable>();
    if (!effectable) return;
    // Undoes what CanEat showed: for an animal, the outline goes off and it returns to idle.
    effectable->NullEffect();
    SetJaw(JawState::Idle);
}

void ObjectTrigger::SetJaw(JawState state) {
    if (animationController) animationController->ChangeJawState(state);
}

void ObjectTrigger::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!animationController) faults.push_back({"animationController", "is not set; the jaw cannot open"});
}
