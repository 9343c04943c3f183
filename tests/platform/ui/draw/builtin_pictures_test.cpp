/*
 * Paints each listed built-in picture into a transparent RGBA buffer and judges it by its alpha:
 * neither nearly empty nor nearly full, with some partly covered pixels.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/draw/picture_registry.h"

namespace engine {
namespace {

TEST(UIPictureTest, TheEnginesPicturesPaintAShape) {
    for (const char* name : {"coin", "star", "lock", "gear", "sound", "mute", "vibrate", "arrow", "check", "cross"}) {
        SCOPED_TRACE(name);
        const PicturePainter* painter = FindPicture(name);
        ASSERT_NE(painter, nullptr);
        constexpr int kSide = 64;
        std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
        PictureCanvas canvas(kSide, kSide, pixels.data(), kSide);
        (*painter)(canvas);
        int covered = 0, edge = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            // Four bytes per pixel with alpha last, so pixel 2 has its alpha at index 11.
            const std::uint8_t alpha = pixels[static_cast<std::size_t>(i) * 4 + 3];
            covered += alpha > 127;
            edge += alpha > 0 && alpha < 255;
        }
        // Of 4096 pixels, more than 409 and fewer than 3686 must be at least about half opaque.
        EXPECT_GT(covered, kSide * kSide / 10);
        EXPECT_LT(covered, kSide * kSide * 9 / 10);
        EXPECT_GT(edge, 0) << "edges are anti-aliased";
    }
    // The coin is gold in the middle.
    std::vector<std::uint8_t> pixels(32 * 32 * 4, 0);
    PictureCanvas coin(32, 32, pixels.data(), 32);
    (*FindPicture("coin"))(coin);
    const Color middle = coin.At(16, 16);
    // Red above green above blue is what counts as gold here.
    EXPECT_GT(middle.r, middle.g);
    EXPECT_GT(middle.g, middle.b);
    EXPECT_EQ(middle.a, 1.0f);
}

}  // namespace
}  // namespace engine
