#pragma once
// Secondary motion for bone chains: every bone below a chain root trails its
// rest pose when that pose moves and springs back to it. Runs in the late
// step after the game's own late hooks (animation, a body laid along a path),
// and writes bone local rotations only (bone lengths never change).
//
// Sections: marker interfaces · bone records · the component.
//
// Rest pose: the local rotation a bone was last given by anything other than
// this component (its animation, the game posing it, its authored value). A
// bone whose local rotation is still what this component wrote keeps its
// rest, so rescans and restarts in mid-swing do not bake the bend in. Chained
// from the root, the rest poses put every bone's origin at a place in the
// world: its target.
//
// Model, per bone N and its simulated child A (N's first child that is not
// frozen): A is a particle on a spring of `stiffness` to its target, damped
// (`damping`) on its speed relative to the target's, so a target that moves
// or turns steadily is followed without lag and the particle swings where
// the target speeds up, slows down or changes course, and under `gravity`.
// Then A goes back to its bone length from where N actually is, and N turns
// to point at it. Each particle springs to its own target, not to a place
// relative to its swung parent, so swings do not add up down a chain: at
// any length a bone is off its rest place by about its own swing. Substeps
// of at most 1/60 s of the scaled frame time, integrated implicitly. Roots
// are anchors: never written, their direct children never move off them.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace engine {

// --- marker interfaces -------------------------------------------------------
// The game's marker components implement these next to their own component
// base (a pure interface as a second base, found with GetComponent<I>()).
// They do not derive from Component, so a marker whose game base already does
// holds exactly one Component. Read by the rescans only.

/// The bone and everything below it are left out of the chain.
class SpringBoneExcludeMarker {
public:
    virtual ~SpringBoneExcludeMarker() = default;
};

/// From the first bone in breadth-first order that carries this on, the
/// chain counts as the tail, whose records survive
/// RescanBoneChainsWithoutBoneDataReset.
class SpringBoneTailMarker {
public:
    virtual ~SpringBoneTailMarker() = default;
};

/// Per-bone flags. (Named apart from the game's fields of the same meaning,
/// which a class cannot share with member functions.)
class SpringBoneFreezeMarker {
public:
    virtual ~SpringBoneFreezeMarker() = default;
    /// The bone keeps its animated local pose and its parent does not swing towards it.
    virtual bool FreezesRotationAndPosition() const = 0;
    /// The bone swings only about the world vertical axis (no pitch or roll off its rest).
    virtual bool ClampsRotation() const = 0;
};

// --- bone records ------------------------------------------------------------

/// One simulated bone as the component holds it; read-only outside it.
struct SpringBone {
    Ref<GameObject> bone;
    /// Index of the parent bone's record in the same chain; -1: the chain root.
    int parent = -1;
    /// Never reused by the component: a kept record keeps its id.
    std::uint64_t id = 0;
    bool freeze = false;
    bool clamp = false;
    /// At or after the first tail-marked bone.
    bool tail = false;

    // Motion: the bone's origin and, for a swinging bone, its velocity (world,
    // units and units per second). Not `primed`: the next step starts it at
    // its target's velocity.
    Vector3 position;
    Vector3 velocity;
    bool primed = false;
    // The target (where the rest poses from the root put the origin) at the
    // end of the last frame and of this one; the substeps move along between.
    Vector3 lastTarget;
    Vector3 target;
    bool targetKnown = false;  // false: `lastTarget` is not known, take `target`

    // Pose.
    Quaternion restLocalRotation;
    Quaternion writtenLocalRotation;  // as last written, valid when `written`
    bool written = false;

    // Links, rebuilt by every scan: the children of a record are contiguous.
    int firstChild = -1;
    int childCount = 0;
    int aimChild = -1;  // the child whose particle turns this bone; -1: none

    // Working values of the current step.
    bool live = false;  // the bone exists and still hangs under its parent
    Vector3 localPosition;
    Vector3 localScale = Vector3::one();
    Vector3 worldScale = Vector3::one();
    Quaternion targetRotation;     // the rest poses chained from the root
    Quaternion restWorldRotation;  // the rest pose on the parent as it actually is
    Quaternion worldRotation;
};

// --- the component -------------------------------------------------------------

