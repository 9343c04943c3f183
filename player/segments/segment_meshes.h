#pragma once
// The crocodile's body meshes, made in code the first time the assets are
// asked for the paths the body templates name:
//   "meshes/croc_segment"  one body segment, skinned to 3 bones
//                          (joint, front, back), kSegmentLength long
//   "meshes/croc_tail"     the tail, skinned to 4 bones (joint, root, mid,
//                          tip), 2 * kSegmentLength long
//   "meshes/croc_ridge"    the dark back spikes a segment bounces when it joins
//                          (rigid, hung on the segment's back bone)
// Layout: the crocodile looks along +z, so a part runs from its joint at
// z = 0 back to z = -length; the front lip (z > 0) overlaps the part in
// front and moves with the joint bone, which hides the seam when the chain
// bends. Bones sit unturned at (0, 0, 0), (0, 0, 0), (0, 0, -length)...
#include "platform/core/asset.h"

namespace engine {
class Mesh;
}

/// Distance from a segment's front bone to its back bone.
inline constexpr float kSegmentLength = 0.8f;
