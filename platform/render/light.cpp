/*
 * Registers colour and intensity as data fields, and keeps the light in EnabledList<Light> from
 * OnEnable until OnDisable.
 */
#include "platform/render/light.h"

#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

const bool registered =
    (RegisterType<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity), true);

}  // namespace

void Light::OnEnable() { EnabledList<Light>::Add(this); }

void Light::OnDisable() { EnabledList<Light>::Remove(this); }

}  // namespace engine
