#pragma once
// The crocodile's body: a chain of skinned parts from the head (first entry
// of `skinParts`) to the tail (last). A new segment is a copy of
// `midPartTemplate` inserted just before the tail; removing takes the
// segment before the tail. Both work by re-parenting bones, so the bones
// form one hierarchy from the head through every segment to the tail while
// every mesh hangs directly under `crocodileVisual`; the spring-bone chain
// rescans what hangs below the joint that changed, keeping the tail's motion,
// so a join or a removal costs the same at any length.
//
// The level (PickCounter) is a separate number: callers change it through
// UpdateLevelCounter, usually together with a segment change.
//
// The segment template: a root holding a mesh object with a SkinSinglePart
// (meshBones: joint, head bone, ..., tail bone) and the bone chain from the
// head bone on, optionally with an animator that has the "Bounce" trigger.
// The root and whatever else it holds is destroyed once the part is moved
// out; destruction waits for the end of the frame, which removal relies on
// (the tail hangs under the removed segment until it is moved).
//
// On creation: hangs the placed parts behind each other as a join would,
// seeds the shared random generator with 1 (each level replays
// the same draws), switches the spring-bone chain on at Gameplay, and hears
// the upgrade shop: the stored level at load adds level - 2 segments
// silently (from level 3 on), a level bought adds one with its sound; both
// restart the spring simulation from the current pose.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/vector3.h"
#include "platform/packages/spring_bones.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "player/segments/pick_counter.h"
#include "player/segments/skin_single_part.h"
#include "utilities/base/game_behaviour.h"

namespace SkinJointSystem {

class SkinJointMechanic : public GameBehaviour {
public:
    /// Parent of every segment mesh; template copies are made under it.
    engine::Ref<engine::GameObject> crocodileVisual;
    engine::Ref<engine::SpringBoneChain> springBones;
    /// May be unset: level changes then go nowhere.
    engine::Ref<PickCounter> pickCounter;
    engine::Ref<engine::GameObject> midPartTemplate;
    /// Head first, tail last; at least these two.
    std::vector<engine::Ref<SkinSinglePart>> skinParts;
    /// Optional: plays when the level rises.
    engine::Ref<engine::ParticleSystem> joinParticles;
    /// Optional: plays when the level falls.
    engine::Ref<engine::ParticleSystem> removeParticles;
    /// Bounce the inserted segments' animators when one joins.
    bool animateParts = false;
    std::vector<engine::Ref<engine::Animator>> midAnimators;
    /// Pulse the scale of `head` when a segment joins.
    bool animateChain = false;
    engine::Ref<engine::GameObject> head;
    /// Target of the pulse, or its amount when `relative`.
    engine::Vector3 tweenVector = engine::Vector3::one();
    bool relative = false;

    /// The join sound, then JoinSkinPart.
    void AddPart();
    void AddPartWithNoSounds();
    /// Inserts one segment before the tail.
    void JoinSkinPart();
    /// Removes the segment before the tail; nothing with 2 parts or fewer.
    void RemoveSkinPart();
    /// count > 0 raises the level with joinParticles, otherwise lowers it by
    /// -count with removeParticles.
    void UpdateLevelCounter(std::int32_t count);
    engine::GameObject* GetMidPart() const { return midPartTemplate.Get(); }
    /// Authoring: takes the PickCounter of this object.
    void LoadPickCounter();

    /// Bounces the mid segments one after another, then pulses the head's
    /// scale; started by name on every join that animates.
    engine::Routine StartBounceing();

    void Awake() override;

private:
    /// Hangs every placed part behind the one before it, so the head and
    /// tail templates may be placed anywhere (a no-op for a chain already
    /// joined).
    void LinkPlacedParts();
    int TotalPartsCount() const { return static_cast<int>(skinParts.size()); }
    /// Hangs `partToAttach` behind `partAttachAfter`: joint bone and root
    /// bone := the other's tail bone, head bone under it at its origin, mesh
    /// object under crocodileVisual.
    void AttachPart(SkinSinglePart& partToAttach, const SkinSinglePart& partAttachAfter);
    void AddMidAnimator(const engine::GameObject& copy);
    void DeleteMidAnimator(const engine::GameObject* bone);
    /// Checks what a join needs; false (reported) when something is missing.
    bool CanJoin() const;
    void RescanSpringsBelow(const engine::GameObject* joint);
    void RestartSprings();
    void OnSingleLevelUpdate(int level);
    void OnMultiLevelUpdate(int totalLevel);
    void Report(const std::string& text) const;

    engine::Tween headPulse;  // the running scale pulse of `head`
};

}  // namespace SkinJointSystem
