/*
 * Wraps scene text in a build-list entry whose loader parses it and builds the objects on each
 * load. It needs a current engine at that time, not when the entry is made.
 */
#include "tests/support/json_scene.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_reader.h"

namespace testsupport {

engine::SceneEntry JsonScene(std::string name, std::function<std::string()> text, std::vector<std::string>& errors) {
    // Built before `name` is moved into the entry below.
    std::string label = name + " scene";
    return {std::move(name), "", [text = std::move(text), label = std::move(label), &errors] {
                engine::AssetDatabase& assets = engine::Engine::Current()->assets();
                engine::ReadContext context(label, &assets);
                engine::ObjectReader reader(context, assets);
                const nlohmann::json scene = nlohmann::json::parse(text());
                reader.Begin(scene["objects"], "/objects");
                reader.Step(1 << 20);
                reader.ResolveReferences(false);
                // Collected after the references are resolved, so errors from that step are
                // included.
                for (auto& error : context.errors()) errors.push_back(error.Text());
                return reader.TakeTop();
            }};
}

}  // namespace testsupport
