/*
 * Tracks which 2D colliders overlap and tells both sides when an overlap begins or ends. Step
 * takes a snapshot of the enabled colliders, tests them pair by pair and compares the sorted
 * result with the previous list; the differences are delivered once the new list is in place.
 * Leave ends one collider's pairs outside that cycle. Hooks may change the pair list, so delivery
 * works on copied entries and looks pairs up again.
 */
#include "platform/ui/trigger_2d_world.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/rigidbody_2d.h"

namespace engine {
namespace {

// Orders pairs by first id, then second: (3, 7) before (3, 9) before (4, 1). Sorting, merging and
// Find must all use this same order.
bool PairBefore(std::uint32_t a1, std::uint32_t a2, std::uint32_t b1, std::uint32_t b2) {
    return a1 != b1 ? a1 < b1 : a2 < b2;
}

/// Separating-axis test of two convex quads. Touching edges do not count,
/// and a quad without area meets nothing.
bool QuadsOverlap(const Vector2 (&p)[4], const Vector2 (&q)[4]) {
    for (const Vector2(*shape)[4] : {&p, &q}) {
        for (int i = 0; i < 4; ++i) {
            Vector2 edge = (*shape)[(i + 1) % 4] - (*shape)[i];
            // The axis needs no normalizing, since both quads are projected on it and scaled
            // alike.
            Vector2 axis = Vector2::Perpendicular(edge);
            float pMin = Vector2::Dot(axis, p[0]), pMax = pMin;
            float qMin = Vector2::Dot(axis, q[0]), qMax = qMin;
            for (int k = 1; k < 4; ++k) {
                float pk = Vector2::Dot(axis, p[k]);
                float qk = Vector2::Dot(axis, q[k]);
                pMin = std::min(pMin, pk);
                pMax = std::max(pMax, pk);
                qMin = std::min(qMin, qk);
                qMax = std::max(qMax, qk);
            }
            // Spans 0..2 and 2..5 only touch, and 2 <= 2 counts as a gap. An edge of zero length
            // gives a zero axis, where all projections are 0, so a collapsed quad ends here too.
            if (pMax <= qMin || qMax <= pMin) return false;
        }
    }
    return true;
}

/// Calls the hook on the enabled components of `self`'s object, unless that
/// object is being destroyed.
void Deliver(Collider2D& self, Collider2D& other, bool enter) {
    GameObject& object = self.gameObject();
    if (object.IsDestroyPending()) return;
    // Hooks may add components: index, and re-read the size.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        // Checked just before each call, since an earlier hook may have disabled or destroyed this
        // component.
        if (!component->isActiveAndEnabled() || component->IsDestroyPending()) continue;
        if (enter)
            component->OnTriggerEnter2D(other);
        else
            component->OnTriggerExit2D(other);
    }
}

void DeliverBoth(Collider2D& a, Collider2D& b, bool enter) {
    Deliver(a, b, enter);
    Deliver(b, a, enter);
}

}  // namespace

Trigger2DWorld::Pair* Trigger2DWorld::Find(std::uint32_t first, std::uint32_t second) {
    // Needs meeting to be sorted. The search gives the first pair not before the key, which may be
    // a different pair, hence the equality check.
    auto it = std::lower_bound(meeting.begin(), meeting.end(), std::make_pair(first, second),
                               [](const Pair& pair, const std::pair<std::uint32_t, std::uint32_t>& key) {
                                   return PairBefore(pair.first, pair.second, key.first, key.second);
                               });
    return it != meeting.end() && it->first == first && it->second == second ? &*it : nullptr;
}

