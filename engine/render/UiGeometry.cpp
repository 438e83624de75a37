#include "engine/render/UiGeometry.h"

#include <algorithm>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

Vec4 ClipOf(const UiRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// The largest rect of the sprite's proportions centred in `r`.
UiRect FitAspect(const UiRect& r, const Sprite& s) {
  if (s.width <= 0 || s.height <= 0) return r;
  float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  float w = std::min(r.width, r.height * aspect);
  float h = w / aspect;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

Vec4 FillOf(const UiFill& f) {
  return {static_cast<float>(f.method), Clamp01(f.amount), static_cast<float>(f.origin),
          f.clockwise ? 1.0f : 0.0f};
}

}  // namespace

void UiGeometry::Build(const UiDrawList& list, const SpriteAtlas& sprites, FontLibrary& fonts) {
  vertices.clear();
  batches.clear();
  for (const auto& item : list.items) {
    if (const auto* quad = std::get_if<UiQuad>(&item))
      AddQuad(*quad, sprites);
    else
      AddText(std::get<UiText>(item), fonts);
  }
  if (!batches.empty()) batches.back().quadCount = quadCount() - batches.back().firstQuad;
}

void UiGeometry::UseFont(const Font* font) {
  if (batches.empty()) {
    batches.push_back({font, 0, 0});
  } else if (batches.back().font == nullptr) {
    batches.back().font = font;  // a run of sprites takes the first font after it
  } else if (font && batches.back().font != font) {
    batches.back().quadCount = quadCount() - batches.back().firstQuad;
    batches.push_back({font, quadCount(), 0});
  }
}

void UiGeometry::Emit(const UiRect& r, Vec4 uv, const UiRect& whole, const Vec4& color,
                      const Vec4& fill, const Vec4& clip, float mode) {
  auto local = [&](float x, float y) {
    return Vec2(whole.width != 0.0f ? (x - whole.x) / whole.width : 0.0f,
                whole.height != 0.0f ? (y - whole.y) / whole.height : 0.0f);
  };
  // uv.y is the top row's v, uv.w the bottom row's.
  const Vec2 corners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  const Vec2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
  for (int i = 0; i < 4; ++i)
    vertices.push_back(
        {corners[i], uvs[i], color, local(corners[i].x, corners[i].y), fill, clip, mode});
}

void UiGeometry::AddQuad(const UiQuad& quad, const SpriteAtlas& sprites) {
  if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
  if (quad.fill.method != UiFillMethod::None && quad.fill.amount <= 0.0f) return;
  UseFont(nullptr);
  const Sprite& s = sprites.Find(quad.sprite);
  float inv = 1.0f / static_cast<float>(SpriteAtlas::kSize);
  Vec4 color = quad.color;
  color.w *= quad.alpha;
  Vec4 fill = FillOf(quad.fill), clip = ClipOf(quad.clip);
  const UiRect r = quad.preserveAspect ? FitAspect(quad.rect, s) : quad.rect;
  Vec4 b = quad.sliced ? s.border : Vec4(0.0f);
  if (b == Vec4(0.0f)) {
    Emit(r, Vec4(s.x, s.y, s.x + s.width, s.y + s.height) * inv, r, color, fill, clip, 0.0f);
    return;
  }
  // Corners keep their size (scaled), shrinking together when the rect is too small for them.
  Vec4 px = b * quad.sliceScale;
  float k = std::min(
      {1.0f, r.width / std::max(px.x + px.z, 1e-6f), r.height / std::max(px.y + px.w, 1e-6f)});
  px *= k;
  const float xs[4] = {r.x, r.x + px.x, r.x + r.width - px.z, r.x + r.width};
  const float ys[4] = {r.y, r.y + px.y, r.y + r.height - px.w, r.y + r.height};
  // Sprite columns left to right and rows bottom to top (atlas rows count from the top).
  const float us[4] = {float(s.x), s.x + b.x, s.x + s.width - b.z, float(s.x + s.width)};
  const float vs[4] = {float(s.y + s.height), s.y + s.height - b.y, s.y + b.w, float(s.y)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      UiRect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      Emit(piece, Vec4(us[col], vs[row + 1], us[col + 1], vs[row]) * inv, r, color, fill, clip,
           0.0f);
    }
}

void UiGeometry::AddText(const UiText& text, FontLibrary& fonts) {
  const Font* font = fonts.Get(text.font);
  if (!font || text.text.empty()) return;
  UseFont(font);
  Vec4 color = text.color;
  color.w *= text.alpha;
  Vec4 clip = ClipOf(text.clip);
  for (const GlyphQuad& g : LayoutText(*font, text).glyphs)
    Emit(g.rect, Vec4(g.u0, g.v0, g.u1, g.v1), g.rect, color, Vec4(0.0f), clip, 1.0f);
}

}  // namespace engine
