#pragma once
// A snapshot of the open scenes as one JSON document: every object's path,
// active flag, world position / rotation / scale, and each component with
// every registered field (references written as paths).
#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::ordered_json DumpScenes(Engine& engine);

}  // namespace engine
