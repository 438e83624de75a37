#include "engine/render/GlSceneShaders.h"

namespace engine {
namespace {

const char* kHeader = "#version 300 es\n";

// Receivers look the shadow map up a little off their surface (by the
// normal), so a face does not shadow itself.
const char* kShadowVertex = R"(
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec4 vShadow;
void PlaceInShadow(vec3 world, vec3 normal) {
  vShadow = uShadowMatrix * vec4(world + normal * uShadowOffset, 1.0);
}
#else
void PlaceInShadow(vec3 world, vec3 normal) {}
#endif
)";

// Linear light: the sun (shadowed) and up to three more, a hemisphere
// ambient, fog towards the horizon's colour, and sRGB out. Four taps of
// the hardware-filtered shadow map on a turned grid soften its edges (one
// tap for the crops, whose pixels are many and whose edges are leaves).
const char* kLightingFragment = R"(
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
in vec4 vShadow;
float SunVisible() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-0.4, -1.2) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(1.2, -0.4) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.4, 1.2) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-1.2, 0.4) * uShadowTexel, p.z));
  return s * 0.25;
}
// One filtered tap: soft enough under leaves, and far cheaper per pixel.
float SunVisibleOnce() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, p);
}
#else
float SunVisible() { return 1.0; }
float SunVisibleOnce() { return 1.0; }
#endif
vec3 Ambient(vec3 n) { return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5); }
vec3 Sunlight(vec3 n, float visible) {
  vec3 light = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    float d = max(dot(n, -uLightDirection[i]), 0.0);
    light += uLightColor[i] * d * (i == 0 ? visible : 1.0);
  }
  return light;
}
vec3 Lit(vec3 albedo, vec3 n) { return albedo * (Ambient(n) + Sunlight(n, SunVisible())); }
vec4 Finish(vec3 color, float alpha, vec3 world) {
  float fog = clamp((distance(world, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  return vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), alpha);
}
)";

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aInstance;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uPieceScale;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition * uPieceScale + aInstance.xyz, 1.0);
  vNormal = normalize(uNormalMatrix * aNormal);
  vWorld = world.xyz;
  PlaceInShadow(vWorld, vNormal);
  gl_Position = uViewProjection * world;
}
)";

// The surface texture is laid along the world's axes (from above on tops,
// from the side on walls) and multiplies the colour around 1.
const char* kMeshFragment = R"(
uniform vec4 uColor;
uniform sampler2D uDetail;
uniform float uDetailScale;
uniform float uDetailStrength;
in vec3 vNormal;
in vec3 vWorld;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec2 uv = abs(n.y) > 0.6 ? vWorld.xz : (abs(n.x) > abs(n.z) ? vWorld.zy : vWorld.xy);
  vec3 detail = texture(uDetail, uv * uDetailScale).rgb * 2.0;
  vec3 albedo = uColor.rgb * mix(vec3(1.0), detail, uDetailStrength);
  fragColor = Finish(Lit(albedo, n), uColor.a, vWorld);
}
)";

// Two ripple layers drift across each other; the surface mirrors the sky
// more at grazing angles and glints where the sun's reflection meets the eye.
const char* kWaterFragment = R"(
uniform vec4 uColor;
uniform sampler2D uRipples;
uniform float uTime;
uniform vec3 uSkyZenith;
in vec3 vNormal;
in vec3 vWorld;
out vec4 fragColor;
vec3 Slope(vec2 uv) { vec2 s = texture(uRipples, uv).rg * 2.0 - 1.0; return vec3(s.x, 0.0, s.y); }
void main() {
  vec2 uv = vWorld.xz;
  vec3 s = Slope(uv * 0.061 + vec2(0.021, 0.013) * uTime) + Slope(uv * 0.097 - vec2(0.011, -0.019) * uTime);
  vec3 n = normalize(vec3(0.0, 3.0, 0.0) + s);
  vec3 toEye = normalize(uEye - vWorld);
  float facing = max(dot(n, toEye), 0.0);
  float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
  vec3 mirrored = reflect(-toEye, n);
  vec3 sky = mix(uFogColor, uSkyZenith, sqrt(clamp(mirrored.y, 0.0, 1.0)));
  float visible = SunVisible();
  vec3 color = uColor.rgb * (Ambient(n) + Sunlight(n, visible));
  color = mix(color, sky, fresnel * 0.8);
  if (uLightCount > 0) {
    float glint = pow(max(dot(reflect(uLightDirection[0], n), toEye), 0.0), 90.0);
    color += uLightColor[0] * glint * 1.5 * visible;
  }
  fragColor = Finish(color, uColor.a, vWorld);
}
)";

