#include "player/segments/body_trail.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/type_registry.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

const bool registered = (engine::RegisterType<BodyTrail>("BodyTrail")
                             .Base<GameBehaviour>()
                             .Field("skinJointMechanic", &BodyTrail::skinJointMechanic)
                             .Field("maxBend", &BodyTrail::maxBend)
                             .Field("keptPath", &BodyTrail::keptPath)
                             .Field("pointSpacing", &BodyTrail::pointSpacing),
                         true);

constexpr float kMinLength = 1e-4f;

/// `direction` turned towards `reference` until it is at most `degrees` off it.
Vector3 LimitBend(const Vector3& reference, const Vector3& direction, float degrees) {
    const float angle = Vector3::Angle(reference, direction);
    if (angle <= degrees) return direction;
    Vector3 axis = Vector3::Cross(reference, direction);
    if (axis.sqrMagnitude() < kMinLength * kMinLength) axis = Vector3::up();  // straight back: turn about the vertical
    return Quaternion::AngleAxis(degrees, axis.normalized()) * reference;
}

}  // namespace

void BodyTrail::Awake() {
    if (!skinJointMechanic)
        engine::Log::Error("BodyTrail on '" + gameObject().Path() +
                           "': no skinJointMechanic; the body is not laid along the path");
}

void BodyTrail::LateUpdate() {
    if (!CollectBones()) return;
    const Vector3 position = bones.front()->position();
    const Vector3 back = RestBack();
    if (pathPointCount() == 0) {
        anchor = {0.0f, position, back};
        Seed(anchor);
    }
    Record(position, back);
    Lay();
}

bool BodyTrail::CollectBones() {
    bones.clear();
    SkinJointSystem::SkinJointMechanic* body = skinJointMechanic.Get();
    if (!body || body->skinParts.empty() || !body->skinParts.front()) return false;
    engine::GameObject* first = body->skinParts.front()->TailBone();
    if (!first) return false;
    bones.push_back(&first->transform());
    for (std::size_t p = 1; p < body->skinParts.size(); ++p) {
        const SkinSinglePart* part = body->skinParts[p].Get();
        if (!part) break;
        for (std::size_t b = 1; b < part->meshBones.size(); ++b) {
            engine::GameObject* bone = part->meshBones[b].Get();
            // A body in the middle of a change is laid as far as it hangs together.
            if (!bone || bone->transform().parent() != bones.back()) return bones.size() > 2;
            bones.push_back(&bone->transform());
        }
    }
    return bones.size() > 2;
}

// The first bone that reaches away from the anchor, as it lies unturned.
Vector3 BodyTrail::RestBack() const {
    for (std::size_t i = 2; i < bones.size(); ++i) {
        const Vector3 offset = bones[i]->localPosition();
        if (offset.sqrMagnitude() > kMinLength * kMinLength) return (bones.front()->rotation() * offset).normalized();
    }
    return -bones.front()->forward();
}

// The body as it stands is the path it came along.
void BodyTrail::Seed(const PathPoint& from) {
    path.clear();
    oldest = 0;
    PathPoint last = from;
    std::vector<PathPoint> behind;
    for (std::size_t i = 1; i < bones.size(); ++i) {
        const Vector3 at = bones[i]->position();
        const float step = Vector3::Distance(at, last.position);
        if (step < kMinLength) continue;
        last = {last.travel - step, at, (at - last.position) / step};
        behind.push_back(last);
    }
    path.assign(behind.rbegin(), behind.rend());
}

void BodyTrail::Record(const Vector3& position, const Vector3& back) {
    const float travel = anchor.travel - Vector3::Dot(position - anchor.position, back);
    anchor = {travel, position, back};
    // Moved back along the body: the path it moved over is taken back.
    while (pathPointCount() > 0 && path.back().travel >= travel - kMinLength) path.pop_back();
    if (pathPointCount() > 0 && travel - path.back().travel < pointSpacing) return;
    // Reuse the room of dropped points once they are half the list.
    if (oldest > 0 && oldest * 2 >= path.size()) {
        path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(oldest));
        oldest = 0;
    }
    path.push_back(anchor);
}

void BodyTrail::Lay() {
    Vector3 at = anchor.position;
    Quaternion rotation = bones.front()->rotation();
    Vector3 scale = bones.front()->lossyScale();
    Vector3 previous = anchor.back;  // the direction of the bone before
    float travel = anchor.travel;    // where on the path the joint is
    std::size_t cursor = 0;
    for (std::size_t i = 1; i < bones.size(); ++i) {
        engine::Transform& bone = *bones[i];
        at = at + rotation * Vector3::Scale(scale, bone.localPosition());
        scale = Vector3::Scale(scale, bone.localScale());
        const Vector3 offset =
            i + 1 < bones.size() ? Vector3::Scale(scale, bones[i + 1]->localPosition()) : Vector3::zero();
        const float length = offset.magnitude();
        if (length <= kMinLength) {
            rotation = rotation * bone.localRotation();
            continue;
        }
        const PathPoint target = At(travel - length, cursor);
        Vector3 direction = target.position - at;
        direction = direction.sqrMagnitude() > kMinLength * kMinLength ? direction.normalized() : target.back;
        direction = LimitBend(target.back, direction, maxBend);
        direction = LimitBend(previous, direction, 2.0f * maxBend);
        const Quaternion local = Quaternion::FromToRotation(offset, Quaternion::Inverse(rotation) * direction);
        bone.SetLocalRotation(local);
        rotation = rotation * local;
        previous = direction;
        // The next joint's place on the path: the target's, moved by how far
        // the joint fell short of it or went past it along the body's axis.
        const Vector3 joint = at + direction * length;
        travel = std::clamp(target.travel - Vector3::Dot(joint - target.position, target.back), travel - length, travel);
    }
    Prune(travel);
}

BodyTrail::PathPoint BodyTrail::At(float travel, std::size_t& cursor) const {
    const std::size_t count = 1 + pathPointCount();
    while (cursor + 1 < count && Point(cursor + 1).travel > travel) ++cursor;
    const PathPoint& newer = Point(cursor);
    if (cursor + 1 < count) {
        const PathPoint& older = Point(cursor + 1);
        const float span = newer.travel - older.travel;
        const float t = span > kMinLength ? (newer.travel - travel) / span : 0.0f;
        return {travel, Vector3::LerpUnclamped(newer.position, older.position, t),
                Vector3::Lerp(newer.back, older.back, t).normalized()};
    }
    // Past the oldest point: straight on the way the body pointed there.
    return {travel, newer.position + newer.back * (newer.travel - travel), newer.back};
}

void BodyTrail::Prune(float travel) {
    while (pathPointCount() > 1 && path[oldest + 1].travel < travel - keptPath) ++oldest;
}
