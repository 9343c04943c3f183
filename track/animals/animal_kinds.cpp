/*
 * Registers the species by name at program start, each with AnimalBase as its base.
 */
#include "track/animals/animal_kinds.h"

#include "platform/core/type_registry.h"

namespace {
template <class Species>
bool Register(const char* name) {
    // `template` is required because the type of the call's result depends on Species.
    engine::RegisterType<Species>(name).template Base<AnimalBase>();
    return true;
}

// Register returns true, so the && chain never stops early and reaches the last species.
const bool registered = Register<FennecFox>("FennecFox") &&
                        Register<Gaur>("Gaur") &&
                        Register<GemsBok>("GemsBok") &&
                        Register<MonitorLizard>("MonitorLizard") &&
                        Register<Numbat>("Numbat") &&
                        Register<Kakapo>("Kakapo") &&
                        Register<Kiwi>("Kiwi") &&
                        Register<Macaw>("Macaw") &&
                        Register<Quail>("Quail") &&
                        Register<Seagal>("Seagal") &&
                        Register<ShoeBill>("ShoeBill") &&
                        Register<Valture>("Valture");
}  // namespace
