/*
 * Holds the GLSL ES 3.00 sources as vertex and fragment pairs for lit meshes, shadow depth, sky,
 * outlines, beams, particles and the GUI. Shared pieces are macros that the preprocessor pastes in
 * front of a shader's own text. The lit and sky shaders share one sky gradient, so distant
 * surfaces fade into the colour drawn behind them, and both end in ToDisplay. The outline, beam,
 * particle and GUI shaders write their colours without that step. Attribute locations, uniform
 * names and varyings are a contract with the code that feeds the programs and between the two
 * halves of a pair.
 */
#include "platform/render/gl/ShaderSources.h"

namespace sw::shader_sources {

// The version directive has to be on the first line of a shader, so this macro comes before
// everything else in each source. Adjacent string literals join into one, and the raw strings that
// follow may therefore start with a line break. Fragment shaders have no default float precision
// in ES, so the precision lines are needed there.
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
  "  float sun = pow(s, 8.0) * 0.10 + pow(s, 96.0) * 0.35 + smoothstep(0.9990, 0.9995, s);\n"                        \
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

// Linear light to the screen: a soft shoulder over 0.8 instead of a hard clip, then gamma.
#define SW_GLSL_DISPLAY                              \
  "vec3 ToDisplay(vec3 c) {\n"                       \
  "  vec3 over = max(c - 0.8, 0.0);\n"               \
  "  c = min(c, 0.8) + over / (1.0 + over * 5.0);\n" \
  "  return pow(max(c, 0.0), vec3(1.0 / 2.2));\n"    \
  "}\n"

// v_object is the position scaled to the object's size, so the grain pattern keeps its density
// when a mesh is stretched. u_normalOffset is a world distance, because it is added before the
// light's matrix. v_shadow maps clip space from -1..1 to 0..1 without dividing by w, which holds
// only while the light's projection is orthographic, as GlShadowMap::Fit makes it.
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
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_object;
out vec3 v_objectNormal;
out vec3 v_shadow;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(u_normalMatrix * a_normal);
  v_world = world.xyz;
  v_normal = n;
  v_uv = a_uv;
  v_object = a_position * u_objectScale;
  v_objectNormal = a_normal;
  // Pushed out along the normal before the lookup: no acne on faces turned away from the light.
  vec4 s = u_lightViewProjection * vec4(world.xyz + n * u_normalOffset, 1.0);
  v_shadow = s.xyz * 0.5 + 0.5;
  gl_Position = u_viewProjection * world;
}
)";

// Albedo is textured, lit, fogged and then passed to ToDisplay, in that order, as fog mixes linear
// colours. ToDisplay's shoulder turns 1.0 into 0.9 and approaches 1.0 for very bright input,
// before gamma. The axis numbers 0, 1 and 2 add up to 3, so GrainCoordinates gets the third axis
// by subtraction: a top face (1) with grain along z (2) leaves x (0) across. Shadow averages four
// filtered comparisons, counts points beyond the map as lit, and fades over the outer 6% to hide
// the border. sampler2DShadow has no default precision, hence the extra line.
const char* const kLitFragment =
    SW_GLSL_HEADER "precision highp sampler2DShadow;\n" SW_GLSL_ATMOSPHERE SW_GLSL_DISPLAY R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_object;
in vec3 v_objectNormal;
in vec3 v_shadow;
uniform vec4 u_color;
uniform int u_textureMode;  // 0 none, 1 grain laid on the object's faces, 2 the mesh's uv
uniform int u_grainAxis;    // the object's longest axis
uniform float u_textureGain;
uniform sampler2D u_albedo;
uniform sampler2D u_mottle;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform float u_shadowStrength;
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

