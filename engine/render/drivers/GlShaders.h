#pragma once
// The GLSL sources of the OpenGL backend's programs.
//
// mesh:   every Material (Lit, Wall, Unlit), in variants (see MESH_FRAGMENT). Colours arrive in linear light
// (gamma 2); the
//         fragment shader lights in linear light and writes gamma-encoded colour.
// sprite: vertex-coloured, textured triangles: the 2D layer, the background, particles,
//         trails and blob shadows. Colours stay as authored (sRGB).

namespace engine::detail::gl {

// Every source below starts after this line; the mesh shaders also get a variant's defines.
inline constexpr const char* VERSION_LINE = "#version 330 core\n";

// The lighting terms, shared by both stages: n is the unit normal, toEye the unit vector to the
// camera.
inline constexpr const char* MESH_LIGHTING = R"(
uniform float u_smoothness;
uniform float u_rim;
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;     // the way the light travels
uniform vec3 u_lightColor;   // linear, zero without a light
uniform vec3 u_ambientSky;   // linear
uniform vec3 u_ambientGround;
uniform vec4 u_fog;          // start, end, unused, unused
// What multiplies the surface colour: ambient and Lambert, softened a little around the
// terminator so shapes stay readable in shade.
vec3 LightOf(vec3 n) {
    float diffuse = clamp((dot(n, -u_lightDir) + 0.2) / 1.2, 0.0, 1.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    return ambient + u_lightColor * diffuse;
}
// What adds to it: Blinn-Phong with a fixed exponent of 32 (five squarings) scaled by
// smoothness, and the rim light along silhouettes.
vec3 ShineOf(vec3 n, vec3 toEye) {
    vec3 toLight = -u_lightDir;
    float nh = max(dot(n, normalize(toLight + toEye)), 0.0);
    nh *= nh; nh *= nh; nh *= nh; nh *= nh; nh *= nh;
    float spec = nh * u_smoothness * 0.6 * step(0.0, dot(n, toLight));
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * u_rim;
    return u_lightColor * spec + u_ambientSky * rim * 0.5;
}
float FogOf(vec3 worldPos) {
    float d = length(u_cameraPos - worldPos);
    return clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
}
)";

// VERTEX_LIT (with LIT): a mesh whose triangles are flat (each one's corners share its normal,
// as boxes and planes are) gets its light per corner. Light and ambient do not change across a
// flat face, so they are exact; the highlight and the rim follow the view and are interpolated
// between the corners, which on such faces (large, seen from a distance) looks the same. The
// fragment shader is then left with the texture.
inline constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_texST;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
#ifdef VERTEX_LIT
out vec3 v_light;
out vec3 v_shine;
#ifdef FOG
out float v_fog;
#endif
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    gl_Position = u_viewProj * world;
#ifdef VERTEX_LIT
    vec3 n = normalize(v_normal);
    v_light = LightOf(n);
#ifdef SHINY
    v_shine = ShineOf(n, normalize(u_cameraPos - world.xyz));
#else
    v_shine = vec3(0.0);
#endif
#ifdef FOG
    v_fog = FogOf(world.xyz);
#endif
#endif
}
)";

// One source, compiled once per variant: a software rasteriser pays for every instruction of
// every fragment, so each material gets only the work that shows on it.
//   TEXTURED  the main texture is read (without it the texture would be plain white)
//   LIT       the light and the ambient (Lit, Wall); without it the colour as it is (Unlit)
//   SHINY     the specular highlight and the rim light (a lit material with either set)
//   FOG       distance fog (the view has fog on)
//   VERTEX_LIT  the light worked out per corner (see MESH_VERTEX)
//   OUTLINE   a line and a light band along the silhouette (a LIT material with "_OutlineColor"
//             or "_RimColor"; always lit per fragment, as the silhouette needs the view per pixel)
inline constexpr const char* MESH_FRAGMENT = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
#ifdef VERTEX_LIT
in vec3 v_light;
in vec3 v_shine;
#ifdef FOG
in float v_fog;
#endif
#endif
uniform sampler2D u_tex;
uniform vec4 u_color;        // linear
uniform vec3 u_emission;     // linear
uniform vec3 u_fogColor;     // linear
#ifdef OUTLINE
uniform vec4 u_outline;      // the line: linear colour, strength
uniform vec4 u_rimBand;      // the band inside it: linear colour, strength
#endif
out vec4 o_color;
void main() {
    // Gamma 2 stands in for sRGB: squares and square roots are much cheaper than pow for a
    // software rasteriser, and look the same.
#ifdef TEXTURED
    vec4 tex = texture(u_tex, v_uv);
    tex.rgb *= tex.rgb;
    vec4 base = u_color * tex;
#else
    vec4 base = u_color;
#endif
#if defined(LIT) && defined(VERTEX_LIT)
    vec3 c = base.rgb * v_light + v_shine + u_emission;
#elif defined(LIT)
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = base.rgb * LightOf(n);
#ifdef SHINY
    c += ShineOf(n, normalize(u_cameraPos - v_worldPos));
#endif
    c += u_emission;
#else
    vec3 c = base.rgb + u_emission;
#endif
    float alpha = base.a;
#if defined(OUTLINE) && defined(LIT) && !defined(VERTEX_LIT)
    // Where the surface turns away from the view it meets the background: a light band there and
    // a line at the very edge keep the shape readable against light and dark rooms alike, and
    // make a see-through body's rim as solid as thick glass looks.
    float facing = abs(dot(n, normalize(u_cameraPos - v_worldPos)));
    float band = (1.0 - smoothstep(0.45, 0.78, facing)) * u_rimBand.a;
    float line = (1.0 - smoothstep(0.26, 0.44, facing)) * u_outline.a;
    c = mix(c, u_rimBand.rgb, band);
    c = mix(c, u_outline.rgb, line);
    alpha = max(alpha, max(band, line));
#endif
#if defined(FOG) && defined(VERTEX_LIT)
    c = mix(c, u_fogColor, v_fog);
#elif defined(FOG)
    c = mix(c, u_fogColor, FogOf(v_worldPos));
#endif
    // A soft shoulder instead of a hard clip keeps bright highlights from flattening.
    c = c / (1.0 + max(c - 0.8, 0.0) * 1.25);
    o_color = vec4(sqrt(clamp(c, 0.0, 1.0)), alpha);
}
)";

inline constexpr const char* SPRITE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

inline constexpr const char* SPRITE_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_tex, v_uv);
}
)";

}  // namespace engine::detail::gl
