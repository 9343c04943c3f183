#include "platform/packages/outline.h"

#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered =
    (RegisterType<Outline>("Outline").Field("color", &Outline::color).Field("width", &Outline::width), true);

}  // namespace
}  // namespace engine