class SpringBoneChain : public Component {
public:
    /// The records of one chain root, breadth first (a parent before its children).
    struct Chain {
        Ref<GameObject> root;
        std::vector<SpringBone> bones;
        int rootChildCount = 0;  // records 0 .. rootChildCount - 1 hang from the root
        Vector3 lastRootPosition;
        Quaternion lastRootRotation;
    };

    /// Each root's descendants are simulated; change them, then rescan.
    std::vector<Ref<GameObject>> chainRoots;
    /// Pull back to the rest pose, per second squared: a bone swings at about
    /// sqrt(stiffness) radians per second.
    float stiffness = 300.0f;
    /// Share of critical damping of each swing: 1 settles without overshoot,
    /// smaller values spring past the rest pose.
    float damping = 0.5f;
    /// Acceleration of every particle, units per second squared, world axes.
    Vector3 gravity = Vector3::zero();
    /// Largest swing, degrees: a particle stays within the reach of a turn of
    /// this much about its bone's head from its target (180: anywhere), so
    /// the motion stays secondary however hard the body moves.
    float maxSwing = 180.0f;

    /// Keeps the records and the rest poses; the bones start again from where
    /// they are now, at rest speed.
    void RestartFromCurrentPose();
    /// Rebuilds every record from the roots' current hierarchies (motion restarts).
    void RescanBones();
    /// Rebuilds the lists from the roots' current hierarchies, breadth first,
    /// leaving out excluded bones with everything below them and taking the
    /// freeze flags; from the first tail-marked bone on, the records held for
    /// the tail are reused in order (new parent links, same motion).
    void RescanBoneChainsWithoutBoneDataReset();
    /// The same list as RescanBoneChainsWithoutBoneDataReset after a change
    /// of the hierarchy below `bone` only (a simulated bone or a chain root),
    /// at the cost of the bones after `bone`'s record rather than of the
    /// chain: the records up to it stay as they are, motion included (where
    /// the full rescan restarts them). Does the full rescan when those later
    /// records are not all below `bone`, or when no record is of it.
    void RescanBoneChainsBelow(const GameObject* bone);
    /// Drops every record after the one of `bone` (in the chain that holds it);
    /// nothing when no record is of `bone`. Searches from the chain's end.
    void RemoveBonesAfterTransformBone(const GameObject* bone);

    /// Advances the simulation by `deltaTime` scaled seconds and writes the
    /// bones. LateUpdate calls it once a frame; nothing moves for 0 or less.
    void Step(float deltaTime);

    const std::vector<Chain>& chains() const { return chainList; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    /// The chain root and the targets at one substep.
    struct Substep {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        float along = 1.0f;      // share of the frame done at its end
        float frameTime = 0.0f;  // the whole frame's scaled seconds
        float h = 0.0f;          // this substep's seconds
    };

    void Scan(bool keepTail);
    void ScanChain(Chain& chain, const Chain* previous, const std::vector<Chain>& known);
    /// Records for the bones of `scanQueue` and everything below them,
    /// breadth first, appended to the chain; tail records come from `tail`.
    void AppendRecords(Chain& chain, const std::vector<SpringBone>& tail, std::size_t tailFrom,
                       std::size_t tailEnd, const std::vector<Chain>& known);
    void RescanSuffix(Chain& chain, int node);
    SpringBone MakeRecord(GameObject& bone, const std::vector<Chain>& known);
    void Reseat();
    void ReadPose(Chain& chain, GameObject& root);
    void PlaceTargets(Chain& chain, GameObject& root);
    void Solve(Chain& chain, int node, const Substep& step);
    /// Moves `aim` on by one substep and answers its parent's new world rotation.
    Quaternion Swing(SpringBone& aim, const Vector3& head, const Quaternion& frame, const Vector3& offset,
                     float length, bool clamp, const Substep& step);
    void WritePose(Chain& chain, const Quaternion& rootRotation);
    /// Rebuilds the links of the records from `from` on (-1: all).
    static void Link(Chain& chain, int from = -1);

    std::vector<Chain> chainList;
    std::vector<SpringBone> released;  // dropped since the last scan, kept for their rest poses
    std::vector<Chain> noChains;       // scratch: no previous chains
    std::vector<std::pair<GameObject*, int>> scanQueue;
    std::uint64_t nextId = 1;
    bool scanned = false;
    bool reseatPending = false;
};

}  // namespace engine
