/*
 * Turns an emotion value into animator parameters, one switch case per emotion, and registers both
 * the enum and the component by name when the program starts.
 */
#include "track/animals/animal_emotion_controller.h"

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "player/animation/animation_ids.h"

namespace {
const bool registered =
    (engine::RegisterEnum<AnimalEmotion>({{"Idle", 0}, {"RandomIdle", 1}, {"Run", 2}, {"Walk", 3}, {"Fly", 4}}),
     engine::RegisterType<AnimalEmotionController>("AnimalEmotionController")
         .Base<GameBehaviour>()
         .Field("animator", &AnimalEmotionController::animator),
     true);
}  // namespace

void AnimalEmotionController::ChangeEmotion(AnimalEmotion emotion) {
    if (!animator) return;  // reported when the file was read
    switch (emotion) {
        case AnimalEmotion::Idle:
            // Both idle states fire the same trigger, so the bool is set first to tell the
            // animator which one is meant.
            animator->SetBool(AnimationIDs::RandomIdle, false);
            animator->SetTrigger(AnimationIDs::idle);
            break;
        case AnimalEmotion::RandomIdle:
            animator->SetBool(AnimationIDs::RandomIdle, true);
            animator->SetTrigger(AnimationIDs::idle);
            break;
        // The movement cases leave the "RandomIdle" bool as it was; only the two idle cases change
        // it.
        case AnimalEmotion::Run: animator->SetTrigger(AnimationIDs::Run); break;
        case AnimalEmotion::Walk: animator->SetTrigger(AnimationIDs::Walk); break;
        case AnimalEmotion::Fly: animator->SetTrigger(AnimationIDs::Fly); break;
    }
}

void AnimalEmotionController::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!animator) faults.push_back({"animator", "is not set; the animal cannot show its emotions"});
}
