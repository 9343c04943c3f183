/*
 * Turns the builder's draw list into GL draw calls. Init compiles the shader, records the vertex
 * layout and ties one texture to each of the builder's two atlases. Draw then rebuilds the list,
 * refills both buffers and walks the batches in order, finding each batch's texture by its atlas
 * pointer and uploading pixels just before they are needed. Batches must therefore point at the
 * same atlas objects that Init saw.
 */
#include "platform/render/gl/gl_ui_layer.h"

#include <cstddef>

#include "platform/render/camera.h"

namespace engine {
namespace {

// The attribute pointers in Init read eight floats per vertex: two of position, two of uv, four of
// colour. Padding or a new member would break the raw copy in Draw.
static_assert(sizeof(UIVertex) == 8 * sizeof(float), "UIVertex is uploaded as it is");

// Maps 0..u_screen to clip space -1..1: at a width of 800, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
// y is not flipped, so y = 0 is the bottom edge.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out highp vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distance-field glyphs: the edge is at 0.5; the smoothstep is about a
// screen pixel wide at any size the text is drawn.
constexpr const char* kFragmentSource = R"(
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
uniform int u_distanceField;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_atlas, v_uv);
    if (u_distanceField == 1) {
        float d = texel.r;
        float w = max(length(vec2(dFdx(d), dFdy(d))) * 0.75, 1.0 / 255.0);
        texel = vec4(1.0, 1.0, 1.0, smoothstep(0.5 - w, 0.5 + w, d));
    }
    o_color = v_color * texel;
}
)";

}  // namespace

// Ids stay 0 until Init makes them, so a layer whose shader failed to build deletes nothing here.
GlUiLayer::~GlUiLayer() {
    for (Texture& texture : textures)
        if (texture.id != 0) glDeleteTextures(1, &texture.id);
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
}

bool GlUiLayer::Init(std::string& error) {
    if (!shader.Build("ui", kVertexSource, kFragmentSource, error)) return false;
    screenUniform = shader.Uniform("u_screen");
    distanceFieldUniform = shader.Uniform("u_distanceField");
    shader.Use();
    glUniform1i(shader.Uniform("u_atlas"), 0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array remembers this binding, so Draw gets the index buffer back by binding the
    // array. It does not remember GL_ARRAY_BUFFER, which Draw binds itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);

    textures[0].atlas = &listBuilder.font().atlas();
    textures[1].atlas = &listBuilder.pictures().atlas();
    for (Texture& texture : textures) {
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL keeps an error flag until it is read, so one check covers the calls above.
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "UI layer: GL error " + std::to_string(status) + " while making buffers and textures";
        return false;
    }
    return true;
}

GlUiLayer::Texture* GlUiLayer::TextureOf(const UIAtlas* atlas) {
    for (Texture& texture : textures)
        if (texture.atlas == atlas) return &texture;
    return nullptr;
}

void GlUiLayer::Upload(Texture& texture) {
    const UIAtlas& atlas = *texture.atlas;
    // The uploaded flag is needed besides the revision: both revisions could be 0 before the first
    // upload.
    if (texture.uploaded && texture.revision == atlas.revision) return;
    const bool alpha = atlas.format == UIAtlas::Format::Alpha8;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // Alpha8 rows are tightly packed. With the default alignment of 4, a row 6 bytes wide would be
    // read as 8 and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first upload allocates storage; later ones overwrite it, which relies on the atlas
    // keeping its size and format.
    if (!texture.uploaded)
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, atlas.width, atlas.height, 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, atlas.pixels.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        atlas.pixels.data());
    texture.uploaded = true;
    texture.revision = atlas.revision;
}

void GlUiLayer::Draw(int width, int height) {
    // Reset before the early return, so a frame that draws nothing reports 0 calls.
    calls = 0;
    const Camera* eye = Camera::main();
    const CanvasView view = eye ? CanvasView{eye->worldToCameraMatrix(), eye->projectionMatrix()} : CanvasView{};
    listBuilder.Build(width, height, list, eye ? &view : nullptr);
    if (list.batches.empty() || !shader.valid() || width <= 0 || height <= 0) return;

    shader.Use();
    glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vertexArray);
    // Orphan and refill: the driver need not wait for last frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto vertexBytes = static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex));
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.vertices.data());
    const auto indexBytes = static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.indices.data());

    // Non-premultiplied colours; triangles of either winding.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    // Neighbouring batches with the same atlas skip the upload check, bind and uniform. Null makes
    // the first drawn batch set all three.
    const UIAtlas* bound = nullptr;
    for (const UIBatch& batch : list.batches) {
        Texture* texture = TextureOf(batch.atlas);
        if (!texture || batch.indexCount == 0) continue;
        if (batch.atlas != bound) {
            Upload(*texture);
            glBindTexture(GL_TEXTURE_2D, texture->id);
            glUniform1i(distanceFieldUniform, batch.atlas->distanceField ? 1 : 0);
            bound = batch.atlas;
        }
        // With an index buffer bound, the pointer argument is a byte offset: indexStart 6 becomes
        // 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.indexStart) * sizeof(std::uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
}

}  // namespace engine
