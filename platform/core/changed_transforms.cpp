/*
 * Keeps one shared list of changed transforms, where each listed transform stores its own index in
 * listedAt and -1 means not listed. Note appends and Forget removes, both without searching. Take
 * hands over the whole list and resets the indices.
 */
#include "platform/core/changed_transforms.h"

#include <cassert>

#include "platform/core/transform.h"

namespace engine {
namespace {
std::vector<Transform*>& Listed() {
    static std::vector<Transform*> listed;
    return listed;
}
}  // namespace

void ChangedTransforms::Watch(Transform& transform) {
    ++transform.watchers;
    if (transform.dirty) Note(transform);
}

void ChangedTransforms::Unwatch(Transform& transform) {
    assert(transform.watchers > 0 && "unwatching a transform nobody watches");
    if (--transform.watchers == 0) Forget(transform);
}

void ChangedTransforms::Take(std::vector<Transform*>& out) {
    out.clear();
    out.swap(Listed());
    for (Transform* transform : out) {
        transform->listedAt = -1;
        // A clean transform walks its children again at its next change.
        transform->localToWorldMatrix();
    }
}

void ChangedTransforms::Note(Transform& transform) {
    if (transform.watchers == 0 || transform.listedAt >= 0) return;
    auto& listed = Listed();
    transform.listedAt = static_cast<int>(listed.size());
    listed.push_back(&transform);
}

void ChangedTransforms::Forget(Transform& transform) {
    if (transform.listedAt < 0) return;
    auto& listed = Listed();
    Transform* last = listed.back();
    // The last entry fills the gap: removing B from [A, B, C] leaves [A, C], with C.listedAt now
    // 1.
    listed[static_cast<std::size_t>(transform.listedAt)] = last;
    last->listedAt = transform.listedAt;
    listed.pop_back();
    // This must come last, because a transform that is itself the last entry has just had its old
    // index written back.
    transform.listedAt = -1;
}

}  // namespace engine