// Each piece turns and grows by a hash of where it stands, sways with the
// wind by how high each vertex is, and once cut sinks into its stubble over
// uCutSeconds. Parts not shown collapse onto the root and draw nothing.
const char* kPlantVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aInstance;
layout(location = 3) in vec3 aColor;
layout(location = 4) in vec2 aPlant;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uTime;
uniform vec3 uWind;
uniform float uCutSeconds;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
  vec2 cell = aInstance.xz;
  float turn = Hash(cell) * 6.2831853;
  float grow = 0.95 + 0.3 * Hash(cell + 17.31);
  float tint = 0.9 + 0.2 * Hash(cell + 41.97);
  bool cut = aInstance.w >= 0.0;
  float gone = cut ? clamp((uTime - aInstance.w) / uCutSeconds, 0.0, 1.0) : 0.0;
  float shown = aPlant.y > 0.5 ? (cut ? 1.0 : 0.0) : 1.0 - gone;
  mat2 spin = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
  vec3 p = aPosition * grow;
  p.y *= shown;
  p.xz = spin * p.xz * sqrt(shown);
  vec3 n = aNormal;
  n.xz = spin * n.xz;
  vec4 world = uModel * vec4(p + aInstance.xyz, 1.0);
  float gust = 0.65 + 0.35 * sin(uTime * 0.9 - dot(world.xz, uWind.xy) * 0.21);
  float flutter = sin(uTime * 2.3 + turn + dot(world.xz, vec2(0.7, 0.4)));
  float bend = aPlant.x * uWind.z * gust * (0.09 + 0.05 * flutter) * shown;
  world.xz += uWind.xy * bend;
  world.y -= bend * bend * 1.5;
  vNormal = normalize(uNormalMatrix * n);
  vWorld = world.xyz;
  vColor = pow(aColor, vec3(2.2)) * tint;
  PlaceInShadow(vWorld, vec3(0.0, 1.0, 0.0));
  gl_Position = uViewProjection * world;
}
)";

// Leaves are thin: both faces take the light of the side that looks up
// (the plant's normals all do), and lean further up so a tuft reads as one
// soft shape rather than a tangle of facets.
const char* kPlantFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(mix(normalize(vNormal), vec3(0.0, 1.0, 0.0), 0.45));
  fragColor = Finish(vColor * (Ambient(n) + Sunlight(n, SunVisibleOnce())), 1.0, vWorld);
}
)";

// One triangle over the whole screen at the far plane, drawn after the
// opaque surfaces so it shades only what they left.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w - uEye;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
uniform vec3 uSkyZenith;
uniform vec3 uFogColor;
in vec3 vDirection;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 color = mix(uFogColor, uSkyZenith, sqrt(clamp(d.y, 0.0, 1.0)));
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// A puff is a unit plane on XZ: it is stood up facing the eye around its
// object's origin at the object's scale, and its corners carry where in
// the puff they are.
const char* kSoftVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vWorld;
out vec2 vPuff;
void main() {
  vec3 center = (uModel * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
  float size = length(uModel[0].xyz);
  vec3 toEye = normalize(uEye - center);
  vec3 side = cross(vec3(0.0, 1.0, 0.0), toEye);
  side = length(side) > 1e-4 ? normalize(side) : vec3(1.0, 0.0, 0.0);
  vec3 up = cross(toEye, side);
  vPuff = aPosition.xz * 2.0;
  vWorld = center + (side * aPosition.x + up * aPosition.z) * size;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Lit from above like a ball of mist (brighter on top), and as opaque as
// the colour's alpha only in the middle.
const char* kSoftFragment = R"(
uniform vec4 uColor;
in vec3 vWorld;
in vec2 vPuff;
out vec4 fragColor;
void main() {
  float r = length(vPuff);
  if (r >= 1.0) discard;
  float falloff = 1.0 - smoothstep(0.0, 1.0, r);
  vec3 n = normalize(vec3(vPuff.x, 0.6 + vPuff.y, 0.5));
  vec3 light = Ambient(n) + Sunlight(n, 1.0) * 0.7;
  fragColor = Finish(uColor.rgb * light, uColor.a * falloff * falloff, vWorld);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* kUpscaleFragment = R"(
uniform sampler2D uView;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uView, vUv).rgb, 1.0); }
)";

std::string Prelude(bool shadows) {
  std::string s = kHeader;
  if (shadows) s += "#define SHADOWS 1\n";
  return s;
}

const char* kFragmentPrecision = "precision highp float;\n";

}  // namespace

SceneShaderSource SceneShader(SceneProgram program, bool shadows) {
  std::string vs = Prelude(shadows), fs = Prelude(shadows) + kFragmentPrecision;
  switch (program) {
    case SceneProgram::Mesh:
      return {vs + kShadowVertex + kMeshVertex, fs + kLightingFragment + kMeshFragment};
    case SceneProgram::Water:
      return {vs + kShadowVertex + kMeshVertex, fs + kLightingFragment + kWaterFragment};
    case SceneProgram::Plant:
      return {vs + kShadowVertex + kPlantVertex, fs + kLightingFragment + kPlantFragment};
    case SceneProgram::Sky:
      return {vs + kSkyVertex, fs + kSkyFragment};
    case SceneProgram::Depth:
      return {vs + kDepthVertex, fs + kDepthFragment};
    case SceneProgram::Upscale:
      return {vs + kUpscaleVertex, fs + kUpscaleFragment};
    case SceneProgram::Soft:
      return {vs + kSoftVertex, fs + kLightingFragment + kSoftFragment};
  }
  return {};
}

}  // namespace engine
