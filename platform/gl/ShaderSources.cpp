/*
 * Holds the GLSL ES 3.00 text of the renderer's programs, with shared functions spliced in by
 * joining string literals. The depth pair fills a shadow map that the lit program then samples, so
 * both must be given the same u_lightViewProjection. Lit and sky colours are worked out in linear
 * light and end in ToDisplay, and fog fades toward the same SkyGradient that the sky draws; the
 * outline, beam, particle and GUI shaders write their colours without that step. Uniform names and
 * attribute locations are a contract with the C++ code that feeds them.
 */
#include "platform/gl/ShaderSources.h"

#include <string>

namespace sw::shader_sources {

// GLSL ES wants the version directive before anything else in the source, so this macro comes
// first in each string and starts without a newline. Fragment shaders have no default float
// precision, which makes the second statement a requirement there; stating it for both stages also
// keeps uniforms shared by a vertex and a fragment shader at matching precision, without which
// linking fails.
#define SW_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"

// The sky, the fog toward it and the chasm's haze; shared by the lit and the sky programs.
#define SW_GLSL_ATMOSPHERE                                                                                           \
  "uniform vec3 u_skyZenith;\n"                                                                                      \
  "uniform vec3 u_skyHorizon;\n"                                                                                     \
  "uniform vec3 u_skyHaze;\n"                                                                                        \
  "uniform vec3 u_skyBelow;\n"                                                                                       \
  "uniform vec3 u_sunDirection;\n"                                                                                   \
  "uniform vec3 u_sunColor;\n"                                                                                       \
  "uniform vec3 u_cameraPosition;\n"                                                                                 \
  "uniform float u_fogDensity;\n"                                                                                    \
  "uniform vec3 u_chasmColor;\n"                                                                                     \
  "uniform float u_chasmDensity;\n"                                                                                  \
  "vec3 SkyGradient(vec3 d) {\n"                                                                                     \
  "  vec3 up = mix(u_skyHorizon, u_skyZenith, sqrt(clamp(d.y, 0.0, 1.0)));\n"                                        \
  "  float t = clamp(-d.y * 1.6, 0.0, 1.0);\n"                                                                       \
  "  vec3 down = mix(mix(u_skyHorizon, u_skyHaze, smoothstep(0.0, 0.3, t)), u_skyBelow, smoothstep(0.3, 1.0, t));\n" \
  "  return d.y >= 0.0 ? up : down;\n"                                                                               \
  "}\n"                                                                                                              \
  "vec3 SkyColor(vec3 d) {\n"                                                                                        \
  "  float s = max(dot(d, u_sunDirection), 0.0);\n"                                                                  \
  "  // s to the 8th and the 96th by products, as the lit program's highlights\n"                                    \
  "  float s8 = s * s;\n"                                                                                            \
  "  s8 *= s8;\n"                                                                                                    \
  "  s8 *= s8;\n"                                                                                                    \
  "  float s32 = s8 * s8;\n"                                                                                         \
  "  s32 *= s32;\n"                                                                                                  \
  "  float sun = s8 * 0.10 + s32 * s32 * s32 * 0.35 + smoothstep(0.9990, 0.9995, s);\n"                              \
  "  return SkyGradient(d) + u_sunColor * sun;\n"                                                                    \
  "}\n"                                                                                                              \
  "vec3 ApplyFog(vec3 color, vec3 world) {\n"                                                                        \
  "  vec3 ray = world - u_cameraPosition;\n"                                                                         \
  "  float dist = length(ray);\n"                                                                                    \
  "  float deep = 1.0 - exp(-max(-world.y, 0.0) * u_chasmDensity);\n"                                                \
  "  color = mix(color, u_chasmColor, deep);\n"                                                                      \
  "  float density = u_fogDensity * (1.0 + deep * 2.0);\n"                                                           \
  "  float fog = 1.0 - exp(-dist * dist * density * density);\n"                                                     \
  "  return mix(color, SkyGradient(ray / max(dist, 1e-4)), fog);\n"                                                  \
  "}\n"

// Linear light to the screen. Graded: exposure, a filmic curve on the brightness (hues kept, a little washed toward
// white in the highlights), contrast and saturation about mid grey, and the tints
// of the dark and the light tones. Plain: a soft shoulder over 0.8 instead of a hard clip. Then gamma.
#define SW_GLSL_DISPLAY                                                                 \
  "uniform int u_grade;\n"                                                              \
  "uniform float u_exposure;\n"                                                         \
  "uniform float u_contrast;\n"                                                         \
  "uniform float u_saturation;\n"                                                       \
  "uniform vec3 u_shadowTint;\n"                                                        \
  "uniform vec3 u_lightTint;\n"                                                         \
  "vec3 ToDisplay(vec3 c) {\n"                                                          \
  "  vec3 over = max(c - 0.8, 0.0);\n"                                                  \
  "  vec3 plain = max(min(c, 0.8) + over / (1.0 + over * 5.0), 0.0);\n"                 \
  "  c = max(c * u_exposure, 0.0);\n"                                                   \
  "  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));\n"                                 \
  "  float t = l * (2.51 * l + 0.03) / (l * (2.43 * l + 0.59) + 0.14);\n"               \
  "  c = clamp(mix(c * t / max(l, 1e-4), vec3(t), 0.06), 0.0, 1.0);\n"                  \
  "  // One gamma curve for both: a software rasteriser runs both sides of a branch.\n" \
  "  c = pow(u_grade == 0 ? plain : c, vec3(1.0 / 2.2));\n"                             \
  "  if (u_grade == 0) return c;\n"                                                     \
  "  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));\n"                              \
  "  c = mix(vec3(luma), c, u_saturation);\n"                                           \
  "  c = (c - 0.5) * u_contrast + 0.5;\n"                                               \
  "  c *= mix(u_shadowTint, u_lightTint, smoothstep(0.1, 0.8, luma));\n"                \
  "  return clamp(c, 0.0, 1.0);\n"                                                      \
  "}\n"

// Passes the surface on in world and in object space. v_object is multiplied by the object's
// scale, so patterns on it measure metres instead of stretching with the mesh, while
// v_objectNormal stays unscaled because it serves to pick a face. The shadow position skips the
// division by w, so u_lightViewProjection must be an orthographic projection with w = 1. Its range
// of -1 to 1 is then moved to the texture's 0 to 1: -1 becomes 0 and 0 becomes 0.5. For a unit
// cube scaled to 2 m, u_objectBottom is -1 and v_height runs from 0 to 2.
const char* const kLitVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec3 u_objectScale;
uniform float u_normalOffset;
uniform float u_objectBottom;  // m: the mesh's lowest point, on the object's own y
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_object;
out vec3 v_objectNormal;
out vec3 v_shadow;
out float v_height;  // m above the object's lowest point
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(u_normalMatrix * a_normal);
  v_world = world.xyz;
  v_normal = n;
  v_uv = a_uv;
  v_object = a_position * u_objectScale;
  v_objectNormal = a_normal;
  v_height = v_object.y - u_objectBottom;
  // Pushed out along the normal before the lookup: no acne on faces turned away from the light.
  vec4 s = u_lightViewProjection * vec4(world.xyz + n * u_normalOffset, 1.0);
  v_shadow = s.xyz * 0.5 + 0.5;
  gl_Position = u_viewProjection * world;
}
)";

