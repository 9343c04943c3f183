#pragma once
// Commands for the crocodile's jaw (AnimationController::ChangeJawState).

enum class JawState {
    Idle = 0,  // close the mouth
    Open = 1,
    Chew = 2,
};
