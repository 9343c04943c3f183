#pragma once
// Put on the first bone of the tail: from it on the spring-bone chain keeps
// its bone records across segment insertions, so the tail goes on swinging.
#include "platform/core/component.h"
#include "platform/packages/spring_bones.h"

class TailBone : public engine::Component, public engine::SpringBoneTailMarker {};
