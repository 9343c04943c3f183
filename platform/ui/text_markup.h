#pragma once
// Colour markup of text labels: <color=yellow>...</color>, <color=#RRGGBB>
// and <color=#RRGGBBAA> (the value may be quoted). Tags nest. Anything else
// that looks like a tag, a colour that cannot be read, or a closing tag
// without an opening one is shown as text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace engine {

/// A piece of text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
};

/// Splits `text` into runs. Untagged text has `baseColor`; tagged text has
/// the tag's colour with its alpha times the base alpha. Neighbouring runs
/// of the same colour are merged; empty text gives no runs.
void ParseColorMarkup(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs);

/// A markup colour value: a name (red, yellow, orange, ...) or #RRGGBB[AA].
bool ParseMarkupColor(std::string_view value, Color& out);

}  // namespace engine
