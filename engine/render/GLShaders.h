/*
 * Four vertex and fragment pairs turn the backend's vertex buffers into pixels: scene surfaces,
 * the light's depth map, effect quads and UI quads. The attribute locations are a contract with
 * the buffer layouts, which number their attributes from 0 in order. The surface and depth pairs
 * both read mesh buffers and must be given the same model and light matrices, or shadows would not
 * line up with what casts them. The strings carry no version or default precision, so they do not
 * compile without the prepended header.
 */
#pragma once
// GLSL sources of the GL backend, written once for desktop GL 3.3 and GLES 3.0 (the version
// line is prepended at compile time).
// Shader text only; uniforms are set by the passes that use them.
namespace eng::glsl {

// Lit vertex-colour voxel surfaces; "_Clip" discards fragments whose alpha is below it.
inline const char* kSurfaceVS = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 aColor;
layout(location=3) in vec2 aUv;
layout(location=6) in float aAo;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightVP;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
out vec4 vShadow;
out float vAo;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vAo = aAo;
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vColor = aColor;
    vUv = aUv;
    vShadow = uLightVP * w;
    gl_Position = uViewProj * w;
}
)";

// Lighting is optional, while clipping and fog also work on unlit surfaces. shadowAt maps light
// space from -1..1 to 0..1 and treats points outside the map as lit. It averages nine depth tests,
// with a small bias against self-shadowing: 3 lit samples of 9 give mix(0.4, 1.0, 0.333) = 0.6.
// Only the first light is shadowed, and it never falls below 0.4 of its strength. Fog is linear in
// distance: for a range of 10 to 50, a point 30 away is half fog.
inline const char* kSurfaceFS = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
in vec4 vShadow;
in float vAo;
uniform vec4 uTint;
uniform sampler2D uTex;
uniform float uClip;
uniform int uLit;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
uniform int uShadow;
uniform sampler2D uShadowMap;
out vec4 oColor;
float shadowAt() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            lit += (p.z - 0.003 > texture(uShadowMap, p.xy + vec2(float(i), float(j)) * texel).r) ? 0.0 : 1.0;
    return mix(0.4, 1.0, lit / 9.0);
}
void main() {
    vec4 base = vColor * uTint * texture(uTex, vUv);
    if (base.a < uClip) discard;
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float sh = uShadow == 1 ? shadowAt() : 1.0;
        // Sky light from above, ground bounce from below; occlusion darkens the ambient fully
        // and the direct light by half, so creases read without going black.
        float ao = clamp(vAo, 0.0, 1.0);
        vec3 light = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * ao;
        float direct = mix(1.0, ao, 0.5);
        light += uLightColor[0] * max(dot(n, -uLightDir[0]), 0.0) * sh * direct;
        light += uLightColor[1] * max(dot(n, -uLightDir[1]), 0.0) * direct;
        c *= light;
    }
    if (uFog == 1) {
        float d = length(vWorld - uCamPos);
        float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    oColor = vec4(c, base.a);
}
)";

// Reads only location 0, so the mesh vertex arrays can be used as they are.
inline const char* kDepthVS = R"(
layout(location=0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightVP;
void main() { gl_Position = uLightVP * uModel * vec4(aPos, 1.0); }
)";

// The shadow framebuffer has no colour attachment, so this output is dropped; the rasteriser
// writes the depth that matters.
inline const char* kDepthFS = R"(
out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// Particles, trails and lines: world-space quads with colours.
inline const char* kFxVS = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec4 aColor;
layout(location=2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// uSoft rounds a quad into a soft disc by distance from its centre, where 1 is the middle of an
// edge: full alpha up to 0.55, none from 1.0. Nearly transparent pixels are discarded, so they
// write neither colour nor depth.
inline const char* kFxFS = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
uniform int uSoft;
out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (uSoft == 1) c.a *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

// UI quads in window pixels (top-left origin), with grey and radial fill.
inline const char* kUiVS = R"(
layout(location=0) in vec2 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
layout(location=3) in vec2 aLocal;
layout(location=4) in vec4 aFill;
layout(location=5) in float aGrey;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
out float vGrey;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    vGrey = aGrey;
    gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
}
)";

// vFill.x picks the mode, with thresholds halfway between whole numbers: 0 plain, 1 radial, 2
// spotlight. The spotlight is transparent inside its ellipse and fades in until e reaches 1.35; it
// returns early because vGrey is a scale there. Radial fill measures degrees from the direction of
// smaller local y, offset by z, with w below 0.5 reversing the sense. With y = 0.25, z = 0 and w =
// 1, local (1, 0.5) is at 90 and stays, while (0.5, 1) is at 180 and is discarded.
inline const char* kUiFS = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
in float vGrey;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    if (vFill.x > 1.5) {
        // Spotlight: yz the centre, w and vGrey the ellipse's scales.
        vec2 s = vLocal - vFill.yz;
        float e = vFill.w * s.x * s.x + vGrey * s.y * s.y;
        vec4 m = texture(uTex, vUv) * vColor;
        m.a *= smoothstep(1.0, 1.35, e);
        oColor = m;
        return;
    }
    if (vFill.x > 0.5) {
        vec2 d = vLocal - 0.5;
        float ang = degrees(atan(d.x, -d.y)) - vFill.z;
        if (vFill.w < 0.5) ang = -ang;
        ang = mod(ang + 720.0, 360.0);
        if (ang > vFill.y * 360.0) discard;
    }
    vec4 c = texture(uTex, vUv) * vColor;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(g), vGrey);
    oColor = c;
}
)";

}  // namespace eng::glsl
