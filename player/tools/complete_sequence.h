#pragma once
// A placeholder for a scene's end-of-level sequence; it does nothing yet.
#include "platform/core/component.h"

class CompleteSequence : public engine::Component {};
