#pragma once
// The UI's one font, baked glyph by glyph on first use into an Alpha8
// distance-field atlas. Distance fields keep edges sharp from small labels
// to large titles (the shader finds the edge with a smoothstep as wide as a
// screen pixel), so one bake serves every size. Metrics are in ems: multiply
// by the font size.
//
// A missing font file gives one error line; the atlas then has no glyphs and
// text is not drawn. A character the font lacks is drawn as '?'.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/draw/atlas_packer.h"
#include "platform/ui/draw/ui_draw_list.h"

namespace engine {

class FontAtlas {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Glyph {
        float advance = 0.0f;  // ems
        // The quad relative to the pen on the baseline, in ems (y up);
        // empty for blank glyphs such as the space.
        float left = 0.0f;
        float bottom = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        // Its texels in the atlas (row 0 at the glyph's bottom).
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        int index = 0;  // the font's glyph index, for kerning
    };

    explicit FontAtlas(const std::string& path = kDefaultPath, int atlasSize = 1024);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool loaded() const { return font != nullptr; }
    const UIAtlas& atlas() const { return pixels; }

    /// The glyph of `codepoint`, baked now if it is new; a blank one when the
    /// font did not load.
    const Glyph& Get(char32_t codepoint);
    /// Extra space between two glyphs, ems (usually negative).
    float Kerning(const Glyph& first, const Glyph& second);

    float ascent() const { return ascentEm; }
    float descent() const { return descentEm; }  // negative: below the baseline
    /// Baseline to baseline.
    float lineHeight() const { return lineHeightEm; }

private:
    struct FontData;
    int Bake(char32_t codepoint);

    std::unique_ptr<FontData> font;
    UIAtlas pixels;
    AtlasPacker packer;
    std::deque<Glyph> glyphs;  // stays put as it grows: Get's references stay valid
    std::int32_t latin[256];   // glyph slot per codepoint below 256, -1 until baked
    std::unordered_map<char32_t, int> others;
    std::unordered_map<std::uint64_t, float> kerning;  // per pair of glyph indices
    int fallback = -1;                                 // slot of '?'
    bool reportedFull = false;
    float ascentEm = 0.0f;
    float descentEm = 0.0f;
    float lineHeightEm = 0.0f;
};

}  // namespace engine
