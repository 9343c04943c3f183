#pragma once
// A gunner's weapon as a shared data asset (assets/data/weapons/*.json):
// which gun model its firing system shows and the numbers it fires by.
//
//   {"type": "WeaponData", "guntype": "AKM",
//    "dataSheet": {"megSize": 30, "fireRate": 0.35, "damage": 3}}
//
// A file whose numbers cannot work (a fire rate of 0 or less, negative
// damage or magazine, a gun type past M4) is reported at the field.
#include <cstdint>

#include "platform/core/asset.h"

/// Which gun model a weapon shows; the index into FiringSystem::guns.
enum class GunType : std::int32_t { Pistol = 0, AKM = 1, M4 = 2 };
inline constexpr std::int32_t kGunTypeCount = 3;

class WeaponData final : public engine::Asset {
public:
    struct Data {
        /// Magazine after a reload.
        std::int32_t megSize = 0;
        /// Seconds between two bullets.
        float fireRate = 0.5f;
        /// Damage of each bullet.
        std::int32_t damage = 1;
    };

    GunType guntype = GunType::Pistol;
    Data dataSheet;

    void Loaded(engine::ReadContext& context) override;
};
