#pragma once
// Draws the UI over the 3D frame: builds the draw list each frame and draws
// it with one streaming vertex and index buffer, one draw call per batch
// (the builder already merges neighbours that share an atlas). The atlases
// are uploaded when their revision changes, not every frame. Needs a current
// GL context for Init, Draw and the destructor. Use: Init once, then hand
// the layer to the backend's AddLayer; it sets its own blending (straight
// alpha) and turns face culling and depth testing off while it draws.
#include <cstdint>
#include <string>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_layer.h"
#include "platform/render/gl/gl_shader.h"
#include "platform/ui/draw/ui_draw_list.h"
#include "platform/ui/draw/ui_draw_list_builder.h"

namespace engine {

class GlUiLayer final : public GlLayer {
public:
    GlUiLayer() = default;
    ~GlUiLayer() override;
    GlUiLayer(const GlUiLayer&) = delete;
    GlUiLayer& operator=(const GlUiLayer&) = delete;

    /// Compiles the shader and makes the buffers and textures; false with
    /// the reason in `error`.
    bool Init(std::string& error);
    void Draw(int width, int height) override;
    int drawCalls() const override { return calls; }

    /// What the last Draw drew.
    const UIDrawList& drawList() const { return list; }
    UIDrawListBuilder& builder() { return listBuilder; }

private:
    struct Texture {
        const UIAtlas* atlas = nullptr;
        GLuint id = 0;
        std::uint32_t revision = 0;
        bool uploaded = false;
    };
    void Upload(Texture& texture);
    Texture* TextureOf(const UIAtlas* atlas);

    UIDrawListBuilder listBuilder;
    UIDrawList list;
    GlShader shader;
    GLint screenUniform = -1;
    GLint distanceFieldUniform = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    Texture textures[2];  // glyphs, pictures
    int calls = 0;
};

}  // namespace engine
