#pragma once
// Places rectangles in an atlas of fixed size, row by row ("shelves"): good
// enough for glyphs and small pictures, which arrive one at a time and are
// never freed. A fixed size keeps the UVs already handed out valid.
namespace engine {

class AtlasPacker {
public:
    AtlasPacker(int width, int height) : atlasWidth(width), atlasHeight(height) {}

    /// Finds room for `width` x `height` pixels plus `gap` pixels of
    /// clearance to the right and above (so filtering never reads a
    /// neighbour); false when the atlas is full.
    bool Place(int width, int height, int gap, int& x, int& y);

private:
    int atlasWidth;
    int atlasHeight;
    int shelfY = 0;       // bottom of the open shelf
    int shelfHeight = 0;  // tallest entry on it
    int cursorX = 0;      // first free column on it
};

}  // namespace engine
