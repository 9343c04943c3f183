#pragma once
// A build-list entry whose scene a test writes as JSON text,
// {"objects": [...]}, in the format of the scene files.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"

namespace testsupport {

/// Reads the text `text` gives at every load of the scene; the data errors
/// met are added to `errors`, which must outlive the entry.
engine::SceneEntry JsonScene(std::string name, std::function<std::string()> text, std::vector<std::string>& errors);

}  // namespace testsupport
