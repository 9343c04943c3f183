/*
 * Wires three buttons to the body's segment chain and its spring bones. Awake subscribes each
 * button and keeps the listener number, which OnDestroy hands back to unsubscribe. Button
 * additions go through a countdown that also drives the caption, while removals and rescans have
 * no limit. DoUpdate offers the same actions by key but calls the chain directly, so its additions
 * do not use up the count.
 */
#include "player/tools/segment_test_script.h"

#include "platform/core/type_registry.h"
#include "platform/input/input.h"

// A static member, not a file-local constant, because DoUpdate is private and naming it here needs
// class access.
const bool SegmentTestScript::registered = (engine::RegisterType<SegmentTestScript>("SegmentTestScript")
                                                .Base<GameBehaviour>()
                                                .Field("springBones", &SegmentTestScript::springBones)
                                                .Field("skinJointMechanic", &SegmentTestScript::skinJointMechanic)
                                                .Field("addButton", &SegmentTestScript::addButton)
                                                .Field("addButtonText", &SegmentTestScript::addButtonText)
                                                .Field("removeButton", &SegmentTestScript::removeButton)
                                                .Field("reScanButton", &SegmentTestScript::reScanButton)
                                                .Field("addCount", &SegmentTestScript::addCount)
                                                .State("addbuttonString", &SegmentTestScript::addbuttonString)
                                                .Method("AddPart", &SegmentTestScript::AddPart)
                                                .Method("RemovePart", &SegmentTestScript::RemovePart)
                                                .Method("RescanBones", &SegmentTestScript::RescanBones)
                                                .Method("DoUpdate", &SegmentTestScript::DoUpdate),
                                            true);

void SegmentTestScript::Awake() {
    if (addButton) addListener = addButton->onClick.AddListener([this] { AddPart(); });
    if (removeButton) removeListener = removeButton->onClick.AddListener([this] { RemovePart(); });
    if (reScanButton) reScanListener = reScanButton->onClick.AddListener([this] { RescanBones(); });
    // Saved before UpdateCaption overwrites it, so each update starts from the bare text: "Add"
    // with 5 left becomes "Add 5", later "Add 4".
    if (addButtonText) addbuttonString = addButtonText->text();
    UpdateCaption();
}

void SegmentTestScript::OnDestroy() {
    // The listeners capture this, so they must not outlive the panel.
    if (addButton) addButton->onClick.RemoveListener(addListener);
    if (removeButton) removeButton->onClick.RemoveListener(removeListener);
    if (reScanButton) reScanButton->onClick.RemoveListener(reScanListener);
}

void SegmentTestScript::UpdateCaption() {
    if (addButtonText) addButtonText->SetText(addbuttonString + " " + std::to_string(addCount));
}

void SegmentTestScript::AddPart() {
    // Counting down comes first: five presses take the count from 5 to 0 and add a segment each;
    // the sixth reaches -1, disables the button and adds nothing, leaving the caption at 0.
    addCount -= 1;
    if (addCount < 0) {
        if (addButton) addButton->SetInteractable(false);
        return;
    }
    UpdateCaption();
    if (skinJointMechanic) skinJointMechanic->AddPart();
}

void SegmentTestScript::RemovePart() {
    // Does not give an addition back to addCount.
    if (skinJointMechanic) skinJointMechanic->RemoveSkinPart();
}

void SegmentTestScript::RescanBones() {
    if (springBones) springBones->RescanBones();
}

void SegmentTestScript::DoUpdate() {
    // The keys are tested separately, so several pressed in one frame all act, in this order.
    if (engine::Input::GetKeyDown(engine::KeyCode::A) && skinJointMechanic) skinJointMechanic->AddPart();
    if (engine::Input::GetKeyDown(engine::KeyCode::D) && skinJointMechanic) skinJointMechanic->RemoveSkinPart();
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) RescanBones();
}
