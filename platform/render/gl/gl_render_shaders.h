#pragma once
// GLSL ES 3.00 sources of the backend's programs (GlShader adds the version
// line). Mesh surfaces share one source, switched by defines.
namespace engine::glsl {

// Lit, Unlit and Water surfaces, one source switched by defines:
//   VERTEX_LIGHT  Lit meshes with normals: Lambert per vertex (a flat face's
//                 unshared corners all carry its normal, so this is flat
//                 shading at a fraction of the per-pixel cost);
//   PIXEL_LIGHT   Lit meshes without normals and Water: the face normal from
//                 the screen-space derivatives of the world position (water
//                 waves move the vertices, so only this is right for it);
//   UNLIT         no lighting;
//   WATER         PIXEL_LIGHT plus waves in height and colour by uTime.
// Fog is per pixel (large ground triangles span the whole fog range), and
// fragment precision is high because world positions along the track reach
// hundreds of units.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uDepthPlane;
uniform vec4 uColor;
out vec4 vColor;
out float vDepth;
#ifdef PIXEL_LIGHT
out vec3 vWorld;
#endif
#ifdef VERTEX_LIGHT
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
out vec3 vLight;
#endif
#ifdef WATER
uniform float uTime;
uniform vec3 uWave;  // height, length, speed
out float vWave;
#endif
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
#ifdef WATER
    float k = 6.2831853 / max(uWave.y, 0.001);
    float t = uTime * uWave.z * k;
    float wave = 0.6 * sin(k * (0.8 * world.x + 0.6 * world.z) + t)
               + 0.4 * sin(k * (1.3 * world.z - 0.4 * world.x) + 1.3 * t);
    world.y += uWave.x * wave;
    vWave = wave;
#endif
#ifdef PIXEL_LIGHT
    vWorld = world.xyz;
#endif
#ifdef VERTEX_LIGHT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    }
    vLight = light;
#endif
    vColor = aColor * uColor;
    vDepth = dot(uDepthPlane.xyz, world.xyz) + uDepthPlane.w;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
precision highp float;
in vec4 vColor;
in float vDepth;
#ifdef PIXEL_LIGHT
in vec3 vWorld;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
#endif
#ifdef VERTEX_LIGHT
in vec3 vLight;
#endif
#ifdef WATER
in float vWave;
uniform float uTime;
#endif
uniform vec3 uEmission;
uniform int uMode;  // 0 opaque, 1 cutout, 2 fade, 3 transparent
uniform float uCutoff;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exponential, 3 squared), density, start, end
uniform vec3 uFogColor;
out vec4 fragColor;

float Visibility(float depth) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - depth) / max(uFog.w - uFog.z, 0.0001), 0.0, 1.0);
    float f = uFog.y * max(depth, 0.0);
    if (uFog.x < 2.5) return exp(-f);
    return exp(-f * f);
}

void main() {
    vec4 base = vColor;
    if (uMode == 1 && base.a < uCutoff) discard;
#if defined(VERTEX_LIGHT)
    vec3 lit = base.rgb * vLight;
#elif defined(PIXEL_LIGHT)
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    }
    vec3 lit = base.rgb * light;
#else
    vec3 lit = base.rgb;
#endif
#ifdef WATER
    float ripple = sin(dot(vWorld.xz, vec2(2.3, 1.1)) + 1.7 * uTime) * sin(dot(vWorld.xz, vec2(-0.9, 2.0)) - 1.3 * uTime);
    lit *= 1.0 + 0.12 * vWave + 0.06 * ripple;
#endif
    float visible = Visibility(vDepth);
    if (uMode == 3) {
        // Premultiplied: the light a clear surface gives off keeps its strength.
        fragColor = vec4(mix(uFogColor * base.a, lit * base.a + uEmission, visible), base.a);
    } else {
        fragColor = vec4(mix(uFogColor, lit + uEmission, visible), base.a);
    }
}
)";

