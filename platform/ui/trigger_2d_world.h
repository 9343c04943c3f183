#pragma once
// The meeting pairs of 2D colliders (see collider_2d.h), kept from one
// physics step to the next so that only changes are announced.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace engine {

class Collider2D;

class Trigger2DWorld {
public:
    /// Finds the pairs that meet now and calls the enter / exit hooks for
    /// the changes since the last step: exits first, then enters.
    void Step();
    /// `collider` stops taking part (disabled, deactivated or destroyed):
    /// its announced pairs end now.
    void Leave(Collider2D& collider);
    /// Number of pairs that meet, for tests.
    std::size_t pairCount() const { return meeting.size(); }

private:
    struct Pair {
        std::uint32_t first = 0;  // instance ids, first < second
        std::uint32_t second = 0;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool announced = false;  // enter delivered
    };
    struct Shape {
        Collider2D* collider;
        const void* body;  // the attached Rigidbody2D, for comparing only
        Vector2 corners[4];
    };
    struct Change {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        std::uint32_t first;
        std::uint32_t second;
        bool enter;
    };

    Pair* Find(std::uint32_t first, std::uint32_t second);

    std::vector<Pair> meeting;  // sorted by (first, second)
    std::vector<Pair> found;    // scratch, reused every step
    std::vector<Shape> shapes;
    std::vector<Change> changes;
};

}  // namespace engine
