/*
 * Checks how a UI draw list becomes vertices and batches, and the sprite atlas that the quads are
 * cut from. A Fixture keeps one atlas, one font library and one geometry, and its Build turns a
 * list of quads and texts into fresh geometry. Each quad takes four vertices, starting
 * bottom-left, then top-left, then top-right, so quad n begins at vertex 4n. The tests index the
 * vertices by that rule.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/FontSpec.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiGeometry.h"

namespace {

using engine::UiQuad;

UiQuad Quad(engine::UiRect rect, const char* sprite = "white", bool sliced = false) {
  UiQuad q;
  q.rect = rect;
  q.sprite = sprite;
  q.sliced = sliced;
  return q;
}

struct Fixture {
  engine::SpriteAtlas sprites;
  engine::FontLibrary fonts;
  engine::UiGeometry geometry;

  // Returns a reference to the fixture's own geometry, so the next Build changes what an earlier
  // result shows. The items go in as listed, and that is their drawing order.
  const engine::UiGeometry& Build(
      std::initializer_list<std::variant<UiQuad, engine::UiText>> items) {
    engine::UiDrawList list;
    for (const auto& item : items) list.items.push_back(item);
    geometry.Build(list, sprites, fonts);
    return geometry;
  }
};

TEST(SpriteAtlas, DrawsTheBuiltInShapesWithoutOverlap) {
  engine::SpriteAtlas atlas;
  const char* names[] = {"white", "circle", "rounded", "bar", "glow"};
  for (const char* a : names) {
    ASSERT_TRUE(atlas.Has(a)) << a;
    const engine::Sprite& s = atlas.Find(a);
    for (const char* b : names) {
      // Comparing addresses is enough here because both pointers come from the same array.
      if (a == b) continue;
      const engine::Sprite& t = atlas.Find(b);
      // Two rects are apart when one ends at or before the start of the other on at least one
      // axis.
      bool apart = s.x + s.width <= t.x || t.x + t.width <= s.x || s.y + s.height <= t.y ||
                   t.y + t.height <= s.y;
      EXPECT_TRUE(apart) << a << " overlaps " << b;
    }
  }
  // Takes x and y relative to the sprite's own corner and returns the fourth channel of the atlas
  // pixel.
  auto alpha = [&](const char* name, int x, int y) {
    const engine::Sprite& s = atlas.Find(name);
    return atlas.image().at(s.x + x, s.y + y)[3];
  };
  EXPECT_EQ(alpha("circle", 32, 32), 255);
  EXPECT_EQ(alpha("circle", 1, 1), 0);
  EXPECT_EQ(alpha("rounded", 0, 0), 0);
  EXPECT_EQ(alpha("rounded", 32, 0), 255) << "straight edges reach the border";
  EXPECT_EQ(alpha("bar", 32, 16), 255);
  // The glow fades outwards, so its middle is stronger than a point 18 pixels to the side.
  EXPECT_GT(alpha("glow", 32, 32), alpha("glow", 50, 32));
  // Compares addresses: an unknown name returns the same entry as "white" rather than failing.
  EXPECT_EQ(&atlas.Find("no such sprite"), &atlas.Find("white"));
}

TEST(SpriteAtlas, AddsPicturesUntilFull) {
  engine::SpriteAtlas atlas;
  engine::PixelImage coin(24, 24);
  int before = atlas.revision();
  EXPECT_TRUE(atlas.Add("coin", coin));
  // The revision rises when a picture is added, so a change to the atlas can be noticed by
  // comparing numbers.
  EXPECT_GT(atlas.revision(), before);
  EXPECT_TRUE(atlas.Has("coin"));
  EXPECT_FALSE(atlas.Add("huge", engine::PixelImage(300, 10)));
  // The loop ends only when Add reports that nothing more fits, and each tile gets a new name so
  // that it asks for room of its own.
  int added = 0;
  while (atlas.Add("tile" + std::to_string(added), engine::PixelImage(60, 60))) ++added;
  EXPECT_GT(added, 3);
  EXPECT_LT(added, 20);
}

TEST(UiGeometry, SlicedSpritesKeepTheirCorners) {
  Fixture f;
  struct Case {
    engine::UiRect rect;
    float scale;
    float corner;  // expected corner width and height in pixels
  };
  // At scale 1 the corners are 16 pixels, at scale 2 they are 32. The last rect is only 20 wide,
  // so two corners of 16 do not fit and each is cut to 10.
  for (const Case& c :
       {Case{{10, 20, 300, 100}, 1.0f, 16.0f}, Case{{10, 20, 300, 100}, 2.0f, 32.0f},
        Case{{10, 20, 20, 20}, 1.0f, 10.0f}}) {
    UiQuad q = Quad(c.rect, "rounded", true);
    q.sliceScale = c.scale;
    const auto& g = f.Build({q});
    // Corners that meet leave no middle, so 2 * 10 >= 20 gives 4 pieces. With 2 * 16 or 2 * 32
    // against a width of 300, all 9 remain.
    ASSERT_EQ(g.quadCount(), c.corner * 2 >= c.rect.width ? 4u : 9u);
    const auto& bottomLeft = g.vertices[0];
    const auto& itsTopRight = g.vertices[2];
    EXPECT_EQ(bottomLeft.position, engine::Vec2(c.rect.x, c.rect.y));
    EXPECT_NEAR(itsTopRight.position.x - c.rect.x, c.corner, 1e-4f);
    EXPECT_NEAR(itsTopRight.position.y - c.rect.y, c.corner, 1e-4f);
    // Fills read positions across the whole item, not across each piece.
    EXPECT_NEAR(itsTopRight.local.x, c.corner / c.rect.width, 1e-5f);
    // Over all pieces together the local coordinates have to run from exactly 0 to 1, as they
    // would for a single quad.
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : g.vertices) {
      lo = glm::min(lo, v.local);
      hi = glm::max(hi, v.local);
    }
    EXPECT_EQ(lo, engine::Vec2(0, 0));
    EXPECT_EQ(hi, engine::Vec2(1, 1));
  }
  // The same sprite without slicing stays a single stretched quad.
  EXPECT_EQ(f.Build({Quad({0, 0, 100, 50}, "rounded", false)}).quadCount(), 1u);
}

TEST(UiGeometry, PreserveAspectFitsTheSpriteInTheMiddleOfItsRect) {
  Fixture f;
  // The "bar" sprite is twice as wide as it is tall.
  struct Case {
    engine::UiRect rect, expected;
  };
  // At two to one, a 100 x 100 rect holds 100 x 50, and the spare 50 is split into 25 below and
  // above. A 200 x 40 rect holds 80 x 40, and the spare 120 moves x from 10 to 10 + 60 = 70.
  const Case cases[] = {
      {{0, 0, 100, 100}, {0, 25, 100, 50}},  // too tall: bands above and below
      {{10, 0, 200, 40}, {70, 0, 80, 40}},   // too wide: bands left and right
      {{0, 0, 60, 30}, {0, 0, 60, 30}},      // already in proportion
  };
  for (const Case& c : cases) {
    UiQuad q = Quad(c.rect, "bar");
    q.preserveAspect = true;
    const auto& g = f.Build({q});
    ASSERT_EQ(g.quadCount(), 1u);
    EXPECT_EQ(g.vertices[0].position, engine::Vec2(c.expected.x, c.expected.y));
    EXPECT_EQ(g.vertices[2].position,
              engine::Vec2(c.expected.x + c.expected.width, c.expected.y + c.expected.height));
    EXPECT_EQ(g.vertices[2].local, engine::Vec2(1, 1)) << "fills span the fitted rect";
  }
}

TEST(UiGeometry, CarriesColourAlphaFillAndClipToTheVertices) {
  Fixture f;
  UiQuad q = Quad({0, 0, 100, 10}, "bar");
  q.color = {1, 0.5f, 0, 0.8f};
  q.alpha = 0.5f;
  q.fill = {engine::UiFillMethod::Radial360, 1.5f, 2, false};
  q.clip = {5, 5, 50, 50};
  const auto& g = f.Build({q});
  ASSERT_EQ(g.quadCount(), 1u);
  for (const auto& v : g.vertices) {
    // The item's alpha is multiplied into the colour: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(v.color, engine::Vec4(1, 0.5f, 0, 0.4f));
    // Holds method, amount, origin and clockwise in that order. The amount of 1.5 is clamped to 1.
    EXPECT_EQ(v.fill, engine::Vec4(3, 1, 2, 0));
    // The clip goes in as position and size and comes out as two corners: 5 + 50 = 55.
    EXPECT_EQ(v.clip, engine::Vec4(5, 5, 55, 55));
    EXPECT_EQ(v.style.x, 0.0f);
  }
  q.fill.amount = 0.0f;
  EXPECT_EQ(f.Build({q}).quadCount(), 0u) << "an empty fill draws nothing";
  // A rect without width is dropped in the same way.
  EXPECT_EQ(f.Build({Quad({0, 0, 0, 10})}).quadCount(), 0u);
}

TEST(UiGeometry, TextBecomesGlyphQuadsBatchedByFont) {
  Fixture f;
  engine::UiText text;
  text.text = "Hay";
  text.rect = {0, 0, 200, 50};
  // One quad for each sprite and three for each "Hay" make 1 + 3 + 1 + 3 = 8.
  const auto& g = f.Build({Quad({0, 0, 10, 10}), text, Quad({0, 0, 10, 10}), text});
  EXPECT_EQ(g.quadCount(), 1u + 3u + 1u + 3u);
  ASSERT_EQ(g.batches.size(), 1u) << "one font: the sprites ride along in the same draw";
  EXPECT_NE(g.batches[0].font, nullptr);
  EXPECT_EQ(g.batches[0].quadCount, 8u);
  // Vertex 4 opens the first glyph. In style.x a 1 marks a glyph and a 0 a sprite, which lets the
  // shader tell them apart within one batch.
  EXPECT_EQ(g.vertices[4].style.x, 1.0f);
  EXPECT_EQ(g.vertices[0].style.x, 0.0f);
}

// A rounded box is one quad the shader shapes: its radius (clamped to half
// the short side), outline and size go to the vertices; a shadow is a quad of
// its own drawn first, moved by its offset with room for the blur; a
// gradient runs from the bottom colour to the top one.
TEST(UiGeometry, RoundedBoxesCarryTheirShapeAndDrawTheirShadowFirst) {
  Fixture f;
  // The quad asks for slicing too, but the rounded box wins: it stays one quad instead of nine
  // pieces.
  UiQuad q = Quad({10, 20, 100, 40}, "rounded", true);
  q.rounded = true;
  q.radius = 50.0f;
  q.outline = 3.0f;
  q.outlineColor = {0, 0, 1, 1};
  q.alpha = 0.5f;
  q.color = {1, 0, 0, 1};
  q.gradient = true;
  q.topColor = {0, 1, 0, 1};
  q.shadow = {{0, 0, 0, 0.4f}, {0, -6}, 8.0f};
  const auto& g = f.Build({q});
  ASSERT_EQ(g.quadCount(), 2u) << "the shadow and the box, however big the corners";
  const engine::UiVertex* shadow = &g.vertices[0];
  const engine::UiVertex* box = &g.vertices[4];
  EXPECT_EQ(shadow[0].style.x, static_cast<float>(engine::UiMode::Shadow));
  // The margin is read from the vertex rather than fixed here. The shadow's corner is the box's
  // corner moved by the offset of -6 in y and then pushed out by this margin on both axes.
  float margin = shadow[0].shape.w;
  EXPECT_GT(margin, 8.0f) << "room for the blur";
  EXPECT_EQ(shadow[0].position, engine::Vec2(10 - margin, 20 - 6 - margin));
  // The shadow fades with its item: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(shadow[0].color.w, 0.2f);
  EXPECT_EQ(box[0].style.x, static_cast<float>(engine::UiMode::RoundedBox));
  EXPECT_EQ(box[0].position, engine::Vec2(10, 20));
  EXPECT_EQ(box[2].position, engine::Vec2(110, 60));
  EXPECT_FLOAT_EQ(box[0].shape.x, 20.0f) << "half the short side";
  EXPECT_FLOAT_EQ(box[0].shape.y, 3.0f);
  EXPECT_EQ(box[0].size, engine::Vec2(100, 40));
  EXPECT_EQ(box[0].outlineColor, engine::Vec4(0, 0, 1, 0.5f));
  EXPECT_EQ(box[0].color, engine::Vec4(1, 0, 0, 0.5f)) << "bottom-left";
  // Vertices 0 and 1 differ only in height, so between them they show which end each gradient
  // colour belongs to.
  EXPECT_EQ(box[1].color, engine::Vec4(0, 1, 0, 0.5f)) << "top-left";
}

TEST(UiGeometry, GradientsSpanSlicedSpritesAndGreysCarryThrough) {
  Fixture f;
  UiQuad q = Quad({0, 0, 200, 100}, "rounded", true);
  q.gradient = true;
  q.color = {0, 0, 0, 1};
  q.topColor = {1, 1, 1, 1};
  q.saturation = 0.0f;
  const auto& g = f.Build({q});
  ASSERT_EQ(g.quadCount(), 9u);
  for (const auto& v : g.vertices) {
    // The gradient runs from black at 0 to white at 100, so a vertex on a corner edge at height 16
    // gets 0.16. A gradient applied to each piece separately would fail here.
    EXPECT_NEAR(v.color.x, v.position.y / 100.0f, 1e-5f)
        << "the colour follows the height over the whole rect";
    // The saturation travels in style.y.
    EXPECT_EQ(v.style.y, 0.0f);
  }
}

// Icons come from the icon font named "icons": its description bakes only
// the glyphs it names, as distance fields, into a small atlas; outlines and
// shadows are given to the shader in field units.
TEST(UiGeometry, IconFontGlyphsAreDistanceFieldsWithOutlines) {
  Fixture f;
  const engine::Font* icons = f.fonts.Get("icons");
  ASSERT_NE(icons, nullptr);
  // The library answers with the default font when one cannot be loaded, so a non-null pointer
  // alone would not show that the icons loaded.
  ASSERT_NE(icons, f.fonts.Get("default")) << "the icon font loads";
  EXPECT_TRUE(icons->distanceField());
  EXPECT_TRUE(icons->Has(0xE263)) << "the coin";
  EXPECT_FALSE(icons->Has('A')) << "only the named glyphs";
  EXPECT_LE(icons->atlasWidth(), 1024);
  engine::UiText text;
  text.text = engine::Utf8Of(0xE263);
  text.font = "icons";
  text.rect = {0, 0, 64, 64};
  text.size = 64.0f;
  text.outline = 4.0f;
  text.shadow = {{0, 0, 0, 1}, {0, -3}, 0.0f};
  const auto& g = f.Build({text});
  ASSERT_EQ(g.quadCount(), 2u) << "the shadow's glyph, then the glyph";
  EXPECT_EQ(g.vertices[4].style.x, static_cast<float>(engine::UiMode::FieldGlyph));
  // Converts one screen pixel to field units. The text is drawn at 64 pixels, so a screen pixel
  // covers bakeSize / 64 baked pixels, each worth kFieldPerPixel.
  float perPixel = engine::Font::kFieldPerPixel * icons->bakeSize() / 64.0f;
  EXPECT_FLOAT_EQ(g.vertices[4].shape.x, 4.0f * perPixel);
  // Vertex 0 belongs to the shadow's glyph, which is the same glyph moved down by its offset of 3.
  EXPECT_FLOAT_EQ(g.vertices[0].position.y, g.vertices[4].position.y - 3.0f);
}

}  // namespace
