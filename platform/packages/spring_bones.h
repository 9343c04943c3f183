#pragma once
// Secondary motion for bone chains: every bone below a chain root trails the
// motion of the body it hangs from and springs back to its rest orientation
// relative to its parent. Runs in the late step, after animation, and writes
// bone local rotations only (bone lengths never change).
//
// Sections: marker interfaces · bone records · the component.
//
// Model, per bone N and its simulated child A (N's first child that is not
// frozen): A is a particle at A's origin. It rides along with N's rest frame
// (where N's rest pose relative to its simulated parent puts it) and swings in
// it: a spring of `stiffness` pulls it back to its rest place, `damping` slows
// the swing, and it feels the chain root's acceleration where it is (so the
// bones trail the body's moves and turns) and `gravity`. Substeps of at most
// 1/60 s of the scaled frame time, integrated implicitly; then A goes back to
// its bone length from N and N turns to point at it. Only the root's motion
// drives a swing, so bends do not build on each other down a long chain, at
// any damping. Roots are anchors: never written, their direct children never
// move off them.
//
// Rest pose: the local rotation a bone was last given by anything other than
// this component (its animation, the game re-parenting it, its authored
// value). A bone whose local rotation is still what this component wrote
// keeps its rest, so rescans and restarts in mid-swing do not bake the bend in.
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

    // Motion: the bone's origin (world) and, for a swinging bone, its speed in
    // its parent's frame (world axes), units and units per second.
    Vector3 position;
    Vector3 velocity;
    // The last substep's parent frame, parent origin and speed riding on the
    // root; valid when `primed`.
    Quaternion parentFrame;
    Vector3 parentPosition;
    Vector3 carriedVelocity;
    bool primed = false;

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
    Quaternion restWorldRotation;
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
    /// Drops every record after the one of `bone` (in the chain that holds it);
    /// nothing when no record is of `bone`.
    void RemoveBonesAfterTransformBone(const GameObject* bone);

    /// Advances the simulation by `deltaTime` scaled seconds and writes the
    /// bones. LateUpdate calls it once a frame; nothing moves for 0 or less.
    void Step(float deltaTime);

    const std::vector<Chain>& chains() const { return chainList; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    /// The chain root at one substep.
    struct RootFrame {
        Vector3 position;
        Quaternion rotation;
        Quaternion turn;  // since the substep before
        Vector3 previousPosition;
        Vector3 scale = Vector3::one();
    };

    void Scan(bool keepTail);
    void ScanChain(Chain& chain, const Chain* previous, const std::vector<Chain>& known);
    SpringBone MakeRecord(GameObject& bone, const std::vector<Chain>& known);
    void Reseat();
    void ReadPose(Chain& chain, GameObject& root);
    void Solve(Chain& chain, int node, const RootFrame& root, float h);
    /// Moves `aim` on by one substep and answers its parent's new world rotation.
    Quaternion Swing(SpringBone& aim, const Vector3& head, const Quaternion& frame, const Vector3& offset,
                     float length, bool clamp, const RootFrame& root, float h);
    void WritePose(Chain& chain, const Quaternion& rootRotation);
    static void Link(Chain& chain);

    std::vector<Chain> chainList;
    std::vector<SpringBone> released;  // dropped since the last scan, kept for their rest poses
    std::vector<std::pair<GameObject*, int>> scanQueue;
    std::uint64_t nextId = 1;
    bool scanned = false;
    bool reseatPending = false;
};

}  // namespace engine
