/*
 * Keeps painters in one map by name, with a counter that each registration raises so a failed
 * look-up can be retried.
 */
#include "platform/ui/draw/picture_registry.h"

#include <map>

namespace engine {
namespace {
struct Registry {
    std::map<std::string, PicturePainter, std::less<>> painters;
    std::uint32_t revision = 0;
};
// Built on first use: content registers from static initialisers too.
Registry& Painters() {
    static Registry registry;
    return registry;
}
}  // namespace

void RegisterPicture(const std::string& name, PicturePainter painter) {
    Registry& registry = Painters();
    registry.painters[name] = std::move(painter);
    ++registry.revision;
}

// The pointer leads into the map: registering the same name again replaces the painter behind it,
// other names leave it valid.
const PicturePainter* FindPicture(const std::string& name) {
    const Registry& registry = Painters();
    auto found = registry.painters.find(name);
    return found != registry.painters.end() ? &found->second : nullptr;
}

std::uint32_t PictureRegistryRevision() { return Painters().revision; }

}  // namespace engine
