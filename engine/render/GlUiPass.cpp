/*
 * Turns a frame's UI draw list into indexed GL draws. Init has to succeed before Draw, because it
 * builds the program, the vertex layout and the sprite texture that Draw relies on. Draw builds
 * the quads on the CPU, uploads the sprite atlas again if its revision moved, streams the vertices
 * and issues one call per non-empty batch. The shading mode travels with the vertices, so sprites,
 * glyphs, boxes and shadows need no program switch. GL names live until the destructor, so it
 * needs the GL context current as well.
 */
#include "engine/render/GlUiPass.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Positions arrive in pixels and map to clip space without a flip, so y = 0 is the bottom edge: on
// a 1920 wide screen x = 0 gives -1, 960 gives 0 and 1920 gives 1. The flat outputs come from the
// last vertex of each triangle, so a quad's corners must carry equal values or its two halves
// would differ.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aShape;
layout(location = 7) in vec4 aOutline;
layout(location = 8) in vec2 aSize;
layout(location = 9) in vec2 aStyle;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vFill;
flat out vec4 vClip;
flat out vec4 vShape;
flat out vec4 vOutline;
flat out vec2 vSize;
flat out vec2 vStyle;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  vClip = aClip;
  vShape = aShape;
  vOutline = aOutline;
  vSize = aSize;
  vStyle = aStyle;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fills cut the item per pixel so sliced and rounded sprites fill cleanly;
// radial fills sweep from the origin side (bottom, right, top, left).
// Rounded boxes, their shadows and distance-field glyphs are shaped here
// from their distance to the edge, so they stay sharp at any size.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vFill;
flat in vec4 vClip;
flat in vec4 vShape;
flat in vec4 vOutline;
flat in vec2 vSize;
flat in vec2 vStyle;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
const float kTau = 6.28318530718;
bool Shown() {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (method == 0) return true;
  if (amount <= 0.0) return false;
  if (method == 1) return origin == 1 ? vLocal.x >= 1.0 - amount : vLocal.x <= amount;
  if (method == 2) return origin == 1 ? vLocal.y >= 1.0 - amount : vLocal.y <= amount;
  vec2 d = vLocal - 0.5;
  float start = origin == 0 ? -0.25 * kTau : origin == 1 ? 0.0 : origin == 2 ? 0.25 * kTau : 0.5 * kTau;
  float a = atan(d.y, d.x) - start;
  if (vFill.w > 0.5) a = -a;
  return mod(a + 2.0 * kTau, kTau) <= amount * kTau;
}
// Signed distance in pixels from the edge of a box of half size `halfSize` and
// corner radius `r` centred on the origin; negative inside.
float BoxDistance(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
vec4 RoundedBox() {
  vec2 p = (vLocal - 0.5) * vSize;
  float d = BoxDistance(p, 0.5 * vSize, vShape.x);
  vec4 color = vColor;
  if (vShape.y > 0.0) color = mix(color, vOutline, clamp(d + vShape.y + 0.5, 0.0, 1.0));
  return vec4(color.rgb, color.a * clamp(0.5 - d, 0.0, 1.0));
}
vec4 Shadow() {
  vec2 p = (vLocal - 0.5) * vSize;
  vec2 halfSize = 0.5 * vSize - vShape.w;
  float d = BoxDistance(p, halfSize, min(vShape.x, min(halfSize.x, halfSize.y)));
  float blur = max(vShape.z, 0.5);
  return vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-blur, blur, d)));
}
vec4 FieldGlyph() {
  float field = texture(uFont, vUv).r;
  float soft = max(fwidth(field) * 0.7, 0.5 * vShape.y) + 1e-4;
  float inside = smoothstep(0.5 - soft, 0.5 + soft, field);
  if (vShape.x <= 0.0) return vec4(vColor.rgb, vColor.a * inside);
  float edged = smoothstep(0.5 - vShape.x - soft, 0.5 - vShape.x + soft, field);
  vec4 color = mix(vOutline, vColor, inside);
  return vec4(color.rgb, color.a * edged);
}
void main() {
  vec2 p = gl_FragCoord.xy;
  if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w || !Shown()) discard;
  int mode = int(vStyle.x + 0.5);
  vec4 color;
  if (mode == 0) color = texture(uSprites, vUv) * vColor;
  else if (mode == 1) color = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  else if (mode == 2) color = FieldGlyph();
  else if (mode == 3) color = RoundedBox();
  else color = Shadow();
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(vec3(grey), color.rgb, vStyle.y), color.a);
}
)";

