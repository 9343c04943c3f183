#pragma once
// The OpenGL backend: draws the render system's frame (render_frame.h) into
// the window's back buffer, inside the game's letterboxed rectangle, then
// the screen overlays and the layers (the UI). Written inside the GLES 3.0
// subset; needs the context current from Init to the destructor.
//
// Per frame: the whole window is cleared black (the letterbox bars), then
// each camera view clears the game rectangle (colour or depth only) and
// draws its opaque meshes, the outlines, its transparent meshes, particles
// and trails; then the overlays and layers, depth test off, blending on.
//
// Surfaces: Lit (flat Lambert from up to four directional lights plus the
// ambient light; per vertex for meshes with normals, per pixel from face
// normals for meshes without), Unlit, Water (lit, waves moving by frame.time: vertex
// height plus a colour ripple; its optional floats "_WaveHeight" (0.15),
// "_WaveLength" (4) and "_WaveSpeed" (1)), each with fog by view depth.
// "_Mode": opaque, cutout (discard below "_Cutoff"), fade (alpha blended),
// transparent (premultiplied: emission keeps its strength). A mesh draw with
// an Outline material draws a rim of its "_Color", "_OutlineWidth" canvas
// pixels wide (4 when unset), like the outline effect.
// Skinned meshes are skinned on the CPU (see gl_skinning.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_layer.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_shader.h"
#include "platform/render/gl/gl_skinning.h"
#include "platform/render/render_backend.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
public:
    /// Directional lights beyond this many are left out.
    static constexpr int kMaxLights = 4;

    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// Compiles the programs and makes the buffers; false with the
    /// compiler's log in `error`. Call with the context current.
    bool Init(std::string& error);
    /// The game's rectangle in window pixels (bottom-left origin). Until it
    /// is set, the frame's screen size at the origin.
    void SetViewport(int x, int y, int width, int height);
    /// Drawn after the overlays, in the order added; must outlive the backend's use.
    void AddLayer(GlLayer* layer);

    void Submit(const RenderFrame& frame) override;

    /// Meshes with a copy on the GPU.
    std::size_t cachedMeshes() const { return meshes.size(); }
    /// Draw calls of the last Submit, the layers' included.
    int drawCalls() const { return drawCallCount; }
    /// The game rectangle of the frame just drawn, RGBA8 (alpha 255), rows
    /// top first. Call before the buffers are swapped. False before the
    /// first frame or when it was drawn into an empty rectangle.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    struct SurfaceProgram {
        GlShader shader;
        GLint world = -1, normalMatrix = -1, viewProjection = -1, depthPlane = -1, color = -1, time = -1,
              wave = -1, lightCount = -1, lightDirection = -1, lightColor = -1, ambient = -1, emission = -1,
              mode = -1, cutoff = -1, fog = -1, fogColor = -1;
        std::int64_t viewStamp = -1;  // the view its view uniforms were last set for
    };
    struct HullProgram {
        GlShader shader;
        GLint world = -1, normalMatrix = -1, viewProjection = -1, viewportSize = -1, width = -1, color = -1;
        std::int64_t viewStamp = -1;
    };
    struct EffectProgram {  // particles and trails
        GlShader shader;
        GLint view = -1, projection = -1, viewProjection = -1, depthPlane = -1, tint = -1, fog = -1,
              fogColor = -1;
    };
    struct VignetteProgram {
        GlShader shader;
        GLint color = -1, center = -1, shape = -1;
    };
    /// One skinned renderer's vertices in this frame's skin stream.
    struct SkinJob {
        const Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        std::span<const Matrix4x4> skin;
        bool needsRim = false;
        std::uint32_t firstVertex = 0;
    };
    struct ParticleCorner {
        float corner[2];
        Vector3 center;
        float size = 1.0f;
        Color color;
    };
    struct TrailStripVertex {
        Vector3 position;
        float across = 0.0f;
        Color color;
    };
    enum class Blend { Unknown, Off, Alpha, Premultiplied };

    bool BuildSurface(SurfaceProgram& program, const char* name, const char* defines, std::string& error);
    void ResetState();
    void SetBlend(Blend mode);
    void SetDepthWrite(bool on);
    void SetCull(GLenum face);
    void SetFrontFace(GLenum winding);

    void SkinFrame(const RenderFrame& frame);
    void AddSkinJobs(const std::vector<MeshDraw>& draws, bool rims);
    const SkinJob* FindSkinJob(const Renderer* renderer) const;
    /// Binds the draw's geometry (its own vertex array or the skin stream).
    void BindGeometry(const MeshDraw& draw, GlMeshCache::Entry& entry);

    void DrawView(const RenderFrame& frame, const CameraView& view);
    void DrawMeshes(const RenderFrame& frame, const CameraView& view, DrawRange range);
    void UseSurface(SurfaceProgram& program, const RenderFrame& frame, const CameraView& view);
    void DrawHull(const CameraView& view, const MeshDraw& draw, const Color& color, float canvasPixels);
    void UploadParticles(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame, const CameraView& view);
    void DrawTrails(const RenderFrame& frame, const CameraView& view);
    void SetEffectUniforms(EffectProgram& program, const RenderFrame& frame, const CameraView& view);
    void DrawOverlays(const RenderFrame& frame);
    void DrawLayers();

    bool initialised = false;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    bool viewportSet = false;
    int drawnX = 0, drawnY = 0, drawnWidth = 0, drawnHeight = 0;  // the rectangle of the last frame
    int drawCallCount = 0;
    std::int64_t frameNumber = 0;
    std::int64_t viewNumber = 0;
    std::vector<GlLayer*> layers;

    SurfaceProgram litProgram, litFacesProgram, unlitProgram, waterProgram;
    HullProgram hullProgram;
    EffectProgram particleProgram, trailProgram;
    VignetteProgram vignetteProgram;

    GlMeshCache meshes;
    GLuint skinVertexArray = 0, skinBuffer = 0;
    GLuint particleVertexArray = 0, particleIndexBuffer = 0, particleBuffer = 0;
    std::size_t particleQuadCapacity = 0;  // quads the particle index buffer holds
    GLuint trailVertexArray = 0, trailBuffer = 0;
    GLuint overlayVertexArray = 0;

    std::vector<SkinJob> skinJobs;
    std::vector<SkinnedVertex> skinnedVertices;
    std::vector<ParticleCorner> particleCorners;
    std::vector<TrailStripVertex> trailStrip;
    bool particlesUploaded = false;

    // What is bound now, so that draws change only what differs.
    const void* currentProgram = nullptr;
    const Material* currentMaterial = nullptr;
    const MaterialPropertyBlock* currentProperties = nullptr;
    GLuint currentVertexArray = 0;
    Blend currentBlend = Blend::Unknown;
    int currentDepthWrite = -1;
    GLenum currentCull = 0;
    GLenum currentFrontFace = 0;
};

}  // namespace engine
