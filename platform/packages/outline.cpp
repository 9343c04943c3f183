/*
 * Registers the outline's colour and width by name and keeps the component listed as an
 * OutlineSource from OnEnable until OnDisable.
 */
#include "platform/packages/outline.h"

#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

const bool registered =
    (RegisterType<Outline>("Outline").Field("color", &Outline::color).Field("width", &Outline::width), true);

}  // namespace

void Outline::OnEnable() { EnabledList<OutlineSource>::Add(this); }

void Outline::OnDisable() { EnabledList<OutlineSource>::Remove(this); }

}  // namespace engine
