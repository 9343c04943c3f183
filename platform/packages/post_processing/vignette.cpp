/*
 * Registers the vignette's colour, intensity, smoothness and centre with the type registry under
 * their field names; the component has no behaviour of its own.
 */
#include "platform/packages/post_processing/vignette.h"

#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = (RegisterType<Vignette>("Vignette")
                             .Field("color", &Vignette::color)
                             .Field("intensity", &Vignette::intensity)
                             .Field("smoothness", &Vignette::smoothness)
                             .Field("center", &Vignette::center),
                         true);

}  // namespace

}  // namespace engine