namespace {

// Follows the header and kLayout, how this build of the program lays its pattern on: 0 none, 1 on the object (grain
// on its faces, or the mesh's uv), 2 in world metres.
const char* const kLitFragmentBody = SW_GLSL_ATMOSPHERE SW_GLSL_DISPLAY R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_object;
in vec3 v_objectNormal;
in vec3 v_shadow;
in float v_height;
uniform vec4 u_color;
uniform int u_textureMode;  // on the object: 1 grain, 2 uv; in world metres: 3 rock, 4 grass, 5 metal
uniform int u_grainAxis;  // the object's longest axis
uniform float u_textureGain;
uniform float u_worldTile;  // m a repeat of the world-laid patterns
uniform sampler2D u_albedo;
uniform sampler2D u_mottle;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform float u_shadowStrength;
uniform int u_shadowTaps;  // 4 or 8
uniform float u_contact;  // how dark the foot of an upright object gets, 0 for none
uniform float u_objectHeight;  // m
uniform float u_rim;
uniform int u_unlit;
uniform vec3 u_lightDirection;  // toward the light
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
out vec4 o_color;

// Metres on the face's plane, the grain running along the object's length.
vec2 GrainCoordinates() {
  vec3 a = abs(v_objectNormal);
  int facing = a.x > a.y ? (a.x > a.z ? 0 : 2) : (a.y > a.z ? 1 : 2);
  int along = u_grainAxis != facing ? u_grainAxis : (facing == 1 ? 2 : 1);
  int across = 3 - facing - along;
  return vec2(v_object[across] * 1.6, v_object[along] * 0.45);
}

// World metres on the plane the face mostly looks along; on the sides v runs down, so rock strata lie level.
vec2 WorldCoordinates(vec3 n) {
  vec3 a = abs(n);
  vec2 p = a.y > a.x && a.y > a.z ? v_world.xz : (a.x > a.z ? vec2(v_world.z, -v_world.y) : vec2(v_world.x, -v_world.y));
  return p / u_worldTile;
}

// Rings of filtered taps, the first four of them the hard edge's, all eight a soft edge about three texels wide.
// Hardware branches on the uniform count; a software rasteriser unrolls the loop over the array into all eight
// taps, so there the hard edge costs as much as the soft one.
const vec2 kShadowTaps[8] = vec2[8](vec2(-0.85, -0.85), vec2(0.85, -0.85), vec2(-0.85, 0.85), vec2(0.85, 0.85),
                                    vec2(-1.9, 0.6), vec2(-0.6, -1.9), vec2(1.9, -0.6), vec2(0.6, 1.9));

float Shadow() {
  vec3 p = v_shadow;
  if (u_shadowStrength <= 0.0 || p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
    return 1.0;
  float s = 0.0;
  for (int i = 0; i < u_shadowTaps; ++i) {
    s += texture(u_shadowMap, vec3(p.xy + kShadowTaps[i] * u_shadowTexel, p.z));
  }
  s /= float(u_shadowTaps);
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = smoothstep(0.0, 0.06, min(edge.x, edge.y));
  return mix(1.0, s, u_shadowStrength * fade);
}

void main() {
  vec4 albedo = u_color;
  vec3 n = normalize(v_normal);
  // One lookup of the pattern and one of the mottle, whichever way they are laid on.
  vec2 uv = kLayout == 1 ? (u_textureMode == 1 ? GrainCoordinates() : v_uv) : WorldCoordinates(n);
  if (kLayout != 0) albedo.rgb *= texture(u_albedo, uv).rgb * u_textureGain;
  if (u_unlit == 0 && (kLayout == 0 || kLayout == 2)) {
    // Plain surfaces get a faint mottle in world space, so wide ones do not look like a flat fill; the patterns laid
    // in world metres get wide patches over their repeat, so that it does not show.
    bool plain = kLayout == 0;
    float m = texture(u_mottle, (v_world.xz + v_world.y * (plain ? 0.7 : 0.6)) * (plain ? 0.125 : 0.021)).r;
    albedo.rgb *= plain ? 0.94 + 0.12 * m : 0.84 + 0.32 * m;
  }
  // The sides of turf are its soil.
  if (kLayout == 2 && u_textureMode == 4) {
    vec3 soil = vec3(0.34, 0.25, 0.18) * (0.6 + 0.5 * dot(albedo.rgb, vec3(0.33)));
    albedo.rgb = mix(soil, albedo.rgb, smoothstep(0.45, 0.75, abs(n.y)));
  }
  vec3 color = albedo.rgb;
  if (u_unlit == 0) {
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_cameraPosition - v_world);
    float direct = max(dot(n, u_lightDirection), 0.0) * Shadow();
    // Sky from above, ground bounce from below.
    float up = n.y * 0.5 + 0.5;
    vec3 ambient = mix(u_ambientGround, u_ambientSky, up * up * (3.0 - 2.0 * up));
    // The foot of an upright object, where it stands on the ground, gets less of the sky.
    float contact = 1.0 - u_contact * (1.0 - smoothstep(0.0, min(0.3, u_objectHeight * 0.4), v_height)) *
                              (1.0 - abs(v_objectNormal.y));
    // Highlights of power 24 on metal, 48 elsewhere, by products: a software rasteriser pays far more for a pow.
    float h = max(dot(n, normalize(u_lightDirection + v)), 0.0);
    float h8 = h * h;
    h8 *= h8;
    h8 *= h8;
    float h24 = h8 * h8 * h8;
    bool metal = kLayout == 2 && u_textureMode == 5;
    float shine = (metal ? h24 : h24 * h24) * direct;
    shine *= metal ? 0.45 : 0.10;
    // A rim keeps silhouettes apart from what is behind them, brighter where the sun is behind the object.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * u_rim * (0.35 + 0.65 * up);
    vec3 rimColor = u_ambientSky * 0.6 + u_lightColor * 0.5 * max(dot(-v, u_lightDirection), 0.0);
    color = albedo.rgb * (ambient * contact + u_lightColor * direct * mix(1.0, contact, 0.5)) + u_lightColor * shine +
            rimColor * rim;
  }
  o_color = vec4(ToDisplay(ApplyFog(color, v_world)), albedo.a);
}
)";

}  // namespace

