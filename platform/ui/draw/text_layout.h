#pragma once
// Places a label's glyphs in its rectangle: colour runs, '\n' line breaks,
// word wrap when a line is wider than the rectangle (a word wider than a
// whole line is split between characters), and the alignment. Lines that
// do not fit the rectangle's height are still drawn, above and below it as
// the alignment puts them. Local units (canvas units), y up.
#include <cstdint>
#include <vector>

#include "platform/ui/draw/font_atlas.h"
#include "platform/ui/draw/ui_mesh.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace engine {

class TextLayout {
public:
    /// Adds a quad per visible glyph of `runs` to `out`, `fontSize` units to
    /// the em, each in its run's colour with alpha times `alpha`.
    void Layout(FontAtlas& font, const std::vector<TextRun>& runs, float fontSize, TextAnchor alignment,
                const Rect& area, float alpha, UIMesh& out);
    /// Lines of the last layout.
    int lineCount() const { return static_cast<int>(lines.size()); }

private:
    struct Placed {
        char32_t codepoint = 0;
        const FontAtlas::Glyph* glyph = nullptr;
        std::uint32_t run = 0;
        float x = 0.0f;  // pen position in its line, units
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;  // trailing spaces excluded
        float width = 0.0f;
    };
    void Decode(FontAtlas& font, const std::vector<TextRun>& runs);
    void BreakLines(FontAtlas& font, float fontSize, float wrapWidth);
    void EndLine(std::size_t begin, std::size_t end, float fontSize);

    std::vector<Placed> placed;  // scratch, kept between labels
    std::vector<Line> lines;
};

}  // namespace engine
