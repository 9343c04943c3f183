#pragma once
// Lays the crocodile's body along the path its head ran. Every frame, after
// the crocodile has moved and before the spring bones add their swing, the
// body's bones are turned so that each joint lies where the anchor (the head
// part's tail bone) was one bone length of travel earlier: at any length the
// body covers only ground the head has covered, and a turn is laid out along
// the body instead of swinging the tail sideways.
//
// The path is measured by the anchor's travel along the body's own axis, so
// a sideways shift of the head (the runner's swerve) adds no length to it:
// a body that cannot follow a shift at once is not bunched up along it.
// Each bone points at most `maxBend` off the direction the body had where
// its joint's point of the path was recorded, and at most twice that off the
// bone before it: the body never doubles back through itself, a swerve
// sharper than that is rounded off, and in the runner every bone still
// reaches back along the track by at least cos(`maxBend`) of its length.
// Where the path is shorter than the body (at the start, after the body
// grew past it) the body goes on straight. When the head moves back along
// the body, the path it moved over is taken back.
//
// The bones are those of `skinJointMechanic`'s parts: the anchor, then every
// later part's bones from its head bone on, each hanging from the one
// before. Only their local rotations are written, which the spring bones
// take as the rest pose; a bone's authored local rotation is not kept.
#include <cstddef>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "player/segments/skin_joint_mechanic.h"
#include "utilities/base/game_behaviour.h"

class BodyTrail : public GameBehaviour {
public:
    engine::Ref<SkinJointSystem::SkinJointMechanic> skinJointMechanic;
    /// Largest turn of a bone off the body's direction at its place on the
    /// path, degrees; neighbouring bones differ by at most twice this.
    float maxBend = 20.0f;
    /// Path kept behind the body's end, units of travel: a body that grows
    /// lays its new length where the head went.
    float keptPath = 8.0f;
    /// Travel between two recorded path points, units.
    float pointSpacing = 0.1f;

    /// Reports a missing skinJointMechanic.
    void Awake() override;
    void LateUpdate() override;

    /// Recorded path points behind the anchor.
    std::size_t pathPointCount() const { return path.size() - oldest; }

private:
    /// Where the anchor was after `travel` units of travel, and which way the
    /// body pointed from there (away from the head).
    struct PathPoint {
        float travel = 0.0f;
        engine::Vector3 position;
        engine::Vector3 back;
    };

    /// The anchor, then the bones of the later parts; false when there is no body to lay.
    bool CollectBones();
    /// The body's direction from the anchor as the bones rest on it.
    engine::Vector3 RestBack() const;
    void Seed(const PathPoint& anchor);
    void Record(const engine::Vector3& position, const engine::Vector3& back);
    void Lay();
    /// The path at `travel`, searching from point `cursor` (0: the anchor) on
    /// towards older points, which it moves the cursor along.
    PathPoint At(float travel, std::size_t& cursor) const;
    /// Drops the points more than `keptPath` behind `travel`.
    void Prune(float travel);
    /// Point `index` counted from the anchor (0), newest first.
    const PathPoint& Point(std::size_t index) const { return index == 0 ? anchor : path[path.size() - index]; }

    std::vector<engine::Transform*> bones;
    std::vector<PathPoint> path;  // oldest first, from index `oldest` on
    std::size_t oldest = 0;
    PathPoint anchor;  // where the anchor is now
};
