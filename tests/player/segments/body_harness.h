#pragma once
// The crocodile's body as the game scene holds it, built from the game's own
// templates: under "Crocodile" (which carries the SkinJointMechanic, the
// PickCounter and the SpringBoneChain) a "Visual" object, a head made from
// the segment template, `mids` placed mid segments ("Mid1", ...) and the
// tail template. The spring chain's root is the head's joint bone.
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/packages/spring_bones.h"
#include "player/segments/pick_counter.h"
#include "player/segments/skin_joint_mechanic.h"
#include "tests/player/health/croc_harness.h"

namespace croctest {

class BodyTest : public CrocTest {
protected:

    struct Options {
        int mids = 0;
        bool animateParts = false;
        bool animateChain = false;
        int counter = 1;
    };
    /// Builds and wakes the crocodile, then runs one frame (the chain's first scan).
    void Build(const Options& options);
    void Build() { Build(Options{}); }

    engine::GameObject* Template(const char* path);
    /// Bone names of the chain's records, in record order.
    std::vector<std::string> ChainNames() const;
    /// Every neighbour pair is hung together as a join leaves it; failures name the pair.
    void ExpectJoined() const;

    engine::GameObject* crocodile = nullptr;
    engine::GameObject* visual = nullptr;
    SkinJointSystem::SkinJointMechanic* body = nullptr;
    PickCounter* counter = nullptr;
    engine::SpringBoneChain* springs = nullptr;
};

}  // namespace croctest
