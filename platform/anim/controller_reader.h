#pragma once
// Links the parts of a controller file into an AnimatorGraph (the format is
// described in animator_controller.h). Each bad piece becomes one DataError
// and is left out; reading never fails as a whole.
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace engine {

/// Fills `graph` from the three parts of `file`; answers the problems found.
std::vector<DataError> ReadController(const std::string& file, const ControllerSection& parameters,
                                      const ControllerSection& clips, const ControllerSection& layers,
                                      AnimatorGraph& graph);

}  // namespace engine
