#pragma once
// The painters of generated pictures, by name: a Sprite of shape Generated
// names one with its `generator` ("coin", "gear", ...). The game ships no
// image files, so content code registers a painter per picture, once, at
// start-up; the UI renderer calls it when a picture is first drawn at a new
// size, with a transparent canvas of that size.
//
// The engine's own pictures (white icons, so an Image's colour tints them,
// unless noted): "coin" (gold), "star" (gold), "lock", "gear", "sound",
// "mute", "vibrate", "arrow" (pointing right), "check", "cross".
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/draw/picture_canvas.h"

namespace engine {

using PicturePainter = std::function<void(PictureCanvas&)>;

/// Registers the painter of `name`, replacing one of the same name for
/// pictures painted from then on.
void RegisterPicture(const std::string& name, PicturePainter painter);
/// nullptr when no painter has that name.
const PicturePainter* FindPicture(const std::string& name);
/// Changes with every registration, so that names which had no painter are
/// looked up again.
std::uint32_t PictureRegistryRevision();

}  // namespace engine
