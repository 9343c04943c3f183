/*
 * Grows and shrinks a body made of parts, with the head first in skinParts, the tail last and the
 * segments between them. Each part's bones hang from the tail bone of the part before, so joining
 * or removing a segment ahead of the tail means attaching the tail again and rescanning the
 * springs from the changed joint. Level announcements drive the joins, and a routine then plays
 * the bounce along the segments and the head pulse. UpdateLevelCounter changes only the level and
 * the particles, not the parts.
 */
#include "player/segments/skin_joint_mechanic.h"

#include <iterator>
#include <string>

#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween.h"
#include "player/animation/animation_ids.h"
#include "player/health/scene_hub.h"
#include "presentation/sound/sound_manager.h"

namespace SkinJointSystem {

namespace {
// StartRoutine looks the bounce up by its text name, so the name registered here and the one in
// JoinSkinPart must stay the same.
const bool registered = (engine::RegisterType<SkinJointMechanic>("SkinJointMechanic")
                             .Base<GameBehaviour>()
                             .Field("crocodileVisual", &SkinJointMechanic::crocodileVisual)
                             .Field("springBones", &SkinJointMechanic::springBones)
                             .Field("pickCounter", &SkinJointMechanic::pickCounter)
                             .Field("midPartTemplate", &SkinJointMechanic::midPartTemplate)
                             .Field("skinParts", &SkinJointMechanic::skinParts)
                             .Field("joinParticles", &SkinJointMechanic::joinParticles)
                             .Field("removeParticles", &SkinJointMechanic::removeParticles)
                             .Field("animateParts", &SkinJointMechanic::animateParts)
                             .Field("midAnimators", &SkinJointMechanic::midAnimators)
                             .Field("animateChain", &SkinJointMechanic::animateChain)
                             .Field("head", &SkinJointMechanic::head)
                             .Field("tweenVector", &SkinJointMechanic::tweenVector)
                             .Field("relative", &SkinJointMechanic::relative)
                             .Method("AddPart", &SkinJointMechanic::AddPart)
                             .Method("AddPartWithNoSounds", &SkinJointMechanic::AddPartWithNoSounds)
                             .Method("RemoveSkinPart", &SkinJointMechanic::RemoveSkinPart)
                             .Method("LoadPickCounter", &SkinJointMechanic::LoadPickCounter)
                             .Routine("StartBounceing", &SkinJointMechanic::StartBounceing),
                         true);

constexpr float kJoinVolume = 0.5f;
constexpr float kBounceGap = 0.01f;  // seconds between two segments' bounces
constexpr float kPulseDuration = 0.1f;
}  // namespace

void SkinJointMechanic::Awake() {
    GameController::onGameplay.Subscribe(*this, [this] {
        if (springBones) springBones->SetEnabled(true);
    });
    UpgradeManager::onMultiLevelUpdate.Subscribe(*this, &SkinJointMechanic::OnMultiLevelUpdate);
    UpgradeManager::onSingleLevelUpdate.Subscribe(*this, &SkinJointMechanic::OnSingleLevelUpdate);
    engine::Random::InitState(1);
    LinkPlacedParts();
}

// Chains the parts already listed in skinParts, front to back, just as joined ones are. The first
// part has nothing to hang from and only goes under crocodileVisual; a pair with an unset entry is
// passed over.
void SkinJointMechanic::LinkPlacedParts() {
    if (!crocodileVisual) return;
    if (!skinParts.empty() && skinParts.front()) skinParts.front()->transform().SetParent(&crocodileVisual->transform());
    for (std::size_t i = 1; i < skinParts.size(); ++i)
        if (skinParts[i] && skinParts[i - 1]) AttachPart(*skinParts[i], *skinParts[i - 1]);
}

void SkinJointMechanic::OnSingleLevelUpdate(int) {
    AddPart();
    RestartSprings();
}

// Counting starts at 2 because the head and the tail already stand for two parts: level 5 runs i =
// 2, 3, 4 and ends with five parts, while levels up to 2 add none. It calls JoinSkinPart directly,
// so loading a level plays no join sounds, and the springs restart once after the last join.
void SkinJointMechanic::OnMultiLevelUpdate(int totalLevel) {
    for (int i = 2; i < totalLevel; ++i) JoinSkinPart();
    RestartSprings();
}

void SkinJointMechanic::AddPart() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->partJoinClip, kJoinVolume);
    JoinSkinPart();
}

