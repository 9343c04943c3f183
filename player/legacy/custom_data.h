#pragma once
// The legacy controllers' settings with the move speed and the sensitivity
// kept in the stored settings ("MoveSpeed", "Sensivity"), so a tuning made
// on the device survives the run. Every read goes to the store (the field
// is the default and takes what was read); every write stores at once.
//
// It has a sensitivity field of its own, behind the property; the inherited
// m_Sensivity, which the controllers read directly, keeps its own value.
#include "player/legacy/data_base_values.h"

namespace GameDevUtils {

class CustomData : public DataBaseValues {
public:
    static constexpr const char* kMoveSpeedKey = "MoveSpeed";
    static constexpr const char* kSensivityKey = "Sensivity";

    float m_Sensivity = 2.0f;

    float moveSpeed() override;
    void SetMoveSpeed(float value) override;
    float sensivity() override;
    void SetSensivity(float value) override;
};

}  // namespace GameDevUtils
