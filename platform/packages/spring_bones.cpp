/*
 * Simulates chains of bones as sprung particles that trail behind the animated pose. Scans flatten
 * what hangs below each chain root into a breadth-first array of records, with parents before
 * children, and the simulation depends on that order. Each frame reads the pose, places the spring
 * targets, solves in substeps and writes local rotations back. The written rotations are
 * remembered, so the next frame can tell its own output from a newly animated pose. Records
 * dropped from a chain wait in a released list until the next scan, so that their rest rotations
 * are not lost.
 */
#include "platform/packages/spring_bones.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = (RegisterType<SpringBoneChain>("SpringBoneChain")
                             .Field("chainRoots", &SpringBoneChain::chainRoots)
                             .Field("stiffness", &SpringBoneChain::stiffness)
                             .Field("damping", &SpringBoneChain::damping)
                             .Field("gravity", &SpringBoneChain::gravity)
                             .Field("maxSwing", &SpringBoneChain::maxSwing)
                             .Method("RestartFromCurrentPose", &SpringBoneChain::RestartFromCurrentPose)
                             .Method("RescanBones", &SpringBoneChain::RescanBones)
                             .Method("RescanBoneChainsWithoutBoneDataReset",
                                     &SpringBoneChain::RescanBoneChainsWithoutBoneDataReset)
                             // After the game's own late hooks, which pose the bones.
                             .Priority(500),
                         true);

constexpr float kMaxSubstep = 1.0f / 60.0f;
constexpr int kMaxSubsteps = 8;
// Lengths below this count as zero, so that no direction or angle is taken from a vector too short
// to have one.
constexpr float kMinLength = 1e-4f;

// Exact comparison, so that even a tiny change from outside counts as a new pose. A quaternion and
// its negation also count as different.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

/// `towards` turned back onto the cone of `offset` about the world vertical:
/// only the sideways part of the swing survives.
Vector3 YawOnly(const Vector3& offset, const Vector3& towards) {
    const Vector3 flatRest = Vector3::ProjectOnPlane(offset, Vector3::up());
    const Vector3 flatNow = Vector3::ProjectOnPlane(towards, Vector3::up());
    // A nearly vertical vector has no heading to turn by, so a bone that hangs straight down keeps
    // its rest offset.
    if (flatRest.sqrMagnitude() < kMinLength * kMinLength || flatNow.sqrMagnitude() < kMinLength * kMinLength)
        return offset;
    // Turning about the vertical keeps the height: an offset of (1, -1, 0) with the swing heading
    // along +z becomes (0, -1, 1).
    return Quaternion::AngleAxis(Vector3::SignedAngle(flatRest, flatNow, Vector3::up()), Vector3::up()) * offset;
}

// Looks in the chains before the released records and matches by bone. The pointer leads into one
// of those containers, so it holds only until they change.
const SpringBone* FindRecord(const GameObject& bone, const std::vector<SpringBoneChain::Chain>& chains,
                             const std::vector<SpringBone>& released) {
    for (const SpringBoneChain::Chain& chain : chains)
        for (const SpringBone& record : chain.bones)
            if (record.bone.Get() == &bone) return &record;
    for (const SpringBone& record : released)
        if (record.bone.Get() == &bone) return &record;
    return nullptr;
}

