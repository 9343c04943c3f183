/*
 * Fills an event payload in one call and registers its fields by name for the engine's data.
 */
#include "utilities/event_channels/data_container.h"

#include "platform/core/type_registry.h"

namespace Quorvel::EventSystem {

// Replaces all four fields, so a reused container keeps nothing from its previous event.
void DataContainer::SetData(engine::GameObject* newObj, std::int32_t newHitCount, std::string newDamage,
                            engine::AudioClip* newSfx) {
    obj = newObj;
    hitCount = newHitCount;
    // Taken by value and then moved, so text passed as a temporary is not copied.
    damage = std::move(newDamage);
    sfx = newSfx;
}

namespace {
const bool registered = (engine::RegisterType<DataContainer>("DataContainer")
                             .Field("obj", &DataContainer::obj)
                             .Field("hitCount", &DataContainer::hitCount)
                             .Field("damage", &DataContainer::damage)
                             .Field("sfx", &DataContainer::sfx),
                         true);
}  // namespace

}  // namespace Quorvel::EventSystem
