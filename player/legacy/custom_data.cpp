/*
 * Routes move speed and sensitivity through the stored settings, while the other values keep the
 * plain accessors of DataBaseValues.
 */
#include "player/legacy/custom_data.h"

#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"

namespace GameDevUtils {

namespace {
const bool registered = (engine::RegisterType<CustomData>("CustomData")
                             .Base<DataBaseValues>()
                             .Field("m_Sensivity", &CustomData::m_Sensivity),
                         true);
}  // namespace

// The field is passed as the default and then takes the result, so a value read once becomes the
// default of the next read.
float CustomData::moveSpeed() {
    m_MoveSpeed = engine::StoredSettings::GetFloat(kMoveSpeedKey, m_MoveSpeed);
    return m_MoveSpeed;
}

void CustomData::SetMoveSpeed(float value) {
    m_MoveSpeed = value;
    engine::StoredSettings::SetFloat(kMoveSpeedKey, value);
}

float CustomData::sensivity() {
    m_Sensivity = engine::StoredSettings::GetFloat(kSensivityKey, m_Sensivity);
    return m_Sensivity;
}

void CustomData::SetSensivity(float value) {
    m_Sensivity = value;
    engine::StoredSettings::SetFloat(kSensivityKey, value);
}

}  // namespace GameDevUtils
