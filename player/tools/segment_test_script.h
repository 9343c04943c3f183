#pragma once
// A test panel for the crocodile's body: an add button (at most five
// additions, counted down in its caption, then it goes non-interactable),
// a remove button and a button that rescans the spring-bone chain from
// scratch. The key shortcuts (A add, D remove, R rescan) live in DoUpdate,
// which nothing calls per frame unless a scene wires it up by name.
#include <cstdint>
#include <string>

#include "platform/core/ref.h"
#include "platform/packages/spring_bones.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/segments/skin_joint_mechanic.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/updaters_and_timers/function_updater.h"

class SegmentTestScript : public GameBehaviour {
public:
    /// Rescanned by the rescan button.
    engine::Ref<engine::SpringBoneChain> springBones;
    /// The chain under test.
    engine::Ref<SkinJointSystem::SkinJointMechanic> skinJointMechanic;
    engine::Ref<engine::Button> addButton;
    /// The add button's caption: the authored text, a blank and addCount.
    engine::Ref<engine::Text> addButtonText;
    engine::Ref<engine::Button> removeButton;
    engine::Ref<engine::Button> reScanButton;
    /// A place to keep an updater that runs DoUpdate; none is made here.
    Quorvel::Updator::FunctionUpdater::Handle functionUpdater;
    /// Additions left.
    std::int32_t addCount = 5;
    /// The add button's caption as authored, taken on creation.
    std::string addbuttonString;

    /// One addition while any are left; the press after the last disables the button.
    void AddPart();
    void RemovePart();
    /// The spring-bone chain's full rescan (every bone record rebuilt).
    void RescanBones();

    void Awake() override;
    void OnDestroy() override;

private:
    static const bool registered;

    /// Keys A, D and R went down this frame: add, remove, rescan.
    void DoUpdate();
    void UpdateCaption();

    int addListener = 0;
    int removeListener = 0;
    int reScanListener = 0;
};
