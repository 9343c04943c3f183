/*
 * Registers the weapon asset's types and checks its numbers once they are loaded. Each check
 * stands alone, so one load can report several bad fields.
 */
#include "islands/weapons/weapon_data.h"

#include <string>

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered = [] {
    engine::RegisterEnum<GunType>({{"Pistol", 0}, {"AKM", 1}, {"M4", 2}});
    engine::RegisterType<WeaponData::Data>("WeaponData.Data")
        .Field("megSize", &WeaponData::Data::megSize)
        .Field("fireRate", &WeaponData::Data::fireRate)
        .Field("damage", &WeaponData::Data::damage);
    engine::RegisterType<WeaponData>("WeaponData")
        .Field("guntype", &WeaponData::guntype)
        .Field("dataSheet", &WeaponData::dataSheet);
    return true;
}();
}  // namespace

void WeaponData::Loaded(engine::ReadContext& context) {
    // The enum has a fixed underlying type and can hold a number with no name, so the range is
    // tested on the integer; FiringSystem uses it as an index.
    const auto gun = static_cast<std::int32_t>(guntype);
    if (gun < 0 || gun >= kGunTypeCount)
        context.Error("/guntype", "is " + std::to_string(gun) + "; a gun type is Pistol, AKM or M4 (0 to 2)");
    // Written as a negated comparison so that NaN is refused too; 0.35 passes and gives just under
    // three bullets a second.
    if (!(dataSheet.fireRate > 0.0f))
        context.Error("/dataSheet/fireRate",
                      "is " + std::to_string(dataSheet.fireRate) + "; the seconds between two bullets must be above 0");
    if (dataSheet.damage < 0)
        context.Error("/dataSheet/damage", "is " + std::to_string(dataSheet.damage) + "; damage is 0 or more");
    if (dataSheet.megSize < 0)
        context.Error("/dataSheet/megSize",
                      "is " + std::to_string(dataSheet.megSize) + "; a magazine holds 0 bullets or more");
}
