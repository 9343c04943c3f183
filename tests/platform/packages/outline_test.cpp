/*
 * Reads a game object from a JSON description and checks that its Outline component carries the
 * colour, width and enabled flag given there, with no errors left in the read context.
 */
#include "platform/packages/outline.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_reader.h"

namespace engine {
namespace {

TEST(Outline, ADataFileSetsItsColourWidthAndEnabledFlag) {
    Engine engine(EngineConfig{SNAPJAW_FIXTURES});
    const nlohmann::json description = {
        {"name", "Cow"},
        {"components", {{{"type", "Outline"}, {"enabled", false}, {"color", {0, 1, 0, 1}}, {"width", 6}}}}};
    ReadContext context("cow.json", &engine.assets());
    std::unique_ptr<GameObject> object = ObjectReader::ReadTemplate(description, context, engine.assets());
    // The object is dereferenced below, so a failed read has to end the test here.
    ASSERT_TRUE(object);
    EXPECT_TRUE(context.errors().empty());
    const Outline* outline = object->GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->enabled());
    EXPECT_EQ(outline->color, Color::green());
    EXPECT_EQ(outline->width, 6.0f);
}

}  // namespace
}  // namespace engine
