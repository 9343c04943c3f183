/*
 * Splits marked-up text into runs of one colour in a single pass. Characters gather in a pending
 * buffer; an accepted tag flushes it in the colour so far and then switches colour, with a stack
 * holding the outer colours. A rejected tag is copied like ordinary characters.
 */
#include "platform/ui/text_markup.h"

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    const char* hex;
};

// The colour names the markup knows, with the usual web values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", "#00FFFF"},   {"black", "#000000"},     {"blue", "#0000FF"},   {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},   {"darkblue", "#0000A0"},  {"fuchsia", "#FF00FF"}, {"green", "#008000"},
    {"grey", "#808080"},   {"gray", "#808080"},      {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},   {"olive", "#808000"},
    {"orange", "#FFA500"}, {"purple", "#800080"},    {"red", "#FF0000"},    {"silver", "#C0C0C0"},
    {"teal", "#008080"},   {"white", "#FFFFFF"},     {"yellow", "#FFFF00"},
};

// Extends the last run when the colour is the same: "a<color=red></color>b" gives the single run
// "ab", as the empty red part adds nothing.
void Append(std::vector<TextRun>& runs, std::string& pending, const Color& color) {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += pending;
    else
        runs.push_back({pending, color});
    pending.clear();
}

}  // namespace

bool ParseMarkupColor(std::string_view value, Color& out) {
    // The size check keeps a lone quote from counting as both ends. Unmatched quotes stay in and
    // make the lookup fail.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return Color::FromHex(value, out);
    for (const NamedColor& named : kNamedColors)
        if (value == named.name) return Color::FromHex(named.hex, out);
    return false;
}

void ParseColorMarkup(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs) {
    runs.clear();
    std::vector<Color> open;  // colours of the enclosing tags
    Color current = baseColor;
    std::string pending;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            std::size_t close = text.find('>', at + 1);
            if (close != std::string_view::npos) {
                // For "<color=red>" at 0, close is 10 and the tag is the 9 characters between.
                std::string_view tag = text.substr(at + 1, close - at - 1);
                constexpr std::string_view kOpen = "color=";
                Color tagged;
                if (tag.substr(0, kOpen.size()) == kOpen && ParseMarkupColor(tag.substr(kOpen.size()), tagged)) {
                    Append(runs, pending, current);
                    open.push_back(current);
                    // Only the base alpha is multiplied in, not the enclosing tag's: tag alpha 0.5
                    // on base alpha 0.5 gives 0.25 at every depth.
                    current = Color(tagged.r, tagged.g, tagged.b, tagged.a * baseColor.a);
                    at = close + 1;
                    continue;
                }
                if (tag == "/color" && !open.empty()) {
                    Append(runs, pending, current);
                    current = open.back();
                    open.pop_back();
                    at = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied, so in "<<color=red>" the first bracket is shown and the
        // tag after it still works.
        pending += text[at];
        ++at;
    }
    // Text after an unclosed tag keeps that tag's colour to the end.
    Append(runs, pending, current);
}

}  // namespace engine
