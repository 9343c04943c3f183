/*
 * Turns a RenderFrame into OpenGL draws. Init must succeed first, since it builds the programs,
 * buffers and vertex arrays; before that Submit returns at once. Submit resets the GL state, skins
 * meshes on the CPU into one shared buffer, draws the camera views in order and then puts overlays
 * and layers on top. The setters for blending, depth writes, culling and winding remember their
 * last value and skip repeats, so code that changes these through GL directly must be followed by
 * ResetState. Mesh and outline programs get their camera uniforms once per view, tracked by
 * viewStamp.
 */
#include "platform/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/gl/gl_render_shaders.h"
#include "platform/render/renderer.h"

namespace engine {
namespace {

static_assert(sizeof(SkinnedVertex) == 9 * sizeof(float), "the skin stream holds three vec3 per vertex");

// Meshes unused this long lose their GPU copy; checked this often.
constexpr std::int64_t kUnusedFrames = 600;
constexpr std::int64_t kSweepInterval = 120;
// The logical canvas height the outline widths are given in.
constexpr float kCanvasHeight = 1920.0f;

// GL takes byte offsets into the bound buffer through a pointer parameter.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

/// What a draw's material and property block say, resolved once per change.
struct Surface {
    Color color = Color::white();
    Color emission = Color::clear();
    SurfaceMode mode = SurfaceMode::Opaque;
    float cutoff = 0.5f;
    // Resolve passes these wave values as fallbacks, so they hold when neither the block nor the
    // material has the property.
    float waveHeight = 0.15f, waveLength = 4.0f, waveSpeed = 1.0f;
};

// The property block wins over the material, and the fallback counts only when both lack the name.
// An outline material without "_OutlineWidth", for example, gets the 4 that DrawMeshes passes.
float FloatOf(const Material& material, const MaterialPropertyBlock* block, const char* name, float fallback) {
    if (block && block->HasFloat(name)) return block->GetFloat(name);
    return material.HasProperty(name) ? material.GetFloat(name) : fallback;
}

Color ColorOf(const Material& material, const MaterialPropertyBlock* block, const char* name) {
    if (block && block->HasColor(name)) return block->GetColor(name);
    return material.GetColor(name);
}

Surface Resolve(const Material& material, const MaterialPropertyBlock* block) {
    Surface surface;
    surface.color = ColorOf(material, block, "_Color");
    // The keyword is read from the material alone: an "_EmissionColor" in the block has no effect
    // while the material's keyword is off.
    if (material.IsKeywordEnabled("_EMISSION")) surface.emission = ColorOf(material, block, "_EmissionColor");
    const bool moded = material.shader == ShaderKind::Lit || material.shader == ShaderKind::Water;
    if (moded && block && block->HasFloat("_Mode")) {
        const float mode = block->GetFloat("_Mode");
        // The negated test sends NaN to Opaque along with zero and negative values. Min runs
        // before the rounding so that a huge value cannot overflow the int: 1e20 becomes 3, and
        // 0.8 rounds to 1.
        surface.mode = !(mode > 0.0f) ? SurfaceMode::Opaque
                                      : static_cast<SurfaceMode>(Mathf::Clamp(Mathf::RoundToInt(Mathf::Min(mode, 3.0f)), 0, 3));
    } else if (moded) {
        surface.mode = material.surfaceMode();
    } else {
        // Unlit and particle materials on meshes blend when they sort as transparent.
        surface.mode = material.isTransparent() ? SurfaceMode::Fade : SurfaceMode::Opaque;
    }
    surface.cutoff = FloatOf(material, block, "_Cutoff", 0.5f);
    surface.waveHeight = FloatOf(material, block, "_WaveHeight", surface.waveHeight);
    surface.waveLength = FloatOf(material, block, "_WaveLength", surface.waveLength);
    surface.waveSpeed = FloatOf(material, block, "_WaveSpeed", surface.waveSpeed);
    return surface;
}

/// Inverse transpose of the upper 3x3 (normals under non-uniform scale),
/// column-major; the identity when singular.
void NormalMatrix(const Matrix4x4& world, float out[9]) {
    // A, B and C are the cofactors of the first row, used for both the determinant and the result.
    // For a scale of (2, 1, 1) the determinant is 2 and A is 1, so out[0] is 0.5 while out[4] and
    // out[8] are 1: normals shrink along the axis on which the mesh is stretched.
    const float a = world(0, 0), b = world(0, 1), c = world(0, 2);
    const float d = world(1, 0), e = world(1, 1), f = world(1, 2);
    const float g = world(2, 0), h = world(2, 1), i = world(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // The determinant grows with the cube of the scale, so the limit is far below ordinary sizes:
    // a uniform scale of 0.001 still gives 1e-9. An object flattened to zero on one axis ends up
    // here, and the division below is avoided.
    if (Mathf::Abs(det) < 1e-20f) {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::memcpy(out, identity, sizeof(identity));
        return;
    }
    const float s = 1.0f / det;
    // Inverse transpose = cofactor matrix / det; column-major (row r, col c) at c * 3 + r.
    out[0] = A * s;
    out[1] = -(b * i - c * h) * s;
    out[2] = (b * f - c * e) * s;
    out[3] = B * s;
    out[4] = (a * i - c * g) * s;
    out[5] = -(a * f - c * d) * s;
    out[6] = C * s;
    out[7] = -(a * h - b * g) * s;
    out[8] = (a * e - b * d) * s;
}

// Only the sign matters to the callers. A scale of (-1, 1, 1) gives -1, which tells them that the
// mesh is mirrored and its triangles wind the other way.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

void SetFog(GLint fog, GLint fogColor, const SceneLighting& lighting) {
    float mode = 0.0f;
    if (lighting.fog) {
        switch (lighting.fogMode) {
            case FogMode::Linear: mode = 1.0f; break;
            case FogMode::Exponential: mode = 2.0f; break;
            case FogMode::ExponentialSquared: mode = 3.0f; break;
        }
    }
    // The mode travels as a float in the first component, 0 meaning no fog. Density, start and end
    // are sent in all modes.
    glUniform4f(fog, mode, lighting.fogDensity, lighting.fogStartDistance, lighting.fogEndDistance);
    glUniform3f(fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
}

void SetDepthPlane(GLint location, const CameraView& view) {
    // Row 2 of the view matrix, dotted with (x, y, z, 1), gives a world point's depth along the
    // view direction without the full matrix product. DrawTrails reads its forward vector from the
    // same row.
    const Matrix4x4& v = view.worldToCamera;
    glUniform4f(location, v(2, 0), v(2, 1), v(2, 2), v(2, 3));
}

}  // namespace

GlRenderBackend::GlRenderBackend() = default;

GlRenderBackend::~GlRenderBackend() {
    // The names exist only once Init got far enough to set the flag. The layers are not deleted
    // here, as the backend only borrows them.
    if (!initialised) return;
    const GLuint arrays[] = {skinVertexArray, particleVertexArray, trailVertexArray, overlayVertexArray};
    glDeleteVertexArrays(4, arrays);
    const GLuint buffers[] = {skinBuffer, particleIndexBuffer, particleBuffer, trailBuffer};
    glDeleteBuffers(4, buffers);
}

bool GlRenderBackend::BuildSurface(SurfaceProgram& program, const char* name, const char* defines,
                                   std::string& error) {
    // The defines go in front of both stages, so one source pair yields all the surface variants
    // and the two stages agree on which one they are.
    const std::string vertex = std::string(defines) + glsl::kSurfaceVertex;
    const std::string fragment = std::string(defines) + glsl::kSurfaceFragment;
    if (!program.shader.Build(name, vertex, fragment, error)) return false;
    const GlShader& s = program.shader;
    program.world = s.Uniform("uWorld");
    program.normalMatrix = s.Uniform("uNormalMatrix");
    program.viewProjection = s.Uniform("uViewProjection");
    program.depthPlane = s.Uniform("uDepthPlane");
    program.color = s.Uniform("uColor");
    program.time = s.Uniform("uTime");
    program.wave = s.Uniform("uWave");
    program.lightCount = s.Uniform("uLightCount");
    program.lightDirection = s.Uniform("uLightDirection");
    program.lightColor = s.Uniform("uLightColor");
    program.ambient = s.Uniform("uAmbient");
    program.emission = s.Uniform("uEmission");
    program.mode = s.Uniform("uMode");
    program.cutoff = s.Uniform("uCutoff");
    program.fog = s.Uniform("uFog");
    program.fogColor = s.Uniform("uFogColor");
    return true;
}

bool GlRenderBackend::Init(std::string& error) {
    // Lit meshes need two programs: DrawMeshes takes the first when the mesh has normals and the
    // second, which must find face normals per pixel, when it has none. A failed build returns
    // before any buffer is generated on a first call.
    if (!BuildSurface(litProgram, "Lit", "#define VERTEX_LIGHT\n", error) ||
        !BuildSurface(litFacesProgram, "Lit (face normals)", "#define PIXEL_LIGHT\n", error) ||
        !BuildSurface(unlitProgram, "Unlit", "#define UNLIT\n", error) ||
        !BuildSurface(waterProgram, "Water", "#define PIXEL_LIGHT\n#define WATER\n", error))
        return false;
    if (!hullProgram.shader.Build("Outline", glsl::kHullVertex, glsl::kHullFragment, error)) return false;
    hullProgram.world = hullProgram.shader.Uniform("uWorld");
    hullProgram.normalMatrix = hullProgram.shader.Uniform("uNormalMatrix");
    hullProgram.viewProjection = hullProgram.shader.Uniform("uViewProjection");
    hullProgram.viewportSize = hullProgram.shader.Uniform("uViewportSize");
    hullProgram.width = hullProgram.shader.Uniform("uWidth");
    hullProgram.color = hullProgram.shader.Uniform("uColor");
    if (!particleProgram.shader.Build("Particle", glsl::kParticleVertex, glsl::kParticleFragment, error) ||
        !trailProgram.shader.Build("Trail", glsl::kTrailVertex, glsl::kTrailFragment, error))
        return false;
    for (EffectProgram* program : {&particleProgram, &trailProgram}) {
        program->view = program->shader.Uniform("uView");
        program->projection = program->shader.Uniform("uProjection");
        program->viewProjection = program->shader.Uniform("uViewProjection");
        program->depthPlane = program->shader.Uniform("uDepthPlane");
        program->tint = program->shader.Uniform("uTint");
        program->fog = program->shader.Uniform("uFog");
        program->fogColor = program->shader.Uniform("uFogColor");
    }
    if (!vignetteProgram.shader.Build("Vignette", glsl::kOverlayVertex, glsl::kVignetteFragment, error)) return false;
    vignetteProgram.color = vignetteProgram.shader.Uniform("uColor");
    vignetteProgram.center = vignetteProgram.shader.Uniform("uCenter");
    vignetteProgram.shape = vignetteProgram.shader.Uniform("uShape");

    // A repeated Init keeps the names it already has and only sets up their layout again.
    if (!initialised) {
        glGenVertexArrays(1, &skinVertexArray);
        glGenVertexArrays(1, &particleVertexArray);
        glGenVertexArrays(1, &trailVertexArray);
        glGenVertexArrays(1, &overlayVertexArray);
        glGenBuffers(1, &skinBuffer);
        glGenBuffers(1, &particleIndexBuffer);
        glGenBuffers(1, &particleBuffer);
        glGenBuffers(1, &trailBuffer);
    }
    initialised = true;

    // Particles: four corners each (software renderers run instanced draws
    // instance by instance, which costs far more than the extra vertices).
    glBindVertexArray(particleVertexArray);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array. Later
    // glBufferData calls on the same name therefore need no new pointers.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleCorner), Offset(offsetof(ParticleCorner, corner)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleCorner), Offset(offsetof(ParticleCorner, center)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleCorner), Offset(offsetof(ParticleCorner, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndexBuffer);
    // Zero makes the next UploadParticles fill the index buffer, whatever the particle count.
    particleQuadCapacity = 0;

    glBindVertexArray(trailVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer);
    glEnableVertexAttribArray(0);
    // The four floats are the position and, right behind it, the side value of -1 or 1 that
    // DrawTrails writes.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(TrailStripVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailStripVertex), Offset(offsetof(TrailStripVertex, color)));

    // Only the enable flags are fixed here. The pointers depend on where a mesh's vertices start
    // in the shared buffer, so BindGeometry sets them per draw.
    glBindVertexArray(skinVertexArray);
    glEnableVertexAttribArray(GlMeshCache::kPosition);
    glEnableVertexAttribArray(GlMeshCache::kNormal);
    glEnableVertexAttribArray(GlMeshCache::kRimNormal);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GlRenderBackend::SetViewport(int x, int y, int width, int height) {
    viewportX = x;
    viewportY = y;
    viewportWidth = width;
    viewportHeight = height;
    // From now on Submit keeps this rectangle. Without a call it takes the frame's full screen
    // size anew each time, so it follows a resized window.
    viewportSet = true;
}

void GlRenderBackend::AddLayer(GlLayer* layer) {
    // Null is ignored. The pointer is kept, not owned, so the layer must outlive the Submit calls;
    // one added twice is drawn twice.
    if (layer) layers.push_back(layer);
}

// --- state -------------------------------------------------------------------

void GlRenderBackend::ResetState() {
    // These values match no real state, so the setters at the end cannot return early and really
    // issue their GL calls. Calling the setters before this would leave GL and the remembered
    // values apart after foreign code has drawn.
    currentProgram = nullptr;
    currentMaterial = nullptr;
    currentProperties = nullptr;
    currentVertexArray = 0;
    currentBlend = Blend::Unknown;
    currentDepthWrite = -1;
    currentCull = 0;
    currentFrontFace = 0;
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A disabled attribute reads these: no normal (face normals from
    // derivatives), white vertex colour.
    glVertexAttrib3f(GlMeshCache::kNormal, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(GlMeshCache::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib3f(GlMeshCache::kRimNormal, 0.0f, 0.0f, 0.0f);
    SetBlend(Blend::Off);
    SetDepthWrite(true);
    SetCull(GL_BACK);
    SetFrontFace(GL_CW);
}

void GlRenderBackend::SetBlend(Blend mode) {
    if (mode == currentBlend) return;
    if (mode == Blend::Off) {
        glDisable(GL_BLEND);
    } else {
        // Switching between the two blended modes leaves GL_BLEND on and changes just the factors.
        if (currentBlend == Blend::Off || currentBlend == Blend::Unknown) glEnable(GL_BLEND);
        // Alpha has its own factors to keep an opaque target opaque: drawing 0.5 over 1 gives 0.5
        // + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75. Premultiplied
        // colours already contain their alpha, so their source factor is one throughout.
        if (mode == Blend::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    currentBlend = mode;
}

void GlRenderBackend::SetDepthWrite(bool on) {
    if (currentDepthWrite == (on ? 1 : 0)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    currentDepthWrite = on ? 1 : 0;
}

void GlRenderBackend::SetCull(GLenum face) {
    if (face == currentCull) return;
    if (face == GL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        if (currentCull == GL_NONE || currentCull == 0) glEnable(GL_CULL_FACE);
        glCullFace(face);
    }
    currentCull = face;
}

void GlRenderBackend::SetFrontFace(GLenum winding) {
    if (winding == currentFrontFace) return;
    glFrontFace(winding);
    currentFrontFace = winding;
}

// --- frame -------------------------------------------------------------------

void GlRenderBackend::Submit(const RenderFrame& frame) {
    if (!initialised) return;
    // Counting starts at 1, so a frame number of 0 tells ReadPixels that nothing has been
    // submitted yet.
    ++frameNumber;
    drawCallCount = 0;
    // Particle data belongs to the frame, so the first view that shows particles has to upload it
    // again.
    particlesUploaded = false;
    if (!viewportSet) {
        viewportX = viewportY = 0;
        viewportWidth = frame.screenWidth;
        viewportHeight = frame.screenHeight;
    }
    ResetState();

    // The whole window black (the letterbox bars), then only the game's rectangle.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // This clear relies on ResetState: the scissor test must be off to reach the bars, and depth
    // writes must be on or the depth buffer would keep its old content.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
    // From here the clears in DrawView stay inside the game's rectangle. The viewport alone would
    // not do that, since glClear ignores it.
    glEnable(GL_SCISSOR_TEST);

    // ReadPixels uses this copy, so a SetViewport between drawing and reading does not shift what
    // is read.
    drawnX = viewportX;
    drawnY = viewportY;
    drawnWidth = viewportWidth;
    drawnHeight = viewportHeight;
    if (viewportWidth > 0 && viewportHeight > 0) {
        // Skinning runs once, before the views, because the result is in no way tied to a camera
        // and all views can share it.
        SkinFrame(frame);
        for (const CameraView& view : frame.cameras) DrawView(frame, view);
        DrawOverlays(frame);
        DrawLayers();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    SetDepthWrite(true);

    // Sweeping after the drawing means no entry reference is still in use. A mesh last drawn in
    // frame 1 is kept at frame 600, 599 frames later, and freed at frame 720.
    if (frameNumber % kSweepInterval == 0) meshes.Sweep(frameNumber, kUnusedFrames);
#ifndef NDEBUG
    // glGetError hands out one recorded error per call, so the loop runs until none is left.
    // Otherwise leftovers would be blamed on the next frame.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError())
        Log::Error("GL error " + std::to_string(code) + " while drawing a frame");
#endif
}

// --- skinning ----------------------------------------------------------------

void GlRenderBackend::AddSkinJobs(const std::vector<MeshDraw>& draws, bool rims) {
    for (const MeshDraw& draw : draws) {
        // Draws skipped here have no job, and BindGeometry then falls back to the mesh's own
        // unskinned vertices.
        if (draw.skin.empty() || !draw.mesh->isSkinned()) continue;
        const bool needsRim = rims || draw.material->shader == ShaderKind::Outline;
        skinJobs.push_back({draw.renderer, draw.mesh, draw.skin, needsRim, 0});
    }
}

void GlRenderBackend::SkinFrame(const RenderFrame& frame) {
    skinJobs.clear();
    AddSkinJobs(frame.meshDraws, false);
    AddSkinJobs(frame.outlineMeshDraws, true);
    if (skinJobs.empty()) return;
    // Sorting by renderer puts its jobs side by side and gives FindSkinJob the order its binary
    // search needs. std::less is used because a plain < between unrelated pointers has no
    // guaranteed order.
    std::sort(skinJobs.begin(), skinJobs.end(), [](const SkinJob& a, const SkinJob& b) {
        if (a.renderer != b.renderer) return std::less<const Renderer*>()(a.renderer, b.renderer);
        return a.needsRim > b.needsRim;  // the first of a renderer's jobs says whether any needs rims
    });
    std::size_t kept = 0;
    // Keeps the first job per renderer, moving it forward in place. A renderer with two submeshes
    // and an outline starts with three jobs; the one with needsRim set sorts first and stays, so
    // its vertices are skinned once and include rims.
    for (std::size_t i = 0; i < skinJobs.size(); ++i)
        if (kept == 0 || skinJobs[kept - 1].renderer != skinJobs[i].renderer) skinJobs[kept++] = skinJobs[i];
    skinJobs.resize(kept);

    std::uint32_t total = 0;
    for (SkinJob& job : skinJobs) {
        // Jobs lie back to back in the shared buffer: meshes of 100 and 50 vertices start at 0 and
        // 100, and the total is 150.
        job.firstVertex = total;
        total += static_cast<std::uint32_t>(job.mesh->vertexCount());
    }
    // The array gets its final size before any pointer into it is taken, since growing it later
    // could move the data.
    skinnedVertices.resize(total);
    for (const SkinJob& job : skinJobs) {
        GlMeshCache::Entry& entry = meshes.Get(*job.mesh, frameNumber);
        // This has to come before SkinVertices, which reads the CPU copy in entry.rimNormals. When
        // no draw of the renderer needs rims, that list may be empty.
        if (job.needsRim) meshes.EnsureRimNormals(entry, *job.mesh);
        SkinVertices(*job.mesh, job.skin, entry.rimNormals, skinnedVertices.data() + job.firstVertex);
    }
    glBindBuffer(GL_ARRAY_BUFFER, skinBuffer);
    // The buffer is replaced as a whole each time, so GL can hand out new storage instead of
    // waiting for draws that still read the previous frame's vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skinnedVertices.size() * sizeof(SkinnedVertex)),
                 skinnedVertices.data(), GL_STREAM_DRAW);
}

const GlRenderBackend::SkinJob* GlRenderBackend::FindSkinJob(const Renderer* renderer) const {
    // The comparison must match the one used for sorting in SkinFrame, or the search could miss a
    // job that exists.
    auto it = std::lower_bound(skinJobs.begin(), skinJobs.end(), renderer, [](const SkinJob& job, const Renderer* r) {
        return std::less<const Renderer*>()(job.renderer, r);
    });
    return it != skinJobs.end() && it->renderer == renderer ? &*it : nullptr;
}

void GlRenderBackend::BindGeometry(const MeshDraw& draw, GlMeshCache::Entry& entry) {
    // A draw may carry a skin and still have no job, when its mesh is not skinned; it then takes
    // the static path like the rest.
    const SkinJob* job = draw.skin.empty() ? nullptr : FindSkinJob(draw.renderer);
    if (!job) {
        if (currentVertexArray != entry.vertexArray) {
            glBindVertexArray(entry.vertexArray);
            currentVertexArray = entry.vertexArray;
        }
        return;
    }
    glBindVertexArray(skinVertexArray);
    currentVertexArray = skinVertexArray;
    // The mesh's indices count from its own first vertex, so its place in the shared buffer goes
    // into the attribute pointers. A mesh starting at vertex 100 has its base at 100 * 36 = 3600
    // bytes.
    const std::size_t base = job->firstVertex * sizeof(SkinnedVertex);
    glBindBuffer(GL_ARRAY_BUFFER, skinBuffer);
    glVertexAttribPointer(GlMeshCache::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex), Offset(base));
    glVertexAttribPointer(GlMeshCache::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex),
                          Offset(base + offsetof(SkinnedVertex, normal)));
    glVertexAttribPointer(GlMeshCache::kRimNormal, 3, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex),
                          Offset(base + offsetof(SkinnedVertex, rimNormal)));
    // Skinning does not touch colours, so they come from the mesh's static buffer. The skinned
    // meshes share one vertex array, so the else branch is needed too: without it a mesh lacking
    // colours would read those of the mesh drawn before it.
    if (entry.hasColors) {
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glEnableVertexAttribArray(GlMeshCache::kColor);
        glVertexAttribPointer(GlMeshCache::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Color), Offset(entry.colorOffset));
    } else {
        glDisableVertexAttribArray(GlMeshCache::kColor);
    }
    // The binding is stored in the shared skin vertex array and still names the last skinned
    // mesh's indices, so it is set for each skinned draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
}

// --- views -------------------------------------------------------------------

void GlRenderBackend::DrawView(const RenderFrame& frame, const CameraView& view) {
    // The number is not reset between frames, so a stamp from an earlier frame cannot be mistaken
    // for the current view.
    ++viewNumber;
    currentMaterial = nullptr;  // the clear below changes the depth writes a material set
    SetDepthWrite(true);
    if (view.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Only depth is cleared, so this view draws over whatever colour is there: an earlier
        // camera's picture, or the black from Submit.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    DrawMeshes(frame, view, view.opaque);
    // Outlines follow the opaque meshes because the depth buffer must already hold the objects
    // that hide them. They precede the transparent meshes so that those can blend over them.
    for (std::uint32_t i = view.outlines.first; i < view.outlines.first + view.outlines.count; ++i) {
        const OutlineDraw& outline = frame.outlineDraws[i];
        for (std::uint32_t d = outline.meshDraws.first; d < outline.meshDraws.first + outline.meshDraws.count; ++d)
            DrawHull(view, frame.outlineMeshDraws[d], outline.color, outline.width);
    }
    DrawMeshes(frame, view, view.transparent);
    DrawParticles(frame, view);
    DrawTrails(frame, view);
}

void GlRenderBackend::UseSurface(SurfaceProgram& program, const RenderFrame& frame, const CameraView& view) {
    if (currentProgram != &program) {
        program.shader.Use();
        currentProgram = &program;
        // Uniform values belong to a program, so the material must be sent again after a switch.
        // This also repairs the blend and depth-write state that DrawHull or the effects changed,
        // since both leave another program current.
        currentMaterial = nullptr;
    }
    // glUniform writes to the current program, so this early return comes after the switch and not
    // before it.
    if (program.viewStamp == viewNumber) return;
    program.viewStamp = viewNumber;
    const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
    SetDepthPlane(program.depthPlane, view);
    glUniform1f(program.time, frame.time);
    const SceneLighting& lighting = frame.lighting;
    glUniform3f(program.ambient, lighting.ambientLight.r, lighting.ambientLight.g, lighting.ambientLight.b);
    SetFog(program.fog, program.fogColor, lighting);
    float directions[kMaxLights * 3];
    float colors[kMaxLights * 3];
    // Lights past kMaxLights are dropped in the order of the frame's list, so the ones that matter
    // have to come first. The cap also keeps the loop inside the two arrays.
    const int count = Mathf::Min(static_cast<int>(frame.lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i) {
        const DirectionalLight& light = frame.lights[static_cast<std::size_t>(i)];
        directions[i * 3] = light.direction.x;
        directions[i * 3 + 1] = light.direction.y;
        directions[i * 3 + 2] = light.direction.z;
        // The intensity is multiplied in here, so the program receives a single colour per light,
        // which may exceed 1.
        colors[i * 3] = light.color.r * light.intensity;
        colors[i * 3 + 1] = light.color.g * light.intensity;
        colors[i * 3 + 2] = light.color.b * light.intensity;
    }
    glUniform1i(program.lightCount, count);
    if (count > 0) {
        glUniform3fv(program.lightDirection, count, directions);
        glUniform3fv(program.lightColor, count, colors);
    }
}

void GlRenderBackend::DrawMeshes(const RenderFrame& frame, const CameraView& view, DrawRange range) {
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
        const MeshDraw& draw = frame.meshDraws[i];
        const Material& material = *draw.material;
        if (material.shader == ShaderKind::Outline) {
            DrawHull(view, draw, ColorOf(material, draw.properties, "_Color"),
                     FloatOf(material, draw.properties, "_OutlineWidth", 4.0f));
            continue;
        }
        // The lookup comes before the choice of program, because that choice depends on whether
        // the mesh has normals.
        GlMeshCache::Entry& entry = meshes.Get(*draw.mesh, frameNumber);
        SurfaceProgram& program = material.shader == ShaderKind::Water ? waterProgram
                                  : material.shader != ShaderKind::Lit ? unlitProgram
                                  : entry.hasNormals                   ? litProgram
                                                                       : litFacesProgram;
        UseSurface(program, frame, view);
        // Draws that share both material and block reuse the uniforms and state already set.
        // Blocks are compared by address, so two equal blocks still count as a change, and a block
        // must not be edited while the frame is drawn.
        if (currentMaterial != &material || currentProperties != draw.properties) {
            currentMaterial = &material;
            currentProperties = draw.properties;
            const Surface surface = Resolve(material, draw.properties);
            glUniform4f(program.color, surface.color.r, surface.color.g, surface.color.b, surface.color.a);
            glUniform3f(program.emission, surface.emission.r, surface.emission.g, surface.emission.b);
            glUniform1i(program.mode, static_cast<int>(surface.mode));
            glUniform1f(program.cutoff, surface.cutoff);
            glUniform3f(program.wave, surface.waveHeight, surface.waveLength, surface.waveSpeed);
            // Opaque and cutout surfaces write depth and replace the colour. Blended ones leave
            // depth alone, so they do not hide transparent things drawn after them, which makes
            // their order in the range matter.
            const bool blended = surface.mode == SurfaceMode::Fade || surface.mode == SurfaceMode::Transparent;
            SetBlend(!blended ? Blend::Off : surface.mode == SurfaceMode::Fade ? Blend::Alpha : Blend::Premultiplied);
            SetDepthWrite(!blended);
        }
        BindGeometry(draw, entry);
        float normalMatrix[9];
        NormalMatrix(draw.world, normalMatrix);
        glUniformMatrix4fv(program.world, 1, GL_FALSE, draw.world.m);
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normalMatrix);
        SetCull(GL_BACK);
        SetFrontFace(Determinant3(draw.world) < 0.0f ? GL_CCW : GL_CW);  // a mirroring scale turns the winding
        // The last argument is in bytes, not indices: a submesh starting at index 36 begins at
        // byte 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.subMesh.indexCount), GL_UNSIGNED_INT,
                       Offset(draw.subMesh.indexStart * sizeof(std::uint32_t)));
        ++drawCallCount;
    }
}

void GlRenderBackend::DrawHull(const CameraView& view, const MeshDraw& draw, const Color& color, float canvasPixels) {
    // Written as a negation so that a NaN width is skipped along with zero and negative ones.
    if (!(canvasPixels > 0.0f)) return;
    HullProgram& program = hullProgram;
    if (currentProgram != &program) {
        program.shader.Use();
        currentProgram = &program;
        currentMaterial = nullptr;
    }
    // The hull program needs no light or fog values, so it keeps its own short version of what
    // UseSurface does per view.
    if (program.viewStamp != viewNumber) {
        program.viewStamp = viewNumber;
        const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform2f(program.viewportSize, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    }
    glUniform4f(program.color, color.r, color.g, color.b, color.a);
    // Widths are given for a canvas 1920 high and scaled to the real height, so an outline keeps
    // its share of the picture. A width of 4 becomes 2 pixels in a viewport 960 high.
    glUniform1f(program.width, canvasPixels * static_cast<float>(viewportHeight) / kCanvasHeight);
    GlMeshCache::Entry& entry = meshes.Get(*draw.mesh, frameNumber);
    meshes.EnsureRimNormals(entry, *draw.mesh);
    BindGeometry(draw, entry);
    float normalMatrix[9];
    NormalMatrix(draw.world, normalMatrix);
    glUniformMatrix4fv(program.world, 1, GL_FALSE, draw.world.m);
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normalMatrix);
    // A see-through outline blends and leaves depth alone; a solid one writes depth like an opaque
    // mesh. These change the state of the last material, which UseSurface makes up for when it
    // switches programs.
    SetBlend(color.a < 1.0f ? Blend::Alpha : Blend::Off);
    SetDepthWrite(color.a >= 1.0f);
    // The far side of the grown mesh: it shows only where it sticks out past the object.
    SetCull(GL_FRONT);
    SetFrontFace(Determinant3(draw.world) < 0.0f ? GL_CCW : GL_CW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.subMesh.indexCount), GL_UNSIGNED_INT,
                   Offset(draw.subMesh.indexStart * sizeof(std::uint32_t)));
    ++drawCallCount;
    SetCull(GL_BACK);
}

void GlRenderBackend::SetEffectUniforms(EffectProgram& program, const RenderFrame& frame, const CameraView& view) {
    program.shader.Use();
    currentProgram = &program;
    // The effect state set below replaces the material's, so the next mesh draw has to resolve its
    // material again.
    currentMaterial = nullptr;
    glUniformMatrix4fv(program.view, 1, GL_FALSE, view.worldToCamera.m);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, view.projection.m);
    const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
    SetDepthPlane(program.depthPlane, view);
    SetFog(program.fog, program.fogColor, frame.lighting);
    SetBlend(Blend::Alpha);
    // Effects are still hidden by the depth already drawn, but do not hide each other, so
    // overlapping quads blend instead of cutting one another off.
    SetDepthWrite(false);
    // Both sides are shown because a trail's strip can turn either side to the camera where it
    // bends.
    SetCull(GL_NONE);
}

void GlRenderBackend::UploadParticles(const RenderFrame& frame) {
    const std::size_t quads = frame.particleVertices.size();
    particleCorners.clear();
    static constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    // A particle becomes four vertices that differ only in their corner offset. Nothing written
    // here depends on a camera, so one upload serves all views of the frame.
    for (const ParticleVertex& particle : frame.particleVertices)
        for (const auto& corner : kCorners)
            particleCorners.push_back({{corner[0], corner[1]}, particle.position, particle.size, particle.color});
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCorners.size() * sizeof(ParticleCorner)),
                 particleCorners.data(), GL_STREAM_DRAW);
    // Growing to twice the need, and to 256 at least, keeps refills rare: 100 particles make room
    // for 256, and 300 then make room for 600, which is 3600 indices.
    if (quads > particleQuadCapacity) {
        // The same two triangles per quad every frame: grown, never rebuilt.
        particleQuadCapacity = std::max<std::size_t>(256, quads * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(particleQuadCapacity * 6);
        // The corners are lower left, lower right, upper left and upper right, so quad 0 uses
        // vertices 0, 2, 1 and 1, 2, 3, and quad 1 uses 4, 6, 5 and 5, 6, 7.
        for (std::uint32_t q = 0; q < particleQuadCapacity; ++q)
            for (std::uint32_t corner : {0u, 2u, 1u, 1u, 2u, 3u}) indices.push_back(q * 4 + corner);
        // The element buffer binding belongs to the vertex array. Without this line glBufferData
        // would overwrite the indices of whatever array was bound.
        glBindVertexArray(particleVertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        currentVertexArray = particleVertexArray;
    }
}

void GlRenderBackend::DrawParticles(const RenderFrame& frame, const CameraView& view) {
    if (view.particles.count == 0) return;
    if (!particlesUploaded) {
        UploadParticles(frame);
        particlesUploaded = true;
    }
    SetEffectUniforms(particleProgram, frame, view);
    glBindVertexArray(particleVertexArray);
    currentVertexArray = particleVertexArray;
    for (std::uint32_t i = view.particles.first; i < view.particles.first + view.particles.count; ++i) {
        const ParticleDraw& draw = frame.particleDraws[i];
        if (draw.vertices.count == 0) continue;
        const Color tint = draw.material->color();
        glUniform4f(particleProgram.tint, tint.r, tint.g, tint.b, tint.a);
        // The range counts particles, and each has six indices of four bytes: a draw starting at
        // particle 10 begins at index 60, byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.vertices.count * 6), GL_UNSIGNED_INT,
                       Offset(draw.vertices.first * 6 * sizeof(std::uint32_t)));
        ++drawCallCount;
    }
}

void GlRenderBackend::DrawTrails(const RenderFrame& frame, const CameraView& view) {
    if (view.trails.count == 0) return;
    // The ribbons face this camera, so they are built per view.
    const Matrix4x4& v = view.worldToCamera;
    const Vector3 forward(v(2, 0), v(2, 1), v(2, 2));
    // A view without a camera is treated as perspective.
    const bool orthographic = view.camera && view.camera->orthographic;
    trailStrip.clear();
    for (std::uint32_t i = view.trails.first; i < view.trails.first + view.trails.count; ++i) {
        const DrawRange& points = frame.trailDraws[i].vertices;
        // A trail that never gives a usable direction, such as one with a single point, keeps this
        // side. It is set again per trail, so one ribbon's direction does not leak into the next.
        Vector3 side = Vector3::right();
        for (std::uint32_t p = 0; p < points.count; ++p) {
            const TrailVertex& point = frame.trailVertices[points.first + p];
            // The direction at a point runs from its neighbour before to its neighbour after,
            // which smooths bends. At the ends the point stands in for the missing neighbour, so
            // the index stays within the trail.
            const TrailVertex& before = frame.trailVertices[points.first + (p > 0 ? p - 1 : 0)];
            const TrailVertex& after = frame.trailVertices[points.first + (p + 1 < points.count ? p + 1 : p)];
            // In an orthographic view the direction to the eye is the same for all points; in
            // perspective it differs from point to point.
            const Vector3 toEye = orthographic ? forward * -1.0f : view.position - point.position;
            const Vector3 across = Vector3::Cross(after.position - before.position, toEye);
            // The cross product vanishes when neighbouring points coincide or the trail runs
            // straight at the eye. Normalising it then would give a useless direction and pinch or
            // twist the ribbon.
            if (across.sqrMagnitude() > 1e-12f) side = across.normalized();  // else keep the last good side
            const Vector3 half = side * (point.width * 0.5f);
            trailStrip.push_back({point.position - half, -1.0f, point.color});
            trailStrip.push_back({point.position + half, 1.0f, point.color});
        }
    }
    SetEffectUniforms(trailProgram, frame, view);
    glBindVertexArray(trailVertexArray);
    currentVertexArray = trailVertexArray;
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(trailStrip.size() * sizeof(TrailStripVertex)),
                 trailStrip.data(), GL_STREAM_DRAW);
    // This loop must visit the trails in the same order as the one that built the strip, as it
    // finds their starts by adding up. Trails of 3 and 5 points have 6 and 10 vertices and start
    // at 0 and 6.
    GLint first = 0;
    for (std::uint32_t i = view.trails.first; i < view.trails.first + view.trails.count; ++i) {
        const TrailDraw& draw = frame.trailDraws[i];
        const Color tint = draw.material->color();
        glUniform4f(trailProgram.tint, tint.r, tint.g, tint.b, tint.a);
        const auto count = static_cast<GLsizei>(draw.vertices.count * 2);
        glDrawArrays(GL_TRIANGLE_STRIP, first, count);
        ++drawCallCount;
        first += count;
    }
}

// --- over the views ------------------------------------------------------------

void GlRenderBackend::DrawOverlays(const RenderFrame& frame) {
    // Overlays cover the finished picture, so the depth left by the last view must not clip them.
    // DrawView switches the test on again itself.
    glDisable(GL_DEPTH_TEST);
    SetCull(GL_NONE);
    for (const ScreenOverlay& overlay : frame.overlays) {
        // Zero, negative and NaN intensities draw nothing and cost no draw call.
        if (!(overlay.intensity > 0.0f)) continue;
        if (currentProgram != &vignetteProgram) {
            vignetteProgram.shader.Use();
            currentProgram = &vignetteProgram;
            // The array has no attributes enabled, but a core context refuses to draw without one
            // bound. The three vertices thus carry no data of their own.
            glBindVertexArray(overlayVertexArray);
            currentVertexArray = overlayVertexArray;
        }
        SetBlend(Blend::Alpha);
        glUniform4f(vignetteProgram.color, overlay.color.r, overlay.color.g, overlay.color.b, overlay.color.a);
        glUniform2f(vignetteProgram.center, overlay.center.x, overlay.center.y);
        glUniform2f(vignetteProgram.shape, Mathf::Clamp01(overlay.intensity), Mathf::Clamp01(overlay.smoothness));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCallCount;
    }
}

void GlRenderBackend::DrawLayers() {
    for (GlLayer* layer : layers) {
        // Layers set what they need; these are what they may count on.
        glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
        // Plain GL calls are used instead of the setters, because the previous layer may have
        // changed the state behind the remembered values, and a setter could then skip a needed
        // call.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        layer->Draw(viewportWidth, viewportHeight);
        // Read after Draw, as the layer reports the count of its latest one.
        drawCallCount += layer->drawCalls();
    }
    // The layers have left GL and the remembered values possibly different, and this brings them
    // together again before Submit goes on to use a setter.
    if (!layers.empty()) ResetState();
}

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    // Returns false, leaving the outputs untouched, before the first frame and when the last one
    // had an empty rectangle.
    if (frameNumber == 0 || drawnWidth <= 0 || drawnHeight <= 0) return false;
    width = drawnWidth;
    height = drawnHeight;
    // A row of four-byte pixels is always a multiple of four bytes, so the pack alignment of 4
    // adds no padding: 3 pixels take exactly 12 bytes.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The rows are then swapped in pairs from the outside in. With a height of 5, rows 0 and 4 and
    // rows 1 and 3 change places, and row 2 stays.
    glReadPixels(drawnX, drawnY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL gives the bottom row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return true;
}

}  // namespace engine
