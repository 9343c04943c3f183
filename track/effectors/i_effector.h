#pragma once
// A scene object that fires the effect named `Id` on what touches it.
#include <string>

#include "platform/core/vector3.h"

namespace KESTRAVO::InteractSyetem {

class IEffector {
public:
    virtual ~IEffector() = default;
    virtual const std::string& Id() const = 0;
    /// Where the last toucher stood when the effect fired (world space).
    virtual engine::Vector3 effectPoint() const = 0;
};

}  // namespace KESTRAVO::InteractSyetem
