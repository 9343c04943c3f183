#include "platform/ui/draw/atlas_packer.h"

namespace engine {

bool AtlasPacker::Place(int width, int height, int gap, int& x, int& y) {
    const int needWidth = width + gap;
    const int needHeight = height + gap;
    if (width <= 0 || height <= 0 || needWidth > atlasWidth) return false;
    if (cursorX + needWidth > atlasWidth) {
        // The open shelf is full: start the next one above it.
        shelfY += shelfHeight;
        shelfHeight = 0;
        cursorX = 0;
    }
    if (shelfY + needHeight > atlasHeight) return false;
    x = cursorX;
    y = shelfY;
    cursorX += needWidth;
    if (needHeight > shelfHeight) shelfHeight = needHeight;
    return true;
}

}  // namespace engine