void Trigger2DWorld::Step() {
    shapes.clear();
    for (const Ref<Collider2D>& ref : Collider2D::EnabledColliders()) {
        Collider2D* collider = ref.Get();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        // The raw pointers kept here are used only while searching for pairs, before any hook
        // runs.
        Shape shape{collider, collider->attachedRigidbody(), {}};
        collider->GetWorldQuad(shape.corners);
        shapes.push_back(shape);
    }

    found.clear();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const Shape& a = shapes[i];
            const Shape& b = shapes[j];
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            // One side must have a body, and colliders on the same body never meet each other.
            if ((!a.body && !b.body) || a.body == b.body) continue;
            if (!QuadsOverlap(a.corners, b.corners)) continue;
            Pair pair;
            pair.a.Reset(a.collider);
            pair.b.Reset(b.collider);
            pair.first = a.collider->InstanceId();
            pair.second = b.collider->InstanceId();
            // The smaller id goes first, so a pair has one key whatever the listing order: ids 9
            // and 4 become (4, 9). The references swap along with the ids.
            if (pair.first > pair.second) {
                std::swap(pair.first, pair.second);
                std::swap(pair.a, pair.b);
            }
            found.push_back(pair);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Pair& x, const Pair& y) { return PairBefore(x.first, x.second, y.first, y.second); });

    // Merge the sorted lists: gone pairs exit, new pairs enter.
    changes.clear();
    // With old pairs (1,2), (3,4) and new pairs (1,2), (2,5), the walk keeps (1,2), records an
    // enter for (2,5) and then an exit for (3,4).
    std::size_t old = 0, now = 0;
    while (old < meeting.size() || now < found.size()) {
        const bool takeOld = now == found.size() ||
                             (old < meeting.size() && PairBefore(meeting[old].first, meeting[old].second,
                                                                 found[now].first, found[now].second));
        const bool same = old < meeting.size() && now < found.size() && meeting[old].first == found[now].first &&
                          meeting[old].second == found[now].second;
        if (same) {
            // New entries start unannounced; without this copy the pair's later exit would be
            // dropped.
            found[now].announced = meeting[old].announced;
            ++old;
            ++now;
        } else if (takeOld) {
            const Pair& gone = meeting[old++];
            if (gone.announced) changes.push_back({gone.a, gone.b, gone.first, gone.second, false});
        } else {
            const Pair& fresh = found[now++];
            changes.push_back({fresh.a, fresh.b, fresh.first, fresh.second, true});
        }
    }
    // Swapped before delivery, so that Find, and Leave when called from a hook, work on the
    // current pairs.
    meeting.swap(found);

    // Exits first, so a needle moving from one zone to the next leaves the
    // old one before it enters the new one.
    for (bool enter : {false, true}) {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const Change& change = changes[i];
            if (change.enter != enter) continue;
            // Resolved for each change, since an earlier hook may have destroyed a collider.
            Collider2D* a = change.a.Get();
            Collider2D* b = change.b.Get();
            if (!a || !b) continue;
            if (enter) {
                // A hook of an earlier change may have switched one of them off.
                Pair* pair = Find(change.first, change.second);
                if (!pair || pair->announced) continue;
                // Set before the hooks run: if one of them makes a collider leave, Leave sees the
                // pair as announced and delivers its exit.
                pair->announced = true;
            }
            DeliverBoth(*a, *b, enter);
        }
    }
}

void Trigger2DWorld::Leave(Collider2D& collider) {
    const std::uint32_t id = collider.InstanceId();
    // Holds copies, because the hooks called below may alter meeting.
    std::vector<Pair> ending;
    auto touches = [id](const Pair& pair) { return pair.first == id || pair.second == id; };
    for (const Pair& pair : meeting)
        if (touches(pair) && pair.announced) ending.push_back(pair);
    // Erased before the hooks run, so a nested Leave can't end the same pairs twice. remove_if
    // keeps the remaining order, which Find relies on.
    meeting.erase(std::remove_if(meeting.begin(), meeting.end(), touches), meeting.end());
    for (const Pair& pair : ending) {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (a && b) DeliverBoth(*a, *b, false);
    }
}

}  // namespace engine