// Builds the fragment source for one value of kLayout, so LitFragment(2) contains "const int
// kLayout = 2;". Being a constant, it lets the GLSL compiler drop the branches of the other
// layouts, at the price of one program per layout. The caller must pair u_textureMode with it:
// modes 1 and 2 go with layout 1, modes 3 to 5 with layout 2. In the grain mapping the three axis
// numbers add up to 3, so a face along 0 with grain along 1 leaves 2 for the direction across.
std::string LitFragment(int layout) {
  // The constant has to precede the body that reads it, and sampler2DShadow has no default
  // precision in GLSL ES, so it is declared here. In the body, shadow lookups outside the map
  // count as lit, and the shadow fades out over the outer 6% of the map: 0.03 from an edge it has
  // half its strength, so no hard border shows. u_shadowTaps is a divisor and an array bound,
  // hence 1 to 8. Unlit surfaces skip the lighting but still get fog and ToDisplay, which comes
  // last because the fog mixes linear colours.
  return SW_GLSL_HEADER "precision highp sampler2DShadow;\nconst int kLayout = " + std::to_string(layout) + ";\n" +
         kLitFragmentBody;
}

// Places casters with the same model and light matrices as the lit vertex shader, but without its
// push along the normal. That difference is what lifts a lit surface off its own stored depth, so
// adding an offset here as well would change the balance. It reads the position alone, at location
// 0, so the meshes' usual vertex layout serves.
const char* const kDepthVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * (u_model * vec4(a_position, 1.0)); }
)";

