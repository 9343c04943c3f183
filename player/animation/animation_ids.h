#pragma once
// Animator parameter ids of the crocodile, its segments and the animals,
// hashed once from their names (engine::Animator::StringToHash). Valid from
// the start of main: do not read them from other static initialisers.
class AnimationIDs {
public:
    static const int OpenMouth;   // trigger "OpenMouth", the crocodile's jaw
    static const int CloseMouth;  // trigger "CloseMouth"
    static const int Chew;        // trigger "Chew"
    static const int RandomIdle;  // bool "RandomIdle", animals
    static const int Fly;         // trigger "fly", animals
    static const int Walk;        // trigger "walk", animals
    static const int Run;         // trigger "run", animals
    static const int idle;        // trigger "idle", animals
    static const int IdleValue;   // "idleValue", no animator has it
    static const int partBounce;  // trigger "Bounce", a body segment joining
};
