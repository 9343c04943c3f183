/*
 * Registers the settings asset and its tuning fields by name during static initialisation.
 * CustomData names this type as its base, so a field renamed here affects that variant's inherited
 * fields too.
 */
#include "player/legacy/data_base_values.h"

#include "platform/core/type_registry.h"

namespace GameDevUtils {

namespace {
const bool registered = (engine::RegisterType<DataBaseValues>("DataBaseValues")
                             .Field("m_MoveSpeed", &DataBaseValues::m_MoveSpeed)
                             .Field("m_RotationSpeed", &DataBaseValues::m_RotationSpeed)
                             .Field("m_JumpForce", &DataBaseValues::m_JumpForce)
                             .Field("m_Sensivity", &DataBaseValues::m_Sensivity)
                             .Field("m_AnimationMultiplier", &DataBaseValues::m_AnimationMultiplier),
                         true);
}  // namespace

}  // namespace GameDevUtils
