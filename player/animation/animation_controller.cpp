/*
 * Passes commands on to three animators, any of which may be unset. Jaw commands become triggers,
 * while the legs are only enabled or disabled as a pair. Awake switches the legs off and
 * subscribes the same switch-off to both level-end events; between those moments they keep
 * whatever EnableControlls was last given. SelectCompononts fills the references that the other
 * methods use.
 */
#include "player/animation/animation_controller.h"

#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "player/animation/animation_ids.h"

namespace {
// The comma expression runs the whole registration and yields true, so it happens during static
// initialisation without a call from elsewhere.
const bool registered = (engine::RegisterType<AnimationController>("AnimationController")
                             .Base<GameBehaviour>()
                             .Field("jawController", &AnimationController::jawController)
                             .Field("frontLegsControll", &AnimationController::frontLegsControll)
                             .Field("backLegsControll", &AnimationController::backLegsControll)
                             .Method("SelectCompononts", &AnimationController::SelectCompononts),
                         true);
}  // namespace

void AnimationController::Awake() {
    EnableControlls(false);
    GameController::onLevelComplete.Subscribe(*this, [this] { EnableControlls(false); });
    GameController::onLevelFail.Subscribe(*this, [this] { EnableControlls(false); });
}

void AnimationController::ChangeJawState(JawState jawState) {
    engine::Animator* jaw = jawController.Get();
    if (!jaw) return;
    switch (jawState) {
        case JawState::Idle: jaw->SetTrigger(AnimationIDs::CloseMouth); break;
        case JawState::Open: jaw->SetTrigger(AnimationIDs::OpenMouth); break;
        case JawState::Chew: jaw->SetTrigger(AnimationIDs::Chew); break;
    }
}

void AnimationController::EnableControlls(bool enable) {
    if (frontLegsControll) frontLegsControll->SetEnabled(enable);
    if (backLegsControll) backLegsControll->SetEnabled(enable);
}

void AnimationController::SelectCompononts() {
    std::vector<engine::Animator*> found;
    gameObject().GetComponentsInChildren(found, true);
    engine::Ref<engine::Animator>* slots[] = {&jawController, &frontLegsControll, &backLegsControll};
    // All three slots are written on each call, so no old reference survives: with two animators
    // found the back legs become null, and with four the last is ignored.
    for (std::size_t i = 0; i < 3; ++i) slots[i]->Reset(i < found.size() ? found[i] : nullptr);
    if (found.size() < 3)
        engine::Log::Error("AnimationController on '" + gameObject().Path() + "': " + std::to_string(found.size()) +
                           " animators on the object and below it, 3 wanted (jaw, front legs, back legs)");
}