void SkinJointMechanic::AddPartWithNoSounds() { JoinSkinPart(); }

// Checks what JoinSkinPart dereferences without asking again. With only head and tail present, the
// entry before the tail is the head itself.
bool SkinJointMechanic::CanJoin() const {
    if (!midPartTemplate) {
        Report("no segment template (midPartTemplate); no segment added");
        return false;
    }
    if (!crocodileVisual) {
        Report("no crocodileVisual to hang segments under; no segment added");
        return false;
    }
    if (TotalPartsCount() < 2 || !skinParts.front() || !skinParts.back() || !skinParts[skinParts.size() - 2]) {
        Report("skinParts must hold the head and the tail, every entry set; no segment added");
        return false;
    }
    return true;
}

void SkinJointMechanic::JoinSkinPart() {
    if (!CanJoin()) return;
    if (GlobalEventSystem* hub = SceneHub()) hub->OnPartAdded();
    engine::GameObject* copy = engine::Instantiate(*midPartTemplate, &crocodileVisual->transform());
    SkinSinglePart* part = copy ? copy->GetComponentInChildren<SkinSinglePart>(true) : nullptr;
    if (!part) {
        Report("the segment template '" + midPartTemplate->name() + "' holds no SkinSinglePart; no segment added");
        engine::Object::Destroy(copy);
        return;
    }
    // Has to come before AttachPart, which moves the bones out of the copy: an animator sitting on
    // a bone could no longer be found under it.
    if (animateParts) AddMidAnimator(*copy);
    // Goes in just ahead of the tail: head, A, tail becomes head, A, new, tail. With count 4, the
    // new part then hangs from A (index 1) and the tail (index 3) from the new part (index 2).
    skinParts.insert(skinParts.end() - 1, part);
    const std::size_t count = skinParts.size();
    AttachPart(*part, *skinParts[count - 3]);
    AttachPart(*skinParts[count - 1], *skinParts[count - 2]);
    // The mesh and the bones from the head bone on have left the copy's root.
    if (copy != &part->gameObject()) engine::Object::Destroy(copy);
    // Everything below this joint has changed, both the new segment's bones and the tail's, so the
    // rescan starts at the part ahead of the new one.
    RescanSpringsBelow(skinParts[count - 3]->TailBone());
    if (animateParts || animateChain) StartRoutine("StartBounceing");
}

// Hangs one part's bones from the tail bone of another, while the part's own object goes under
// crocodileVisual. Callers must have checked crocodileVisual, which is dereferenced here. Without
// a tail bone to hang from, the part is left as it was.
void SkinJointMechanic::AttachPart(SkinSinglePart& partToAttach, const SkinSinglePart& partAttachAfter) {
    engine::GameObject* joint = partAttachAfter.TailBone();
    if (!joint) {
        Report("part '" + partAttachAfter.gameObject().Path() + "' has no tail bone to hang the next part from");
        return;
    }
    partToAttach.SwipeBonesAndAssign(joint);
    if (engine::GameObject* headBone = partToAttach.NewHeadBone()) {
        engine::Transform& bone = headBone->transform();
        bone.SetParent(&joint->transform(), false);
        // A zero offset and no rotation put the head bone exactly on the joint, whatever pose it
        // had under its former parent.
        bone.SetLocalPosition(engine::Vector3::zero());
        bone.SetLocalRotation(engine::Quaternion::identity());
    }
    partToAttach.transform().SetParent(&crocodileVisual->transform());
}

