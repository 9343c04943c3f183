#pragma once
// The poison ball: the crocodile's body takes it and loses one segment
// (none while only head and tail are left); its level and health stay.
// Never eatable: the jaw opens as it comes near and, since the ball also
// answers the jaw moving away, closes again when the crocodile passes it.
#include "track/animals/i_eatable.h"
#include "track/animals/i_effectable.h"
#include "track/collectables/collection_base.h"

class PoisonBall final : public CollectionBase, public IEatable, public IEffectable {
public:
    bool CanEat(std::int32_t) override { return false; }
    void Effect() override {}
    void NullEffect() override {}

    void OnTriggerEnter(engine::Collider& other) override;
};
