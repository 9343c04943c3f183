#pragma once
// Something the OpenGL backend draws over the 3D frame, after the screen
// overlays (the UI is one). Layers draw in the order they were added.
namespace engine {

class GlLayer {
public:
    virtual ~GlLayer() = default;
    /// The viewport is already set to the game's screen rectangle, `width` x
    /// `height` pixels; depth testing is off and alpha blending on.
    virtual void Draw(int width, int height) = 0;
    /// Draw calls issued by the last Draw.
    virtual int drawCalls() const = 0;
};

}  // namespace engine
