/*
 * Ends the run in two steps, each set off by a separate contact of the crocodile: first the
 * celebration, then the change of game state. Two flags remember how far the line has got, and the
 * colliders are switched to match. Both steps can leave a timer behind that acts after the contact
 * is over.
 */
#include "track/finish/finish_line.h"

#include "game_flow/game_controller.h"
#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/core/game_object.h"
#include "player/segments/skin_joint_mechanic.h"
#include "presentation/sound/sound_manager.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace {
constexpr float kFinishClipVolume = 0.5f;
constexpr float kParticlesShownSeconds = 10.0f;
}  // namespace

const bool FinishLine::registered =
    (engine::RegisterEnum<FinishLine::FinishType>({{"Final", 0}, {"FreePlay", 1}, {"None", 2}}),
     engine::RegisterType<FinishLine>("FinishLine")
         .Field("Maincollider", &FinishLine::Maincollider)
         .Field("SecondaryCollider", &FinishLine::SecondaryCollider)
         .Field("finishState", &FinishLine::finishState)
         .Field("timeToShowPanel", &FinishLine::timeToShowPanel)
         .Field("Particles", &FinishLine::Particles)
         .State("isFirstTrigger", &FinishLine::isFirstTrigger)
         .State("isSwitched", &FinishLine::isSwitched),
     true);

// A missing collider is only reported here; the contact code tests each one before using it.
void FinishLine::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!Maincollider) faults.push_back({"Maincollider", "is not set; the level cannot end at this line"});
    if (!SecondaryCollider) faults.push_back({"SecondaryCollider", "is not set; the first contact has no volume"});
}

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<SkinJointSystem::SkinJointMechanic>()) return;
    if (!isFirstTrigger) {
        isFirstTrigger = true;
        if (SecondaryCollider) SecondaryCollider->SetEnabled(false);
        Celebrate();
        // One contact does one step, so the state change needs another entry even if the crocodile
        // is already inside.
        return;
    }
    // A contact refused because the game is not playing leaves isSwitched false, so the step is
    // not used up.
    if (isSwitched || !GameController::IsPlaying()) return;
    // Set before the state is raised, so a contact that arrives while listeners run cannot raise
    // it twice.
    isSwitched = true;
    if (Maincollider) Maincollider->SetEnabled(false);
    if (SecondaryCollider) SecondaryCollider->SetEnabled(true);
    SwitchState();
}

void FinishLine::Celebrate() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->finishLine, kFinishClipVolume);
    for (auto& effect : Particles)
        if (effect) effect->Play();
    // The timer holds a Ref instead of a bare pointer: if the line is gone after the 10 s, nothing
    // is left to hide. Empty slots in the list are skipped both times.
    Quorvel::Timers::FunctionTimer::Create(
        [self = engine::Ref<FinishLine>(this)] {
            if (FinishLine* line = self.Get())
                for (auto& effect : line->Particles)
                    if (effect) effect->gameObject().SetActive(false);
        },
        kParticlesShownSeconds);
}

void FinishLine::SwitchState() {
    switch (finishState) {
        case FinishType::Final: GameController::changeGameState.Raise(GameState::Complete); break;
        case FinishType::FreePlay:
            GameController::changeGameState.Raise(GameState::FreePlay);
            // This callback captures nothing from the line, so it does not depend on the line
            // still existing. With the default delay it checks the state 5 s after the change.
            Quorvel::Timers::FunctionTimer::Create(
                [] {
                    // Free play may have ended the level already; it completes once.
                    if (GameController::CurrentState() == GameState::FreePlay)
                        GameController::changeGameState.Raise(GameState::Complete);
                },
                timeToShowPanel);
            break;
        // No timer here: this line leaves the level in free play.
        case FinishType::None: GameController::changeGameState.Raise(GameState::FreePlay); break;
    }
}