// Depth is written by the rasteriser without any help from the shader. The empty stage is still
// needed, since an ES 3.0 program does not link without a fragment shader.
const char* const kDepthFragment = SW_GLSL_HEADER "void main() {}\n";

// Needs no vertex buffer: a draw of three vertices gives the corners (-1, -1), (3, -1) and (-1,
// 3), a triangle that contains the whole -1 to 1 square. With z equal to w the depth is 1, so over
// a buffer cleared to 1 the depth test must accept equal values, or the sky vanishes. The ray is
// handed on unnormalised, because normalising at the corners would spoil the interpolation; the
// fragment shader does it per pixel.
const char* const kSkyVertex = SW_GLSL_HEADER R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_ray;
void main() {
  // One triangle over the screen, on the far plane. The ray from the near plane to the far one is linear across
  // the screen, so each corner's ray interpolates to each pixel's.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 near = u_inverseViewProjection * vec4(p, -1.0, 1.0);
  v_ray = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = SW_GLSL_HEADER SW_GLSL_ATMOSPHERE SW_GLSL_DISPLAY R"(
in vec3 v_ray;
uniform int u_skyDetail;
uniform sampler2D u_mottle;
uniform vec3 u_clouds;
uniform float u_cloudAmount;
uniform vec3 u_ridges;
uniform float u_ridgeHeight;
out vec4 o_color;

// Far ridges along the horizon: how high the skyline stands at this bearing, as a fraction of the sky.
float Skyline(float bearing, float phase) {
  return 0.55 + 0.25 * sin(bearing * 3.0 + phase) + 0.13 * sin(bearing * 7.0 + phase * 2.3) +
         0.07 * sin(bearing * 17.0 + phase * 4.1);
}

void main() {
  vec3 d = normalize(v_ray);
  vec3 c = SkyColor(d);
  if (u_skyDetail != 0 && d.y > -0.02) {
    // Clouds on a plane overhead: two lookups of the soft mottle, thinning toward the horizon.
    vec2 p = d.xz / (d.y + 0.12);
    float n = texture(u_mottle, p * 0.45 + vec2(0.31, 0.17)).r * 0.65 + texture(u_mottle, p * 1.3).r * 0.35;
    n = (n - 0.5) * 2.4 + 0.5;
    float cover = smoothstep(1.0 - u_cloudAmount, 1.35 - u_cloudAmount, n) * smoothstep(0.0, 0.06, d.y);
    float lit = 0.75 + 0.25 * max(dot(d, u_sunDirection), 0.0);
    c = mix(c, u_clouds * lit + u_sunColor * 0.08, cover * 0.85);
    // Two rows of ridges, the far one paler in the haze.
    float bearing = atan(d.z, d.x);
    float h = u_ridgeHeight;
    float farRidge = smoothstep(0.003, 0.0, d.y - h * Skyline(bearing, 1.7));
    float nearRidge = smoothstep(0.003, 0.0, d.y - h * 0.6 * Skyline(bearing * 1.3, 4.2));
    vec3 paler = mix(u_ridges, u_skyHorizon, 0.55);
    c = mix(c, paler, farRidge * step(0.0001, h));
    c = mix(c, mix(u_ridges, u_skyHorizon, 0.15 + 0.5 * smoothstep(0.0, h * 0.6 + 1e-4, h * 0.6 - d.y)),
            nearRidge * step(0.0001, h));
  }
  o_color = vec4(ToDisplay(c), 1.0);
}
)";