// Leaves the new texture bound on the active unit, so a caller can upload into it straight away.
// The linear minifying filter is required, not just a look: GL's default one expects mipmaps, and
// only level 0 is ever filled here.
GLuint MakeTexture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Needs the target vertex array and vertex buffer bound, since glVertexAttribPointer records the
// current GL_ARRAY_BUFFER. `location` and `size` must agree with the layout lines in
// kVertexShader, and `offset` is in bytes from the start of a UiVertex.
void Attribute(GLuint location, int size, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

GlUiPass::~GlUiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  // GL skips zero names when deleting, so these need no check for a pass that was never
  // initialised.
  GLuint buffers[] = {vertices_, indices_};
  glDeleteBuffers(2, buffers);
  if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
  for (auto& [font, texture] : fontTextures_) glDeleteTextures(1, &texture);
}

bool GlUiPass::Init(std::string& error) {
  if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
  program_.Use();
  // Sampler units are set once and match the units Draw binds: 0 for sprites, 1 for the font.
  // glUniform1i writes to the program in use, so Use comes first.
  glUniform1i(program_.Uniform("uSprites"), 0);
  glUniform1i(program_.Uniform("uFont"), 1);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  Attribute(0, 2, offsetof(UiVertex, position));
  Attribute(1, 2, offsetof(UiVertex, uv));
  Attribute(2, 4, offsetof(UiVertex, color));
  Attribute(3, 2, offsetof(UiVertex, local));
  Attribute(4, 4, offsetof(UiVertex, fill));
  Attribute(5, 4, offsetof(UiVertex, clip));
  Attribute(6, 4, offsetof(UiVertex, shape));
  Attribute(7, 4, offsetof(UiVertex, outlineColor));
  Attribute(8, 2, offsetof(UiVertex, size));
  Attribute(9, 2, offsetof(UiVertex, style));
  // The index buffer binding is part of the vertex array's state, so it is made while vao_ is
  // bound; afterwards binding vao_ alone brings it back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBindVertexArray(0);
  spriteTexture_ = MakeTexture();
  UploadSprites();
  return true;
}

// Replaces the whole texture, so a changed atlas size needs no special case, and notes the
// revision so that Draw skips the upload until it moves again.
void GlUiPass::UploadSprites() {
  const PixelImage& image = sprites_.image();
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  spriteRevision_ = sprites_.revision();
}

// Textures are cached by the font's address and filled once, on first use. A Font must therefore
// stay at its address while this pass uses it, and later changes to its atlas would not reach the
// GPU. On a miss the texture is bound to whichever unit is active.
GLuint GlUiPass::FontTexture(const Font& font) {
  auto it = fontTextures_.find(&font);
  if (it != fontTextures_.end()) return it->second;
  GLuint t = MakeTexture();
  // One-byte texels are packed without row padding. With an alignment of 4, a 30 pixel wide atlas
  // would be read as 32 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
               GL_UNSIGNED_BYTE, font.atlas().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  fontTextures_[&font] = t;
  return t;
}

// The indices depend only on a quad's number, so the buffer is kept between frames and rebuilt
// only to grow. Growing at least doubles it: with 100 quads indexed, a request for 120 makes room
// for 200. Quad 1 becomes 4, 5, 6 and 4, 6, 7, so its four vertices must run in order around the
// outline.
void GlUiPass::EnsureIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  size_t n = std::max(quads, indexedQuads_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(n * 6);
  for (uint32_t q = 0; q < n; ++q) {
    uint32_t b = q * 4;
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  // This binding lands in the bound vertex array, so the caller must have vao_ bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  indexedQuads_ = n;
}

void GlUiPass::Draw(const UiDrawList& list, Vec2 screen) {
  // Reset before the early return, so an empty list reports zero calls and leaves GL state
  // untouched.
  drawCalls_ = 0;
  geometry_.Build(list, sprites_, fonts_);
  if (geometry_.vertices.empty()) return;
  // Checked after Build, so a revision change made up to that point is on the GPU before the quads
  // that sample it are drawn.
  if (spriteRevision_ != sprites_.revision()) UploadSprites();
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), screen.x, screen.y);
  // Without depth testing, quads layer purely in draw order. Blending and depth writes are put
  // back at the end, while depth testing and culling stay off for whoever draws next.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that the target's coverage stays right: alpha 0.5 over an
  // opaque pixel gives 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  EnsureIndices(geometry_.quadCount());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(geometry_.vertices.size() * sizeof(UiVertex)),
               geometry_.vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
  for (const UiBatch& batch : geometry_.batches) {
    if (batch.quadCount == 0) continue;
    glActiveTexture(GL_TEXTURE1);
    // A batch without a font still gets a complete texture on unit 1, because the shader declares
    // both samplers whatever the mode.
    glBindTexture(GL_TEXTURE_2D, batch.font ? FontTexture(*batch.font) : spriteTexture_);
    // The last argument is a byte offset into the index buffer: a batch starting at quad 10 skips
    // 60 indices, or 240 bytes.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
