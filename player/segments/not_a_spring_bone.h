#pragma once
// Keeps a transform, and everything below it, out of the spring-bone chain
// (a decoration hung on a bone, an animated part that must not swing).
#include "platform/core/component.h"
#include "platform/packages/spring_bones.h"

class NotASpringBone : public engine::Component, public engine::SpringBoneExcludeMarker {};
