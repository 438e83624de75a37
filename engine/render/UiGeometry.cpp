/*
 * Walks the draw list in order and appends four vertices per quad, which keeps the items' drawing
 * order. AddQuad and AddText reduce an item to a Look, the values its quads share, and Emit writes
 * those into each vertex together with the corner's place inside the item. UseFont has to run
 * before an item's quads are emitted, because a new batch starts at the current quad count. A
 * batch's own count is settled only when the next one opens or Build ends.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>

namespace engine {
namespace {

// For kUnclipped the sum is -max/2 + max, which stays finite.
Vec4 ClipOf(const UiRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// The largest rect of the sprite's proportions centred in `r`.
UiRect FitAspect(const UiRect& r, const Sprite& s) {
  if (s.width <= 0 || s.height <= 0) return r;
  float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  // A square sprite in a 200 x 100 rect gets w = min(200, 100) = 100 and starts 50 pixels in.
  float w = std::min(r.width, r.height * aspect);
  float h = w / aspect;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

Vec4 FillOf(const UiFill& f) {
  // The method goes out as its enum number, so the order of UiFillMethod is part of what the
  // shader reads.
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

// Sprites pass null and join whatever batch is open, so sprite, text in A, sprite, text in A, text
// in B makes two batches: the first four items with A, then the last with B.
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

// `whole` is the item's full rect, so gradients and fills run on across the pieces of a sliced
// sprite: a piece from a quarter to half of the height gets local y 0.25 to 0.5.
void UiGeometry::Emit(const UiRect& r, Vec4 uv, const UiRect& whole, const Look& look) {
  auto local = [&](float x, float y) {
    return Vec2(whole.width != 0.0f ? (x - whole.x) / whole.width : 0.0f,
                whole.height != 0.0f ? (y - whole.y) / whole.height : 0.0f);
  };
  // uv.y is the top row's v, uv.w the bottom row's.
  const Vec2 corners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  const Vec2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
  Vec2 style(static_cast<float>(look.mode), look.saturation);
  for (int i = 0; i < 4; ++i) {
    Vec2 at = local(corners[i].x, corners[i].y);
    Vec4 color = glm::mix(look.bottom, look.top, Clamp01(at.y));
    vertices.push_back({corners[i], uvs[i], color, at, look.fill, look.clip, look.shape,
                        look.outline, Vec2(whole.width, whole.height), style});
  }
}

void UiGeometry::AddQuad(const UiQuad& quad, const SpriteAtlas& sprites) {
  if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
  if (quad.fill.method != UiFillMethod::None && quad.fill.amount <= 0.0f) return;
  UseFont(nullptr);
  const Sprite& s = sprites.Find(quad.sprite);
  Look look;
  look.bottom = quad.color;
  look.bottom.w *= quad.alpha;
  look.top = quad.gradient ? quad.topColor : quad.color;
  look.top.w *= quad.alpha;
  look.fill = FillOf(quad.fill);
  look.clip = ClipOf(quad.clip);
  look.saturation = quad.saturation;
  // Rounded boxes are not drawn from the sprite, so its proportions do not apply to them.
  const UiRect r = quad.preserveAspect && !quad.rounded ? FitAspect(quad.rect, s) : quad.rect;
  // An 80 x 40 box asking for radius 30 gets 20, which makes its ends half circles.
  float radius =
      quad.rounded ? std::clamp(quad.radius, 0.0f, 0.5f * std::min(r.width, r.height)) : 0.0f;
  // Goes first so that the item covers its own shadow.
  if (quad.shadow.shown()) AddShadow(quad, r, look);
  if (quad.rounded) {
    look.mode = UiMode::RoundedBox;
    look.shape = Vec4(radius, std::max(quad.outline, 0.0f), 0.0f, 0.0f);
    look.outline = quad.outlineColor;
    look.outline.w *= quad.alpha;
    Emit(r, Vec4(0.0f), r, look);
    return;
  }
  if (!quad.sliced || s.border == Vec4(0.0f)) {
    float inv = 1.0f / static_cast<float>(SpriteAtlas::kSize);
    Emit(r, Vec4(s.x, s.y, s.x + s.width, s.y + s.height) * inv, r, look);
    return;
  }
  AddSliced(quad, r, s, look);
}

// The shadow is a soft box as big as the item, moved by the offset, in a quad
// with room for the blur around it.
void UiGeometry::AddShadow(const UiQuad& quad, const UiRect& r, const Look& item) {
  Look look = item;
  look.mode = UiMode::Shadow;
  look.bottom = look.top = quad.shadow.color * Vec4(1.0f, 1.0f, 1.0f, quad.alpha);
  // With the fill cleared, a partly filled item still casts the shadow of its full box.
  look.fill = Vec4(0.0f);
  float blur = std::max(quad.shadow.blur, 0.0f);
  // Blur 8 gives a margin of 13, so a 100 pixel box is drawn in a 126 pixel quad.
  float margin = blur * 1.5f + 1.0f;
  float radius =
      quad.rounded ? std::clamp(quad.radius, 0.0f, 0.5f * std::min(r.width, r.height)) : 0.0f;
  look.shape = Vec4(radius, 0.0f, blur, margin);
  UiRect box{r.x + quad.shadow.offset.x - margin, r.y + quad.shadow.offset.y - margin,
             r.width + 2.0f * margin, r.height + 2.0f * margin};
  Emit(box, Vec4(0.0f), box, look);
}

void UiGeometry::AddSliced(const UiQuad& quad, const UiRect& r, const Sprite& s, const Look& look) {
  float inv = 1.0f / static_cast<float>(SpriteAtlas::kSize);
  Vec4 b = s.border;
  // Corners keep their size (scaled), shrinking together when the rect is too small for them.
  Vec4 px = b * quad.sliceScale;
  // Borders of 16 on a rect 20 wide give k = 20 / 32 = 0.625 and corners 10 wide, which leaves no
  // middle column.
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
      // Emit wants the top v first, and the piece's top edge is ys[row + 1].
      Emit(piece, Vec4(us[col], vs[row + 1], us[col + 1], vs[row]) * inv, r, look);
    }
}

void UiGeometry::AddGlyphs(const TextLayout& layout, Vec2 offset, const Look& look) {
  for (const GlyphQuad& g : layout.glyphs) {
    UiRect rect{g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height};
    // Each glyph is its own whole, so its local coordinates span that glyph, not the text.
    Emit(rect, Vec4(g.u0, g.v0, g.u1, g.v1), rect, look);
  }
}

void UiGeometry::AddText(const UiText& text, FontLibrary& fonts) {
  const Font* font = fonts.Get(text.font);
  if (!font || text.text.empty()) return;
  UseFont(font);
  Look look;
  look.bottom = look.top = text.color * Vec4(1.0f, 1.0f, 1.0f, text.alpha);
  look.clip = ClipOf(text.clip);
  look.saturation = text.saturation;
  look.mode = font->distanceField() ? UiMode::FieldGlyph : UiMode::Glyph;
  // Field units per screen pixel at this size: outlines and blur are given in pixels.
  float perPixel = Font::kFieldPerPixel * font->bakeSize() / std::max(text.size, 1.0f);
  float widest = Font::kFieldPerPixel * (Font::kFieldPixels - 1);
  TextLayout layout = LayoutText(*font, text);
  if (text.shadow.shown()) {
    Look shadow = look;
    shadow.bottom = shadow.top = text.shadow.color * Vec4(1.0f, 1.0f, 1.0f, text.alpha);
    shadow.shape =
        Vec4(std::min(text.outline * perPixel, widest), text.shadow.blur * perPixel, 0.0f, 0.0f);
    // Outline and fill share one colour, so an outlined glyph casts a single silhouette.
    shadow.outline = shadow.bottom;
    AddGlyphs(layout, text.shadow.offset, shadow);
  }
  // Drawn at half its baked size, a font has a perPixel of twice kFieldPerPixel, so a 3 pixel
  // outline asks for 6 baked pixels of field before the cap.
  look.shape = Vec4(std::min(std::max(text.outline, 0.0f) * perPixel, widest), 0.0f, 0.0f, 0.0f);
  look.outline = text.outlineColor * Vec4(1.0f, 1.0f, 1.0f, text.alpha);
  AddGlyphs(layout, Vec2(0.0f), look);
}

}  // namespace engine
