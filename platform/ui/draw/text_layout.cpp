/*
 * Turns coloured text runs into glyph quads in three passes. Decode flattens the runs into one
 * list of characters, BreakLines gives each a pen position and cuts the list into index ranges
 * through EndLine, and Layout aligns those ranges in the rectangle and adds the quads. The passes
 * share `placed` and `lines`, so they must run in that order.
 */
#include "platform/ui/draw/text_layout.h"

#include <string_view>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;  // drawn as the font's fallback

/// The code point at `at`, moving `at` past it; broken sequences give one
/// replacement per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (more < 0 || at + static_cast<std::size_t>(more) > text.size()) return kReplacement;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, `more` is 2 and the value grows
    // from 0x2 to 0x82 to 0x20AC.
    char32_t value = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        // Only the lead byte has been consumed here, so the bytes after it are decoded afresh.
        if ((next & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(more);
    return value;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

void TextLayout::Decode(FontAtlas& font, const std::vector<TextRun>& runs) {
    placed.clear();
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::string& text = runs[run].text;
        for (std::size_t at = 0; at < text.size();) {
            char32_t c = NextCodepoint(text, at);
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            Placed entry;
            entry.codepoint = c;
            // A null glyph marks a line break, and BreakLines tests for that instead of the code
            // point.
            entry.glyph = c == U'\n' ? nullptr : &font.Get(c);
            entry.run = static_cast<std::uint32_t>(run);
            placed.push_back(entry);
        }
    }
}

void TextLayout::EndLine(std::size_t begin, std::size_t end, float fontSize) {
    while (end > begin && IsSpace(placed[end - 1].codepoint)) --end;
    // Measured to the end of the last character kept, so trailing spaces do not shift centred or
    // right-aligned lines.
    const float width = end > begin ? placed[end - 1].x + placed[end - 1].glyph->advance * fontSize : 0.0f;
    lines.push_back({begin, end, width});
}

// Walks the characters with a pen that restarts at 0 on each line, and steps back to the start of
// a word that has to move down.
void TextLayout::BreakLines(FontAtlas& font, float fontSize, float wrapWidth) {
    lines.clear();
    std::size_t lineBegin = 0;
    std::size_t lastSpace = 0;
    bool spaceSeen = false;
    float pen = 0.0f;
    const FontAtlas::Glyph* previous = nullptr;
    auto startLine = [&](std::size_t at) {
        lineBegin = at;
        spaceSeen = false;
        pen = 0.0f;
        previous = nullptr;
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Placed& c = placed[i];
        if (!c.glyph) {
            EndLine(lineBegin, i, fontSize);
            startLine(i + 1);
            continue;
        }
        const float kern = previous ? font.Kerning(*previous, *c.glyph) * fontSize : 0.0f;
        c.x = pen + kern;
        // Spaces may hang past the edge. Requiring `i > lineBegin` leaves at least one character
        // on each line, without which a glyph wider than the area would loop forever. A width of 0
        // or less turns wrapping off.
        const bool overflows = !IsSpace(c.codepoint) && i > lineBegin && wrapWidth > 0.0f &&
                               c.x + c.glyph->advance * fontSize > wrapWidth + 1e-3f;
        if (overflows) {
            // Break after the last space that follows some of the line's text,
            // else before this character, and lay the rest out again from the
            // new line's start.
            std::size_t next = i;
            // With advances of 10, no kerning and a width of 40, "ab cd" overflows at 'd' (index
            // 4). The line ends at the space, index 2, and layout resumes at 'c', index 3.
            if (spaceSeen && lastSpace > lineBegin) {
                next = lastSpace + 1;
                EndLine(lineBegin, lastSpace, fontSize);
            } else {
                EndLine(lineBegin, i, fontSize);
            }
            startLine(next);
            // The loop's own increment then lands on `next`.
            i = next - 1;
            continue;
        }
        if (IsSpace(c.codepoint)) {
            lastSpace = i;
            spaceSeen = true;
        }
        pen = c.x + c.glyph->advance * fontSize;
        previous = c.glyph;
    }
    // Runs even when nothing is left, so there is at least one line, which Layout's `lines.size()
    // - 1` relies on. Text ending in a newline gets an empty last line.
    EndLine(lineBegin, placed.size(), fontSize);
}

void TextLayout::Layout(FontAtlas& font, const std::vector<TextRun>& runs, float fontSize, TextAnchor alignment,
                        const Rect& area, float alpha, UIMesh& out) {
    // Cleared before the early return, so lineCount gives 0 instead of the previous label's count.
    lines.clear();
    if (!font.loaded() || runs.empty() || fontSize <= 0.0f) return;
    Decode(font, runs);
    BreakLines(font, fontSize, area.width);

    const int anchor = static_cast<int>(alignment);
    // Anchors are numbered row by row: 5 gives column 2 and row 1, middle right.
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    const float lineHeight = font.lineHeight() * fontSize;
    // One line spans ascent to descent, and each further one adds a line height. With ascent 0.8,
    // descent -0.2, line height 1.2 and size 10, three lines take 10 + 24 = 34.
    const float blockHeight =
        (font.ascent() - font.descent()) * fontSize + static_cast<float>(lines.size() - 1) * lineHeight;
    const float top = row == 0   ? area.yMax()
                      : row == 1 ? area.center().y + blockHeight * 0.5f
                                 : area.yMin() + blockHeight;
    const UIAtlas& atlas = font.atlas();
    const float texelU = 1.0f / static_cast<float>(atlas.width);
    const float texelV = 1.0f / static_cast<float>(atlas.height);

    float baseline = top - font.ascent() * fontSize;
    for (const Line& line : lines) {
        const float left = column == 0   ? area.xMin()
                           : column == 1 ? area.center().x - line.width * 0.5f
                                         : area.xMax() - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Placed& c = placed[i];
            const FontAtlas::Glyph& g = *c.glyph;
            // A glyph with no texels needs no quad; its advance is already in the positions of the
            // characters after it.
            if (g.w == 0) continue;
            Color color = runs[c.run].color;
            color.a *= alpha;
            out.AddQuad(Rect(left + c.x + g.left * fontSize, baseline + g.bottom * fontSize, g.width * fontSize,
                             g.height * fontSize),
                        Rect(g.x * texelU, g.y * texelV, g.w * texelU, g.h * texelV), color);
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