// The outline's grown hull: back faces only, each corner pushed out on the
// screen by a fixed number of pixels along its rim normal.
inline constexpr const char* kHullVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aRimNormal;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
uniform float uWidth;  // pixels
void main() {
    vec4 clip = uViewProjection * (uWorld * vec4(aPosition, 1.0));
    vec4 clipNormal = uViewProjection * vec4(uNormalMatrix * aRimNormal, 0.0);
    // The normal's direction on the screen (derivative of clip.xy / clip.w), in pixels.
    vec2 direction = (clipNormal.xy - clip.xy / clip.w * clipNormal.w) * uViewportSize;
    float length2 = dot(direction, direction);
    if (length2 > 1e-12 && clip.w > 0.0)
        clip.xy += direction * inversesqrt(length2) * (2.0 * uWidth / uViewportSize) * clip.w;
    gl_Position = clip;
}
)";

inline constexpr const char* kHullFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Shared fog code of particles and trails.
#define SNAPJAW_GLSL_FOG                                                                          \
    "uniform vec4 uFog;\n"                                                                        \
    "uniform vec3 uFogColor;\n"                                                                   \
    "float Visibility(float depth) {\n"                                                           \
    "    if (uFog.x < 0.5) return 1.0;\n"                                                         \
    "    if (uFog.x < 1.5) return clamp((uFog.w - depth) / max(uFog.w - uFog.z, 0.0001), 0.0, 1.0);\n" \
    "    float f = uFog.y * max(depth, 0.0);\n"                                                   \
    "    if (uFog.x < 2.5) return exp(-f);\n"                                                     \
    "    return exp(-f * f);\n"                                                                   \
    "}\n"

// Particles: a quad per particle facing the camera (its four corners carry
// the particle), round and soft by a falloff from its middle.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;       // -0.5 .. 0.5
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uTint;
out vec2 vCorner;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * vec4(aCenterSize.xyz, 1.0);
    view.xy += aCorner * aCenterSize.w;
    vDepth = view.z;
    vCorner = aCorner * 2.0;
    vColor = aColor * uTint;
    gl_Position = uProjection * view;
}
)";

inline constexpr const char* kParticleFragment = "in vec2 vCorner;\nin vec4 vColor;\nin float vDepth;\n" SNAPJAW_GLSL_FOG R"(
out vec4 fragColor;
void main() {
    float edge = clamp(1.0 - length(vCorner), 0.0, 1.0);
    float alpha = vColor.a * edge * edge * (3.0 - 2.0 * edge);
    fragColor = vec4(mix(uFogColor, vColor.rgb, Visibility(vDepth)), alpha);
}
)";

// Trails: a ribbon built on the CPU facing the camera; `aAcross` runs from
// -1 to 1 over its width and softens the edges.
inline constexpr const char* kTrailVertex = R"(
layout(location = 0) in vec4 aPositionAcross;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uDepthPlane;
uniform vec4 uTint;
out float vAcross;
out vec4 vColor;
out float vDepth;
void main() {
    vAcross = aPositionAcross.w;
    vColor = aColor * uTint;
    vDepth = dot(uDepthPlane.xyz, aPositionAcross.xyz) + uDepthPlane.w;
    gl_Position = uViewProjection * vec4(aPositionAcross.xyz, 1.0);
}
)";

inline constexpr const char* kTrailFragment = "in float vAcross;\nin vec4 vColor;\nin float vDepth;\n" SNAPJAW_GLSL_FOG R"(
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.7, 1.0, abs(vAcross)));
    fragColor = vec4(mix(uFogColor, vColor.rgb, Visibility(vDepth)), alpha);
}
)";

#undef SNAPJAW_GLSL_FOG

// Screen overlays: one triangle over the viewport.
inline constexpr const char* kOverlayVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vignette: the border beyond a radius that shrinks with the intensity
// fades towards the colour, as far as the intensity says.
inline constexpr const char* kVignetteFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform vec2 uCenter;
uniform vec2 uShape;  // intensity, smoothness
out vec4 fragColor;
void main() {
    float d = length(vUv - uCenter) * 1.4142136;
    float radius = 1.0 - 0.6 * uShape.x;
    float soft = 0.02 + 0.5 * uShape.y;
    float amount = uShape.x * smoothstep(radius - soft, radius + soft, d);
    fragColor = vec4(uColor.rgb, uColor.a * amount);
}
)";

}  // namespace engine::glsl
