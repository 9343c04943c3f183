#pragma once
// Marks a bone whose flags the spring-bone chain takes at its rescans: keep
// the animated pose, or swing only about the vertical axis.
#include "platform/core/component.h"
#include "platform/packages/spring_bones.h"

class FreezeBone : public engine::Component, public engine::SpringBoneFreezeMarker {
public:
    bool freezeRotationAndPosition = false;
    bool clampRotation = false;

    bool FreezesRotationAndPosition() const override { return freezeRotationAndPosition; }
    bool ClampsRotation() const override { return clampRotation; }
};