float Shadow() {
  vec3 p = v_shadow;
  if (u_shadowStrength <= 0.0 || p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
    return 1.0;
  float t = u_shadowTexel * 0.85;
  float s = texture(u_shadowMap, vec3(p.xy + vec2(-t, -t), p.z));
  s += texture(u_shadowMap, vec3(p.xy + vec2(t, -t), p.z));
  s += texture(u_shadowMap, vec3(p.xy + vec2(-t, t), p.z));
  s += texture(u_shadowMap, vec3(p.xy + vec2(t, t), p.z));
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = smoothstep(0.0, 0.06, min(edge.x, edge.y));
  return mix(1.0, s * 0.25, u_shadowStrength * fade);
}

void main() {
  vec4 albedo = u_color;
  if (u_textureMode == 0 && u_unlit == 0) {
    // Plain surfaces get a faint mottle in world space, so wide ones do not look like a flat fill.
    albedo.rgb *= 0.94 + 0.12 * texture(u_mottle, (v_world.xz + v_world.y * 0.7) * 0.125).r;
  } else if (u_textureMode == 1) {
    albedo.rgb *= texture(u_albedo, GrainCoordinates()).rgb * u_textureGain;
  } else if (u_textureMode == 2) {
    albedo.rgb *= texture(u_albedo, v_uv).rgb * u_textureGain;
  }
  vec3 color = albedo.rgb;
  if (u_unlit == 0) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_cameraPosition - v_world);
    float direct = max(dot(n, u_lightDirection), 0.0) * Shadow();
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    float shine = pow(max(dot(n, normalize(u_lightDirection + v)), 0.0), 48.0) * 0.10 * direct;
    // A cool rim keeps silhouettes apart from what is behind them.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.45;
    color = albedo.rgb * (ambient + u_lightColor * direct) + u_lightColor * shine + u_ambientSky * rim * 0.5;
  }
  o_color = vec4(ToDisplay(ApplyFog(color, v_world)), albedo.a);
}
)";

// Uses the same u_lightViewProjection as the lit vertex shader; if the two passes got different
// matrices, the shadows would come away from their casters. The normal offset is applied only at
// lookup, so the depths stored here are those of the real surface.
const char* const kDepthVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * (u_model * vec4(a_position, 1.0)); }
)";

// Depth comes from gl_Position without any shader output, and the shadow target has no colour
// buffer. ES 3.0 still needs a fragment shader to link the program, so an empty one is given.
const char* const kDepthFragment = SW_GLSL_HEADER "void main() {}\n";

// Needs no vertex attributes, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1)
// and (-1, 3), which covers the whole screen without a diagonal seam. With z equal to w the depth
// is exactly 1.0, so against a buffer cleared to 1.0 the test must be GL_LEQUAL, as GL_LESS would
// reject every pixel.
const char* const kSkyVertex = SW_GLSL_HEADER R"(
out vec2 v_ndc;
void main() {
  // One triangle over the screen, on the far plane.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes, divides each point by its own w, and takes the
// difference as the view ray, so the camera's position cancels out. SkyColor then adds two glows
// and a disc to the gradient. The disc's edge runs from about 2.6 to 1.8 degrees off
// u_sunDirection, which must have unit length for those limits to hold.
const char* const kSkyFragment = SW_GLSL_HEADER SW_GLSL_ATMOSPHERE SW_GLSL_DISPLAY R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
out vec4 o_color;
void main() {
  vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec4 near = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
  o_color = vec4(ToDisplay(SkyColor(d)), 1.0);
}
)";

// The screen vector is the derivative of xy / w along the normal, without the division by w
// squared, since only its direction counts. Scaling by the viewport makes that direction right in
// pixels on a screen that is not square. Multiplying by clip.w cancels the later perspective
// divide, so the width is the same at any distance: 3 px on a 1000 px wide view is 0.006 in clip
// units. A normal pointing straight at the viewer gives a zero vector, and the length check avoids
// dividing by it. Vertices at one corner stay together only if their a_smoothNormal is equal.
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

// The colour goes out as given, with no lighting, fog or ToDisplay, so an outline looks the same
// at every distance.
const char* const kOutlineFragment = SW_GLSL_HEADER R"(
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// Positions are already in world space; there is no model matrix, so the ribbon's corners have to
// be worked out before upload. a_params is interpolated like the rest and must be equal at all
// corners of a quad, or the dash length would drift across it. A dash length of 0.5 repeats every
// 1.0 m, lit over the first half with softened ends.
const char* const kBeamVertex = SW_GLSL_HEADER R"(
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

// Takes world positions like the beam shader. The uv has to run from -1 to 1 over the quad,
// because the fragment shader treats distance 1 from the centre as the rim.
const char* const kParticleVertex = SW_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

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

// Turns pixels into clip space and flips y, as GL's y points up: on a 1920 by 1080 screen (0, 0)
// becomes (-1, 1) and (960, 540) becomes (0, 0). u_screen must be in the same pixels as the
// positions. Depth is the same for every quad, so what overlaps is settled by draw order.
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

// The texture scales both colour and alpha, so a white texture gives a plain fill in v_color and
// one shader serves filled and textured quads alike.
const char* const kGuiFragment = SW_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace sw::shader_sources
