#pragma once
// The Rgba8 atlas of generated pictures, painted on first use at the size
// they are drawn, plus a white block that solid shapes (panels, ellipses)
// sample. A name without a painter, or a picture that no longer fits, is
// reported once per name and the caller draws a plain panel instead.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/vector2.h"
#include "platform/ui/draw/atlas_packer.h"
#include "platform/ui/draw/ui_draw_list.h"
#include "platform/ui/rect.h"

namespace engine {

class PictureAtlas {
public:
    /// Pictures are painted at no more than this many pixels a side and
    /// scaled up beyond it.
    static constexpr int kMaxSide = 512;

    explicit PictureAtlas(int atlasSize = 1024);

    const UIAtlas& atlas() const { return pixels; }
    /// Where a solid fill samples: the middle of the white block.
    Vector2 whiteUV() const { return white; }

    /// The UVs of the picture painted by `generator` at `width` x `height`
    /// pixels (clamped to 1..kMaxSide). False when there is none; `user`
    /// (the sprite's name) goes into the one error line per name.
    bool Find(const std::string& generator, int width, int height, const std::string& user, Rect& uv);

private:
    struct Painted {
        int width = 0;
        int height = 0;
        Rect uv;
    };
    struct Named {
        std::vector<Painted> sizes;
        bool reported = false;              // the error line is out
        std::uint32_t missingRevision = 0;  // registry revision of the last failed look-up
        bool missing = false;
    };
    bool Paint(const std::string& generator, int width, int height, Rect& uv);
    /// Gives the transparent texels of a painted block the colour of their
    /// painted neighbours, so filtering at the edge blends no black in.
    void BleedEdges(int x, int y, int width, int height);

    UIAtlas pixels;
    AtlasPacker packer;
    Vector2 white;
    std::map<std::string, Named, std::less<>> names;
};

}  // namespace engine
