#pragma once
// Animator parameter ids of the movement behaviours, hashed once from their
// names. "Value" (float) and "Jump" (bool) are the ones in use.
namespace KESTRAVO::CharacterController3 {

struct AnimatorIDs {
    static const int value;        // "Value"
    static const int type;         // "Type"
    static const int subType;      // "SubType"
    static const int jump;         // "Jump"
    static const int revive;       // "Revive"
    static const int doAction;     // "DoAction"
    static const int actionIndex;  // "ActionIndex"
};

}  // namespace KESTRAVO::CharacterController3
