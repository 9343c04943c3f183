#include "platform/ui/draw/font_atlas.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace engine {
namespace {
// Glyphs are baked with this many pixels to the em; the distance field
// reaches kPadding pixels beyond the outline on each side.
constexpr float kBakeEm = 48.0f;
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// Field values fall by 128 / 6 = 21.3 per pixel going outwards: 128 on the outline, 64 three
// pixels out and 0 at the edge of the padding.
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / static_cast<float>(kPadding);
}  // namespace

struct FontAtlas::FontData {
    // stb_truetype keeps pointers into these bytes instead of copying them, so they must stay
    // unchanged for as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to baked pixels
};

FontAtlas::FontAtlas(const std::string& path, int atlasSize) : packer(atlasSize, atlasSize) {
    pixels.format = UIAtlas::Format::Alpha8;
    pixels.distanceField = true;
    pixels.width = atlasSize;
    pixels.height = atlasSize;
    pixels.pixels.assign(static_cast<std::size_t>(atlasSize) * static_cast<std::size_t>(atlasSize), 0);
    for (std::int32_t& slot : latin) slot = -1;

    auto data = std::make_unique<FontData>();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("UI: cannot open the font " + path + " (package fonts-dejavu-core); text is not drawn");
        return;
    }
    data->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file is caught first, as there would be no bytes for stb_truetype to read.
    const int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
        Log::Error("UI: the font " + path + " is no TrueType font; text is not drawn");
        return;
    }
    data->scale = stbtt_ScaleForMappingEmToPixels(&data->info, kBakeEm);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
    const float toEm = data->scale / kBakeEm;
    ascentEm = static_cast<float>(ascent) * toEm;
    descentEm = static_cast<float>(descent) * toEm;
    // Descent is negative, so subtracting it adds the depth below the baseline.
    lineHeightEm = static_cast<float>(ascent - descent + gap) * toEm;
    font = std::move(data);
    // Must come after the font is set, since Bake reads it. The fallback is still -1 during this
    // call, so a font without '?' gets its own missing-glyph shape (index 0) baked instead.
    fallback = Bake(U'?');
}

FontAtlas::~FontAtlas() = default;

const FontAtlas::Glyph& FontAtlas::Get(char32_t codepoint) {
    static const Glyph blank;
    if (!font) return blank;
    int slot = -1;
    if (codepoint < 256) {
        slot = latin[codepoint];
        if (slot < 0) slot = latin[codepoint] = Bake(codepoint);
    } else {
        auto found = others.find(codepoint);
        // The result is stored even when it is the fallback slot, so a character the font lacks is
        // looked up in it only once.
        slot = found != others.end() ? found->second : (others[codepoint] = Bake(codepoint));
    }
    return slot >= 0 ? glyphs[static_cast<std::size_t>(slot)] : blank;
}

float FontAtlas::Kerning(const Glyph& first, const Glyph& second) {
    if (!font) return 0.0f;
    // The first glyph fills the upper 32 bits and the second the lower, so "AV" and "VA" have
    // separate entries.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(first.index) << 32) | static_cast<std::uint32_t>(second.index);
    auto found = kerning.find(key);
    if (found != kerning.end()) return found->second;
    const float value =
        static_cast<float>(stbtt_GetGlyphKernAdvance(&font->info, first.index, second.index)) * font->scale / kBakeEm;
    kerning.emplace(key, value);
    return value;
}

int FontAtlas::Bake(char32_t codepoint) {
    const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codepoint));
    // Index 0 means the font has no such character; it shares the slot of '?' and takes no atlas
    // room.
    if (index == 0 && fallback >= 0) return fallback;

    Glyph glyph;
    glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * font->scale / kBakeEm;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // Returns null for a glyph without an outline, such as the space. That glyph still gets a slot
    // with its advance, but an empty quad.
    unsigned char* field =
        stbtt_GetGlyphSDF(&font->info, font->scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    if (field) {
        int x = 0, y = 0;
        // The 1 pixel gap keeps neighbours apart. When there is no room the field must be freed
        // before leaving, and the character takes the fallback slot, which is -1 if '?' itself did
        // not fit.
        if (!packer.Place(w, h, 1, x, y)) {
            stbtt_FreeSDF(field, nullptr);
            if (!reportedFull) Log::Error("UI: the glyph atlas is full; new characters are drawn as '?'");
            reportedFull = true;
            return fallback;
        }
        // The field's rows run top down; the atlas's row 0 is the glyph's bottom.
        for (int row = 0; row < h; ++row) {
            const unsigned char* from = field + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
            // Row 0 of the field goes to atlas row y + h - 1 and the last row to y.
            std::uint8_t* to = pixels.pixels.data() +
                               static_cast<std::size_t>(y + h - 1 - row) * static_cast<std::size_t>(pixels.width) +
                               static_cast<std::size_t>(x);
            std::copy(from, from + w, to);
        }
        stbtt_FreeSDF(field, nullptr);
        ++pixels.revision;
        glyph.x = x;
        glyph.y = y;
        glyph.w = w;
        glyph.h = h;
        glyph.left = static_cast<float>(xoff) / kBakeEm;
        glyph.width = static_cast<float>(w) / kBakeEm;
        glyph.height = static_cast<float>(h) / kBakeEm;
        // yoff counts downwards from the baseline to the field's top row, so the sign turns. With
        // yoff = -40 and h = 46 the bottom is -6 / 48 = -0.125 em, padding included.
        glyph.bottom = -static_cast<float>(yoff + h) / kBakeEm;
    }
    glyphs.push_back(glyph);
    return static_cast<int>(glyphs.size()) - 1;
}

}  // namespace engine