/// Every record after `node`'s hangs below it: in breadth-first order, a
/// record after a node that does not descend from it has a parent before it.
bool OnlyBelow(const std::vector<SpringBone>& bones, int node) {
    // With parents -1, 0, 0, 1, node 0 passes, but node 1 fails because record 2 has parent 0.
    return std::all_of(bones.begin() + node + 1, bones.end(),
                       [node](const SpringBone& record) { return record.parent >= node; });
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------

void SpringBoneChain::Start() {
    if (!scanned) RescanBones();
}

// Whatever moved while the component was off (a knock-back, a dead object
// brought back) must not reach the particles as one huge step.
void SpringBoneChain::OnEnable() { reseatPending = true; }

void SpringBoneChain::LateUpdate() {
    // The reseat waits until here instead of running in OnEnable, so it takes the pose as it
    // stands at this late update.
    if (reseatPending) {
        Reseat();
        reseatPending = false;
    }
    Step(Time::deltaTime());
}

void SpringBoneChain::RestartFromCurrentPose() {
    Reseat();
    reseatPending = false;
}

// Puts the particles on their bones and drops the history that would turn a jump into speed. The
// root pose and the targets both need this, because the substeps interpolate from last frame's
// values to this frame's. Rest and written rotations stay, so ReadPose can still recognise the
// component's own output.
void SpringBoneChain::Reseat() {
    for (Chain& chain : chainList) {
        if (GameObject* root = chain.root.Get()) {
            chain.lastRootPosition = root->transform().position();
            chain.lastRootRotation = root->transform().rotation();
        }
        for (SpringBone& record : chain.bones) {
            if (GameObject* bone = record.bone.Get()) record.position = bone->transform().position();
            record.velocity = Vector3::zero();
            record.primed = false;
            record.targetKnown = false;
        }
    }
}

// --- scans -------------------------------------------------------------------

void SpringBoneChain::RescanBones() { Scan(false); }

void SpringBoneChain::RescanBoneChainsWithoutBoneDataReset() { Scan(true); }

// Rebuilds the chains from chainRoots. The old chains live on in previous until the loop ends,
// because MakeRecord looks up rest rotations in them. With keepTail, a chain hands on its tail
// motion only when the same root still sits at the same index.
void SpringBoneChain::Scan(bool keepTail) {
    std::vector<Chain> previous;
    previous.swap(chainList);
    chainList.resize(chainRoots.size());
    for (std::size_t i = 0; i < chainRoots.size(); ++i) {
        Chain& chain = chainList[i];
        chain.root = chainRoots[i];
        const bool sameRoot = i < previous.size() && chain.root && previous[i].root == chain.root;
        ScanChain(chain, keepTail && sameRoot ? &previous[i] : nullptr, previous);
    }
    // Cleared only after the loop, since MakeRecord also searches these records.
    released.clear();
    scanned = true;
}

void SpringBoneChain::ScanChain(Chain& chain, const Chain* previous, const std::vector<Chain>& known) {
    GameObject* root = chain.root.Get();
    if (!root) return;
    chain.lastRootPosition = root->transform().position();
    chain.lastRootRotation = root->transform().rotation();

    // The tail records held before: from the first tail record to the end.
    static const std::vector<SpringBone> none;
    const std::vector<SpringBone>& held = previous ? previous->bones : none;
    std::size_t tailFrom = 0;
    while (tailFrom < held.size() && !held[tailFrom].tail) ++tailFrom;

    scanQueue.clear();
    // The root gets no record in its own chain: its children start with parent -1, and the chain
    // reads the root's pose without writing it.
    for (auto& child : root->children()) scanQueue.emplace_back(child.get(), -1);
    AppendRecords(chain, held, tailFrom, held.size(), known);
    Link(chain);
}

// Walks the queue breadth-first and queues the children of each appended bone with that bone's
// index, which puts parents before children. Indices continue from the records the chain already
// holds, so RescanSuffix can append behind a kept front part.
void SpringBoneChain::AppendRecords(Chain& chain, const std::vector<SpringBone>& tail, std::size_t tailFrom,
                                    std::size_t tailEnd, const std::vector<Chain>& known) {
    std::size_t reuse = tailFrom;
    bool inTail = false;
    for (std::size_t next = 0; next < scanQueue.size(); ++next) {
        GameObject& bone = *scanQueue[next].first;
        const int parent = scanQueue[next].second;
        // Skipping here also leaves out everything below the bone, because its children are not
        // queued.
        if (bone.GetComponent<SpringBoneExcludeMarker>()) continue;
        // After the first tail marker, every later bone of this walk counts as tail, even one on
        // another branch without a marker.
        inTail = inTail || bone.GetComponent<SpringBoneTailMarker>() != nullptr;

        SpringBone record;
        // Old tail records are handed out in order, not matched by bone. If two bones are inserted
        // in front of a tail, its first bone still gets the first old tail record and goes on with
        // that motion. Once the old records run out, new ones are made.
        if (inTail && reuse < tailEnd) {
            record = tail[reuse++];
            // Same motion from where the bone hangs now, towards where it hangs in the pose.
            record.position = bone.transform().position();
        } else {
            record = MakeRecord(bone, known);
            record.primed = false;
        }
        record.bone = &bone;
        record.parent = parent;
        record.tail = inTail;
        record.live = true;
        // The old target belongs to the former layout. Forgetting it makes PlaceTargets start with
        // a still target, while a reused record keeps its velocity.
        record.targetKnown = false;
        const auto* flags = bone.GetComponent<SpringBoneFreezeMarker>();
        record.freeze = flags && flags->FreezesRotationAndPosition();
        record.clamp = flags && flags->ClampsRotation();

        const int index = static_cast<int>(chain.bones.size());
        chain.bones.push_back(record);
        for (auto& child : bone.children()) scanQueue.emplace_back(child.get(), index);
    }
    scanQueue.clear();
}

// Rebuilds only the records after the bone's own where that is possible. A null or unknown bone,
// changed roots, or later records that do not descend from the bone lead to the scan of all chains
// at the end.
void SpringBoneChain::RescanBoneChainsBelow(const GameObject* bone) {
    const bool sameRoots = scanned && chainList.size() == chainRoots.size() &&
                           std::equal(chainList.begin(), chainList.end(), chainRoots.begin(),
                                      [](const Chain& chain, const Ref<GameObject>& root) { return chain.root == root; });
    for (std::size_t c = 0; bone && sameRoots && c < chainList.size(); ++c) {
        std::vector<SpringBone>& bones = chainList[c].bones;
        for (std::size_t i = bones.size(); i-- > 0;) {
            if (bones[i].bone.Get() != bone) continue;
            // Those records are then all that hang below `bone`, and a full
            // scan would rebuild everything before them as it is.
            const int node = static_cast<int>(i);
            if (!OnlyBelow(bones, node)) break;
            RescanSuffix(chainList[c], node);
            return;
        }
    }
    RescanBoneChainsWithoutBoneDataReset();
}

// Moves the records after node into released, cuts the chain there and walks the bone's children
// again. The moved records serve twice: tail ones are handed on in order, and MakeRecord can find
// the rest rotations of the others.
void SpringBoneChain::RescanSuffix(Chain& chain, int node) {
    const std::size_t keep = static_cast<std::size_t>(node) + 1;
    const std::size_t heldFrom = released.size();
    released.insert(released.end(), chain.bones.begin() + static_cast<std::ptrdiff_t>(keep), chain.bones.end());
    chain.bones.resize(keep);
    // Earlier removals may already have left records in released. Starting at heldFrom keeps their
    // motion out of this tail.
    std::size_t tailFrom = heldFrom;
    while (tailFrom < released.size() && !released[tailFrom].tail) ++tailFrom;
    const std::size_t tailEnd = released.size();

    scanQueue.clear();
    GameObject* bone = chain.bones[keep - 1].bone.Get();
    if (bone)
        for (auto& child : bone->children()) scanQueue.emplace_back(child.get(), node);
    AppendRecords(chain, released, tailFrom, tailEnd, noChains);
    Link(chain, node);
    released.clear();
}

SpringBone SpringBoneChain::MakeRecord(GameObject& bone, const std::vector<Chain>& known) {
    SpringBone record;
    // A rebuilt record gets a new id, while a reused tail record keeps the one it had.
    record.id = nextId++;
    record.position = bone.transform().position();
    record.restLocalRotation = bone.transform().localRotation();
    // The bone's present local rotation may be this component's own output. An earlier record
    // supplies the real rest rotation, and its written rotation lets ReadPose go on telling the
    // two apart.
    if (const SpringBone* before = FindRecord(bone, known, released)) {
        record.restLocalRotation = before->restLocalRotation;
        record.writtenLocalRotation = before->writtenLocalRotation;
        record.written = before->written;
    }
    return record;
}

// Drops everything after the bone in breadth-first order, which can include siblings as well as
// descendants. With parents -1, 0, 0, 1, cutting after record 1 removes its sibling 2 as well as
// its child 3. Parent indices stay valid because a kept record's parent comes before it.
void SpringBoneChain::RemoveBonesAfterTransformBone(const GameObject* bone) {
    if (!bone) return;
    for (Chain& chain : chainList) {
        for (std::size_t i = chain.bones.size(); i-- > 0;) {
            if (chain.bones[i].bone.Get() != bone) continue;
            const int node = static_cast<int>(i);
            const auto after = chain.bones.begin() + node + 1;
            // Only the records before may have had children among the dropped ones.
            const bool allBelow = OnlyBelow(chain.bones, node);
            released.insert(released.end(), after, chain.bones.end());
            chain.bones.erase(after, chain.bones.end());
            Link(chain, allBelow ? node : -1);
            return;
        }
    }
}

// Breadth-first order puts each record's children next to each other, after it.
void SpringBoneChain::Link(Chain& chain, int from) {
    // A from of -1 relinks the whole chain. An index relinks that record and those after it, which
    // holds only if no record before it has children among the later ones; the root's child count
    // then stays as it was.
    const std::size_t first = from < 0 ? 0 : static_cast<std::size_t>(from);
    if (from < 0) chain.rootChildCount = 0;
    for (std::size_t i = first; i < chain.bones.size(); ++i) {
        SpringBone& record = chain.bones[i];
        record.firstChild = -1;
        record.childCount = 0;
        record.aimChild = -1;
    }
    // The record at from is not counted again, as its parent already includes it.
    for (std::size_t i = from < 0 ? 0 : first + 1; i < chain.bones.size(); ++i) {
        const SpringBone& record = chain.bones[i];
        if (record.parent < 0) {
            ++chain.rootChildCount;
            continue;
        }
        SpringBone& parent = chain.bones[static_cast<std::size_t>(record.parent)];
        if (parent.childCount == 0) parent.firstChild = static_cast<int>(i);
        ++parent.childCount;
        // The first child that is not frozen becomes the one its parent turns towards.
        if (parent.aimChild < 0 && !record.freeze) parent.aimChild = static_cast<int>(i);
    }
}

// --- simulation --------------------------------------------------------------

void SpringBoneChain::Step(float deltaTime) {
    // Written as a negation so that NaN returns here along with zero and negative times; the
    // divisions below need a positive time.
    if (!(deltaTime > 0.0f)) return;
    // A frame of 0.025 s takes two substeps. One of 0.2 s would need twelve but is held to eight,
    // so each lasts 0.025 s instead.
    const int steps = std::clamp(static_cast<int>(std::ceil(deltaTime / kMaxSubstep)), 1, kMaxSubsteps);
    for (Chain& chain : chainList) {
        GameObject* root = chain.root.Get();
        if (!root) continue;
        ReadPose(chain, *root);
        PlaceTargets(chain, *root);
        const Vector3 rootPosition = root->transform().position();
        const Quaternion rootRotation = root->transform().rotation();

        Substep step;
        step.scale = root->transform().lossyScale();
        step.frameTime = deltaTime;
        step.h = deltaTime / static_cast<float>(steps);
        for (int s = 1; s <= steps; ++s) {
            step.along = static_cast<float>(s) / static_cast<float>(steps);
            // The last substep takes the root pose itself rather than an interpolated one, so it
            // matches exactly the rotation that WritePose divides out.
            step.position = s == steps ? rootPosition
                                       : Vector3::LerpUnclamped(chain.lastRootPosition, rootPosition, step.along);
            step.rotation = s == steps ? rootRotation
                                       : Quaternion::Slerp(chain.lastRootRotation, rootRotation, step.along);
            Solve(chain, -1, step);
            for (std::size_t i = 0; i < chain.bones.size(); ++i)
                if (chain.bones[i].live) Solve(chain, static_cast<int>(i), step);
        }
        WritePose(chain, rootRotation);
        // Stored only after the last substep, because all of them interpolate from last frame's
        // target to this one.
        for (SpringBone& record : chain.bones) record.lastTarget = record.target;
        chain.lastRootPosition = rootPosition;
        chain.lastRootRotation = rootRotation;
    }
}

// Refreshes the rest pose from the transforms and marks records whose bone is gone or has another
// parent. Since parents come first, a dead record takes everything below it along in the same
// pass.
void SpringBoneChain::ReadPose(Chain& chain, GameObject& root) {
    for (SpringBone& record : chain.bones) {
        GameObject* bone = record.bone.Get();
        const SpringBone* parent =
            record.parent < 0 ? nullptr : &chain.bones[static_cast<std::size_t>(record.parent)];
        GameObject* parentBone = parent ? parent->bone.Get() : &root;
        // A bone moved elsewhere without a rescan is left alone until it is back.
        const bool live = bone && (!parent || parent->live) && bone->parent() == parentBone;
        if (!live) {
            record.live = false;
            continue;
        }
        const Transform& t = bone->transform();
        const Quaternion& local = t.localRotation();
        // A rotation equal to the one written last frame means nothing posed the bone since, so
        // the old rest rotation stands. With a rest of 0 degrees and 10 written, reading 10 keeps
        // 0, while reading 25 makes 25 the new rest. Taking the component's own output as rest
        // would let the bend build up frame by frame.
        if (record.freeze || !record.written || !SameBits(local, record.writtenLocalRotation))
            record.restLocalRotation = local;
        record.localPosition = t.localPosition();
        record.localScale = t.localScale();
        // A bone that has come back starts from where it is now, without the speed and target it
        // had before it left.
        if (!record.live) {
            record.position = t.position();
            record.velocity = Vector3::zero();
            record.primed = false;
            record.targetKnown = false;
            record.live = true;
        }
    }
}

// The rest poses chained from the root as it is at the end of the frame.
void SpringBoneChain::PlaceTargets(Chain& chain, GameObject& root) {
    const Vector3 rootPosition = root.transform().position();
    const Quaternion rootRotation = root.transform().rotation();
    const Vector3 rootScale = root.transform().lossyScale();
    for (SpringBone& record : chain.bones) {
        if (!record.live) continue;
        const SpringBone* parent =
            record.parent < 0 ? nullptr : &chain.bones[static_cast<std::size_t>(record.parent)];
        const Vector3& at = parent ? parent->target : rootPosition;
        const Quaternion& rotation = parent ? parent->targetRotation : rootRotation;
        const Vector3& scale = parent ? parent->worldScale : rootScale;
        // With the parent's target at (0, 10, 0), no rotation and scale 2, a local position of (0,
        // -1, 0) gives a target of (0, 8, 0).
        record.target = at + rotation * Vector3::Scale(scale, record.localPosition);
        record.targetRotation = rotation * record.restLocalRotation;
        record.worldScale = Vector3::Scale(scale, record.localScale);
        // With no earlier target, this one counts as unmoved, which gives a target velocity of
        // zero for the frame.
        if (!record.targetKnown) {
            record.lastTarget = record.target;
            record.targetKnown = true;
        }
    }
}

// Turns `node` (-1: the root, which stays as it is) towards its aim child's
// particle, then places its other children rigidly on it. Parents come before
// children, so the node's own particle and rest rotation are this substep's.
void SpringBoneChain::Solve(Chain& chain, int node, const Substep& step) {
    std::vector<SpringBone>& bones = chain.bones;
    Vector3 at = step.position;
    Quaternion rotation = step.rotation;
    Vector3 scale = step.scale;
    // The root's children are at the front of the array because the scan queues them first. With
    // aimed left at -1, all the live ones are placed rigidly.
    int first = 0;
    int count = chain.rootChildCount;
    int aimed = -1;
    if (node >= 0) {
        SpringBone& self = bones[static_cast<std::size_t>(node)];
        at = self.position;
        rotation = self.restWorldRotation;
        scale = self.worldScale;
        first = self.firstChild;
        count = self.childCount;
        if (!self.freeze && self.aimChild >= 0 && bones[static_cast<std::size_t>(self.aimChild)].live) {
            SpringBone& aim = bones[static_cast<std::size_t>(self.aimChild)];
            const Vector3 offset = self.restWorldRotation * Vector3::Scale(scale, aim.localPosition);
            const float length = offset.magnitude();
            if (length > kMinLength) {
                rotation = Swing(aim, at, self.restWorldRotation, offset, length, self.clamp, step);
                aimed = self.aimChild;
            }
        }
        // Set for frozen nodes too, since WritePose needs it as the parent rotation of their
        // children.
        self.worldRotation = rotation;
    }
    for (int i = first; i < first + count; ++i) {
        SpringBone& child = bones[static_cast<std::size_t>(i)];
        if (!child.live) continue;
        // Built on the swung rotation, so a bend passes down to the rest poses of the bones below.
        child.restWorldRotation = rotation * child.restLocalRotation;
        // Swing has already placed this child; placing it rigidly would wipe out the spring
        // motion.
        if (i == aimed) continue;
        child.position = at + rotation * Vector3::Scale(scale, child.localPosition);
        child.velocity = Vector3::zero();
        child.primed = false;
    }
}

// The particle's spring pulls towards the target where it is at the end of
// this substep and its damping towards the target's velocity; then it goes
// back to its bone length.
Quaternion SpringBoneChain::Swing(SpringBone& aim, const Vector3& head, const Quaternion& frame,
                                  const Vector3& offset, float length, bool clamp, const Substep& step) {
    const float h = step.h;
    const float k = std::max(0.0f, stiffness);
    // Damping is a fraction of critical damping: at damping 1 and stiffness 100 the drag is 20,
    // and below 1 the spring overshoots before it settles.
    const float drag = 2.0f * std::max(0.0f, damping) * std::sqrt(k);
    const Vector3 target = Vector3::LerpUnclamped(aim.lastTarget, aim.target, step.along);
    const Vector3 targetVelocity = (aim.target - aim.lastTarget) / step.frameTime;
    // A particle without history starts at the target's speed, so it does not lag behind a chain
    // already in motion.
    if (!aim.primed) {
        aim.velocity = targetVelocity;
        aim.primed = true;
    }
    // An implicit step: spring and drag act on the velocity being solved for, which gives the
    // divisor and keeps a stiff spring from blowing up. With h 0.01, k 100, drag 20, no gravity
    // and a still target 1 away, a resting particle gets 1 / 1.21, about 0.83.
    const Vector3 velocity = (aim.velocity + (k * (target - aim.position) + drag * targetVelocity + gravity) * h) /
                             (1.0f + h * drag + h * h * k);
    // No further from the target than a swing of maxSwing about the bone's head would take it.
    const float reach = 2.0f * length * std::sin(0.5f * std::clamp(maxSwing, 0.0f, 180.0f) * Mathf::Deg2Rad);
    const Vector3 swung = target + Vector3::ClampMagnitude(aim.position + velocity * h - target, reach);
    Vector3 towards = swung - head;
    if (clamp) towards = YawOnly(offset, towards);
    // A particle that lands on the head gives no direction, so the bone falls back to its rest
    // direction.
    if (towards.sqrMagnitude() < kMinLength * kMinLength) towards = offset;

    const Vector3 placed = head + towards.normalized() * length;
    // Taken from the distance really covered, so speed removed by the swing limit or the bone
    // length does not return in the next substep.
    aim.velocity = (placed - aim.position) / h;
    aim.position = placed;
    // The shortest turn from the rest offset to the new direction, applied on top of the rest
    // rotation.
    return Quaternion::FromToRotation(offset, placed - head) * frame;
}

void SpringBoneChain::WritePose(Chain& chain, const Quaternion& rootRotation) {
    for (SpringBone& record : chain.bones) {
        if (!record.live || record.freeze) continue;
        const Quaternion& parentRotation =
            record.parent < 0 ? rootRotation : chain.bones[static_cast<std::size_t>(record.parent)].worldRotation;
        Transform& t = record.bone.Get()->transform();
        // Dividing out the parent's simulated rotation leaves the bone's own bend; both come from
        // the last substep.
        t.SetLocalRotation(Quaternion::Inverse(parentRotation) * record.worldRotation);
        // Read back from the transform rather than kept from the product, because ReadPose
        // compares exactly with what the transform holds.
        record.writtenLocalRotation = t.localRotation();
        record.written = true;
    }
}

}  // namespace engine
