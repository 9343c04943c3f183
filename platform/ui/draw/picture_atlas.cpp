/*
 * Paints named pictures into one fixed-size RGBA atlas and hands out their UV rectangles. Find
 * returns a cached rectangle when the name was already painted at that size; otherwise it looks
 * the painter up and has Paint place, draw and edge-bleed the picture. Failures are remembered per
 * name together with the registry revision, so a failing name costs little on later calls. A white
 * patch is placed first, giving untextured shapes a point to sample in the same atlas.
 */
#include "platform/ui/draw/picture_atlas.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/draw/picture_registry.h"

namespace engine {
namespace {
constexpr int kWhiteSide = 4;
constexpr int kGap = 2;
}  // namespace

PictureAtlas::PictureAtlas(int atlasSize) : packer(atlasSize, atlasSize) {
    pixels.format = UIAtlas::Format::Rgba8;
    pixels.width = atlasSize;
    pixels.height = atlasSize;
    pixels.pixels.assign(static_cast<std::size_t>(atlasSize) * static_cast<std::size_t>(atlasSize) * 4, 0);
    int x = 0, y = 0;
    packer.Place(kWhiteSide, kWhiteSide, kGap, x, y);
    for (int row = 0; row < kWhiteSide; ++row)
        std::fill_n(pixels.pixels.begin() + (static_cast<std::ptrdiff_t>(y + row) * atlasSize + x) * 4, kWhiteSide * 4,
                    std::uint8_t{255});
    // The middle of the patch, two texels from each edge, so bilinear filtering there reads
    // nothing but white.
    white = Vector2((x + kWhiteSide * 0.5f) / atlasSize, (y + kWhiteSide * 0.5f) / atlasSize);
    pixels.revision = 1;
}

bool PictureAtlas::Find(const std::string& generator, int width, int height, const std::string& user, Rect& uv) {
    // Clamped before the lookup, so sizes outside the range share one entry with the nearest
    // allowed size.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    auto found = names.find(generator);
    if (found == names.end()) found = names.emplace(generator, Named{}).first;
    Named& named = found->second;
    // Searched before the missing flag is tested: sizes painted earlier stay available after
    // another size of the same name failed.
    for (const Painted& painted : named.sizes)
        if (painted.width == width && painted.height == height) {
            uv = painted.uv;
            return true;
        }
    // The flag covers the whole name, not one size, and holds until the registry revision changes;
    // then the name is tried again.
    if (named.missing && named.missingRevision == PictureRegistryRevision()) return false;
    const std::string sprite = user.empty() ? "a sprite made in code" : "sprite " + user;

    if (!FindPicture(generator)) {
        named.missing = true;
        named.missingRevision = PictureRegistryRevision();
        if (!named.reported)
            Log::Error("UI: no picture is painted by the name \"" + generator + "\" (" + sprite +
                       "); it is drawn as a plain panel");
        // Never reset, so a name gives one error line at most, even when it fails again after a
        // registry change.
        named.reported = true;
        return false;
    }
    if (!Paint(generator, width, height, uv)) {
        named.missing = true;
        named.missingRevision = PictureRegistryRevision();
        if (!named.reported)
            Log::Error("UI: the picture atlas is full; \"" + generator + "\" (" + sprite +
                       ") is drawn as a plain panel");
        named.reported = true;
        return false;
    }
    named.missing = false;
    named.sizes.push_back({width, height, uv});
    return true;
}

bool PictureAtlas::Paint(const std::string& generator, int width, int height, Rect& uv) {
    int x = 0, y = 0;
    if (!packer.Place(width, height, kGap, x, y)) return false;
    // The painter draws straight into the atlas: the pointer is the picture's first texel (4 bytes
    // each) and the last argument the distance from row to row in texels. The call below relies on
    // Find having checked that the painter exists.
    PictureCanvas canvas(width, height, pixels.pixels.data() + (static_cast<std::size_t>(y) * pixels.width + x) * 4,
                         pixels.width);
    (*FindPicture(generator))(canvas);
    BleedEdges(x, y, width, height);
    ++pixels.revision;
    const float w = static_cast<float>(pixels.width);
    const float h = static_cast<float>(pixels.height);
    // The gap is left out. A 64 x 64 picture at (6, 0) in a 1024 atlas gets x = 6 / 1024 and width
    // 64 / 1024.
    uv = Rect(x / w, y / h, width / w, height / h);
    return true;
}

void PictureAtlas::BleedEdges(int x0, int y0, int width, int height) {
    // Two passes reach two texels out, which is as far as bilinear
    // filtering of a picture drawn at half its size looks.
    auto texel = [&](int x, int y) {
        return pixels.pixels.data() + (static_cast<std::size_t>(y0 + y) * pixels.width + (x0 + x)) * 4;
    };
    // Marks the texels that have a colour to give, at first those with any alpha. The bleed gives
    // the transparent ones a neighbour's colour, so that filtering across an edge does not mix in
    // the black they were cleared to.
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) coloured[static_cast<std::size_t>(y) * width + x] = texel(x, y)[3] != 0;
    std::vector<std::uint8_t> next;
    for (int pass = 0; pass < 2; ++pass) {
        // Newly filled texels are marked only in the copy, so they cannot feed others in the same
        // pass and each pass reaches exactly one texel further.
        next = coloured;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (coloured[static_cast<std::size_t>(y) * width + x]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                // The neighbourhood is clipped to the picture, so no colour comes from the gap or
                // from other pictures.
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        if (!coloured[static_cast<std::size_t>(ny) * width + nx]) continue;
                        const std::uint8_t* near = texel(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += near[c];
                        ++count;
                    }
                if (count == 0) continue;
                std::uint8_t* out = texel(x, y);
                // Only the colour is averaged (reds of 200 and 100 give 150); alpha stays 0, so
                // the texel itself remains invisible.
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
                next[static_cast<std::size_t>(y) * width + x] = 1;
            }
        coloured.swap(next);
    }
}

}  // namespace engine
