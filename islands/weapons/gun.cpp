/*
 * Registers a gun's two references and reports a missing fire point, without which
 * FiringSystem::LoadGun refuses the gun.
 */
#include "islands/weapons/gun.h"

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered =
    (engine::RegisterType<Gun>("Gun").Field("firePoint", &Gun::firePoint).Field("muzleFlash", &Gun::muzleFlash), true);
}  // namespace

void Gun::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!firePoint) faults.push_back({"firePoint", "is not set; the gun's bullets have nowhere to start"});
}