// Takes out the segment just ahead of the tail: from head, A, B, tail it removes B. With two parts
// or fewer it does nothing, so the head and tail stay.
void SkinJointMechanic::RemoveSkinPart() {
    if (TotalPartsCount() <= 2) return;
    if (GlobalEventSystem* hub = SceneHub()) hub->OnPartRemoved();
    SkinSinglePart* part = skinParts[skinParts.size() - 2].Get();
    // The entry goes even when its segment no longer exists; only the clean-up below needs the
    // object.
    skinParts.erase(skinParts.end() - 2);
    if (part) {
        engine::Transform& own = part->transform();
        if (part->skinMesh && &part->skinMesh->gameObject() != &part->gameObject())
            part->skinMesh->transform().SetParent(&own);
        // AttachPart had hung this bone under the previous part's joint. Bringing it back under
        // the segment lets it be destroyed along with the segment's object.
        if (engine::GameObject* headBone = part->NewHeadBone()) headBone->transform().SetParent(&own);
        own.SetParent(nullptr);
        // Its animator goes with it (the entry would only be skipped from now on).
        DeleteMidAnimator(part->TailBone());
        engine::Object::Destroy(part);
        engine::Object::Destroy(&part->gameObject());
    }
    // The tail still hangs under the removed segment, which lives to the end of the frame.
    const std::size_t count = skinParts.size();
    if (!skinParts[count - 1] || !skinParts[count - 2] || !crocodileVisual) {
        Report("skinParts lost its head or tail, or crocodileVisual is unset; the tail was not re-attached");
        return;
    }
    // Moves the tail's bones over to the new neighbour; left under the removed segment, they would
    // be destroyed with it.
    AttachPart(*skinParts[count - 1], *skinParts[count - 2]);
    if (springBones) springBones->RemoveBonesAfterTransformBone(skinParts[count - 2]->TailBone());
    RescanSpringsBelow(skinParts[count - 2]->TailBone());
}

void SkinJointMechanic::AddMidAnimator(const engine::GameObject& copy) {
    if (engine::Animator* animator = copy.GetComponentInChildren<engine::Animator>(true))
        midAnimators.push_back(animator);
}

// Looks for the animator on the given bone itself, not below it; a missing bone or animator leaves
// the list alone.
void SkinJointMechanic::DeleteMidAnimator(const engine::GameObject* bone) {
    engine::Animator* animator = bone ? bone->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    // The segment before the tail joined last: its animator is at the end.
    for (auto it = midAnimators.rbegin(); it != midAnimators.rend(); ++it)
        if (it->Get() == animator) {
            // A reverse iterator's base lies one past its element, hence the extra step: in a, b,
            // c the first one names c while its base is the end, and the next one's base is c.
            // Returning at once avoids using iterators the erase has invalidated.
            midAnimators.erase(std::next(it).base());
            return;
        }
}

// The sign picks the direction, and RemovePoint gets the amount as a positive number: -3 removes
// 3. Zero takes the removal branch, where it plays the particles and subtracts nothing.
void SkinJointMechanic::UpdateLevelCounter(std::int32_t count) {
    if (count > 0) {
        if (joinParticles) joinParticles->Play();
        if (pickCounter) pickCounter->AddPoint(count);
    } else {
        if (removeParticles) removeParticles->Play();
        if (pickCounter) pickCounter->RemovePoint(-count);
    }
}

// Replaces whatever pickCounter was set to, so it ends up unset when this object has no
// PickCounter.
void SkinJointMechanic::LoadPickCounter() {
    pickCounter = GetComponent<PickCounter>();
    if (!pickCounter) engine::Log::Error("No Componenet Found Named PickCounter !!!!");
}

void SkinJointMechanic::RescanSpringsBelow(const engine::GameObject* joint) {
    if (springBones) springBones->RescanBoneChainsBelow(joint);
}

void SkinJointMechanic::RestartSprings() {
    if (springBones) springBones->RestartFromCurrentPose();
}

// Sends the bounce from the earliest joined segment to the latest, one gap apart: with ten
// animators the last is triggered about 0.09 s after the first. The head pulse waits until that
// run is over.
engine::Routine SkinJointMechanic::StartBounceing() {
    if (animateParts) {
        // The list may change while this waits: read its size every turn.
        for (std::size_t i = 0; i < midAnimators.size(); ++i) {
            engine::Animator* animator = midAnimators[i].Get();
            // An entry whose animator is gone is skipped without a wait, so it leaves no pause in
            // the run.
            if (!animator) continue;
            animator->SetTrigger(AnimationIDs::partBounce);
            co_await engine::WaitSeconds{kBounceGap};
        }
    }
    if (animateChain && head) {
        // A pulse still running would leave its start value (a scale in
        // mid-pulse) to the next one, and the head would grow with every
        // quick join: finish it first.
        headPulse.Kill(true);
        // Two yoyo loops of 0.1 s take the scale out and back in 0.2 s, so the head ends at the
        // size it started from.
        headPulse = engine::Tween::Scale(head->transform(), tweenVector, kPulseDuration)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::OutBounce)
                        .SetRelative(relative);
    }
}

void SkinJointMechanic::Report(const std::string& text) const {
    engine::Log::Error("SkinJointMechanic on '" + gameObject().Path() + "': " + text);
}

}  // namespace SkinJointSystem