// Grows the mesh by a fixed number of pixels. The normal is transformed with w = 0, so translation
// does not touch it, and the cross terms with w give the direction in which the projected point
// moves, perspective included. Multiplying by the viewport measures that direction in pixels. For
// 3 px on a viewport 800 wide the step is 2 · 3 / 800 = 0.0075 of clip space, and the factor
// clip.w cancels the later division, so the width is the same at any distance. A normal pointing
// straight along the view has no screen direction, and the length test leaves that vertex where it
// is.
const char* const kOutlineVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec3 a_smoothNormal;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec2 u_viewport;  // px
uniform float u_width;    // px
void main() {
  vec4 clip = u_viewProjection * (u_model * vec4(a_position, 1.0));
  vec4 clipNormal = u_viewProjection * vec4(normalize(u_normalMatrix * a_smoothNormal), 0.0);
  // Which way the normal moves the vertex on screen, then that many pixels that way.
  vec2 screen = (clipNormal.xy * clip.w - clip.xy * clipNormal.w) * u_viewport;
  float len = length(screen);
  if (len > 1e-6) clip.xy += screen / len * (2.0 * u_width / u_viewport) * clip.w;
  gl_Position = clip;
}
)";

// The colour reaches the framebuffer exactly as given, without fog, exposure or gamma, so u_color
// has to be a display colour and not the linear light that the lit program works in.
const char* const kOutlineFragment = SW_GLSL_HEADER R"(
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// The beam's ribbons and flares and the particles' quads. Particles have no params: unset, they read 0.
const char* const kQuadVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_params;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_params;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Added onto the frame: a white-hot core inside a glow of the beam's colour; x of uv runs across the ribbon
// (or out from a flare's centre), y along it in metres for the dashes.
const char* const kBeamFragment = SW_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_params;  // dash length (0 solid), 1 for a round flare
out vec4 o_color;
void main() {
  float r = v_params.y > 0.5 ? length(v_uv) : abs(v_uv.x);
  float core = 1.0 - smoothstep(0.10, 0.24, r);
  float glow = exp(-r * r * 3.5) * (1.0 - smoothstep(0.6, 1.0, r));
  float on = 1.0;
  if (v_params.x > 0.0) {
    float phase = fract(v_uv.y / (2.0 * v_params.x));
    on = smoothstep(0.0, 0.08, phase) * (1.0 - smoothstep(0.42, 0.5, phase));
  }
  vec3 c = v_color.rgb * glow * 1.3 + mix(v_color.rgb, vec3(1.0), 0.7) * core;
  o_color = vec4(c * v_color.a * on, 1.0);
}
)";

// The quad's uv has its origin in the middle, and the unit circle bounds the visible disc. Opacity
// falls as (1 - r²)²: half way out r² is 0.25 and 0.5625 of the alpha remains, and at the rim it
// reaches 0, so the discard leaves no visible edge. The colour is not multiplied by alpha here, so
// the blend function has to do that.
const char* const kParticleFragment = SW_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  float r2 = dot(v_uv, v_uv);
  if (r2 >= 1.0) discard;
  float soft = (1.0 - r2) * (1.0 - r2);
  o_color = vec4(v_color.rgb, v_color.a * soft);
}
)";

// Maps pixels to clip space and turns y over, since GL's y points up. On an 800 by 600 screen (0,
// 0) becomes (-1, 1), (400, 300) the centre and (800, 600) becomes (1, -1). u_screen must use the
// same units as the positions and must not be zero, being the divisor.
const char* const kGuiVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec2 a_position;  // px, origin top-left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;  // px
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texel, alpha included. A texture stored as white plus alpha, as
// GlTextureCache uploads WhiteAlpha ones, samples as (1, 1, 1, a), so the result is the vertex
// colour with its alpha scaled by a. That lets one program draw both glyph-like masks and
// full-colour images.
const char* const kGuiFragment = SW_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace sw::shader_sources
