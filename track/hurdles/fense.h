#pragma once
// A fence. A front fence knocks the crocodile back 8 units and stays solid.
// A side fence goes soft (collider off) and pushes the crocodile 1.5 units
// further from the track's centre line (back 6 units when it is exactly on
// it); the fence is solid again when the push is over. Both cost a level.
#include <cstdint>

#include "track/hurdles/hurdle_base.h"

class Fense : public HurdleBase {
public:
    enum class FenseType : std::int32_t { front = 0, Side = 1 };

    FenseType fenseType = FenseType::front;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static const bool registered;
};
