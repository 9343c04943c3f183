#pragma once
// The orb: the crocodile's body takes it for one segment, one level and 5
// maximum health. Always eatable; the jaw's approach changes nothing on it.
#include "track/animals/i_eatable.h"
#include "track/animals/i_effectable.h"
#include "track/collectables/collection_base.h"

class Collectable final : public CollectionBase, public IEatable, public IEffectable {
public:
    bool CanEat(std::int32_t) override { return true; }
    void Effect() override {}
    void NullEffect() override {}

    void OnTriggerEnter(engine::Collider& other) override;
};
