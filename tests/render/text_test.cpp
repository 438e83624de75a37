#include <gtest/gtest.h>

#include <algorithm>

#include "FontFixture.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::UiHAlign;
using engine::UiText;
using engine::UiVAlign;

UiText Text(std::string s, engine::UiRect rect = {0, 0, 400, 100}, float size = 40.0f) {
  UiText t;
  t.text = std::move(s);
  t.rect = rect;
  t.size = size;
  return t;
}

float MinX(const engine::TextLayout& l) {
  float x = 1e9f;
  for (auto& g : l.glyphs) x = std::min(x, g.rect.x);
  return x;
}
float MaxX(const engine::TextLayout& l) {
  float x = -1e9f;
  for (auto& g : l.glyphs) x = std::max(x, g.rect.x + g.rect.width);
  return x;
}
float MinY(const engine::TextLayout& l) {
  float y = 1e9f;
  for (auto& g : l.glyphs) y = std::min(y, g.rect.y);
  return y;
}
float MaxY(const engine::TextLayout& l) {
  float y = -1e9f;
  for (auto& g : l.glyphs) y = std::max(y, g.rect.y + g.rect.height);
  return y;
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
      {"\xE2\x82\xAC"
       "5",
       {0x20AC, '5'}},
      {"\xF0\x9F\x8C\xBD", {0x1F33D}},
      {"\xC3", {0xFFFD}},        // cut short
      {"\x80x", {0xFFFD, 'x'}},  // a stray continuation byte
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.text), c.codepoints) << c.text;
}

TEST(Font, BakesTheGameGlyphsIntoTheAtlas) {
  const engine::Font& font = test::DefaultFont();
  ASSERT_TRUE(font.loaded());
  for (uint32_t cp : {uint32_t('A'), uint32_t('z'), 0xE9u, 0x20ACu, 0x2605u, 0x0151u})
    EXPECT_TRUE(font.Has(cp)) << cp;
  const engine::Glyph* w = font.Find('W');
  const engine::Glyph* i = font.Find('i');
  ASSERT_TRUE(w && i);
  EXPECT_GT(w->advance, i->advance);
  EXPECT_LT(w->u0, w->u1);
  EXPECT_LT(w->v0, w->v1);
  EXPECT_EQ(font.Find(0x4E2D), font.Find('?')) << "a missing glyph shows as '?'";
  EXPECT_GT(font.ascent(), 0.0f);
  EXPECT_LT(font.descent(), 0.0f);
  size_t ink =
      std::count_if(font.atlas().begin(), font.atlas().end(), [](uint8_t v) { return v > 128; });
  EXPECT_GT(ink, 10000u);
}

TEST(TextLayout, AlignsLinesInTheirRect) {
  const engine::Font& font = test::DefaultFont();
  struct Case {
    UiHAlign h;
    UiVAlign v;
  };
  const engine::UiRect rect{100, 200, 400, 150};
  for (const Case& c :
       {Case{UiHAlign::Left, UiVAlign::Top}, Case{UiHAlign::Center, UiVAlign::Middle},
        Case{UiHAlign::Right, UiVAlign::Bottom}}) {
    UiText t = Text("Barn 42", rect);
    t.hAlign = c.h;
    t.vAlign = c.v;
    engine::TextLayout l = engine::LayoutText(font, t);
    ASSERT_EQ(l.glyphs.size(), 6u) << "the space has no quad";
    float width = l.lineWidths.at(0);
    float left = c.h == UiHAlign::Left    ? 100.0f
                 : c.h == UiHAlign::Right ? 500.0f - width
                                          : 300.0f - width / 2;
    EXPECT_NEAR(MinX(l), left, 4.0f);
    EXPECT_NEAR(MaxX(l), left + width, 4.0f);
    float top = c.v == UiVAlign::Top      ? 350.0f
                : c.v == UiVAlign::Bottom ? 200.0f + l.height
                                          : 275.0f + l.height / 2;
    EXPECT_LE(MaxY(l), top + 1.0f);
    EXPECT_GE(MaxY(l), top - 0.35f * 40.0f) << "capitals reach close to the top of the line";
    EXPECT_GE(MinY(l), top - l.height - 1.0f);
  }
}

TEST(TextLayout, ScalesWithSizeAndBreaksLines) {
  const engine::Font& font = test::DefaultFont();
  engine::TextLayout small = engine::LayoutText(font, Text("Wheat", {0, 0, 1000, 100}, 20.0f));
  engine::TextLayout big = engine::LayoutText(font, Text("Wheat", {0, 0, 1000, 100}, 40.0f));
  EXPECT_NEAR(big.lineWidths[0], 2.0f * small.lineWidths[0], 1e-3f);
  EXPECT_NEAR(big.height, 2.0f * small.height, 1e-3f);

  engine::TextLayout two = engine::LayoutText(font, Text("Wheat\nCorn"));
  ASSERT_EQ(two.lineWidths.size(), 2u);
  EXPECT_GT(MaxY(engine::LayoutText(font, Text("Wheat"))), 0.0f);
  float firstLineBottom = 1e9f, secondLineTop = -1e9f;
  for (auto& g : two.glyphs) {
    if (g.codepoint == 'W') firstLineBottom = g.rect.y;
    if (g.codepoint == 'C') secondLineTop = g.rect.y + g.rect.height;
  }
  EXPECT_LT(secondLineTop, firstLineBottom) << "the second line is below the first";
}

TEST(TextLayout, WrapsBetweenWordsToFitTheWidth) {
  const engine::Font& font = test::DefaultFont();
  UiText t = Text("sell the hay at the market", {0, 0, 200, 300}, 30.0f);
  t.wrap = true;
  t.hAlign = UiHAlign::Left;
  engine::TextLayout l = engine::LayoutText(font, t);
  ASSERT_GE(l.lineWidths.size(), 2u);
  for (float w : l.lineWidths) EXPECT_LE(w, 200.0f);
  EXPECT_LE(MaxX(l), 200.0f + 1.0f);
  size_t letters = 0;
  for (char ch : t.text) letters += ch != ' ';
  EXPECT_EQ(l.glyphs.size(), letters) << "no letter is lost at a break";

  t.wrap = false;
  EXPECT_EQ(engine::LayoutText(font, t).lineWidths.size(), 1u);
  // A word longer than the line keeps a line of its own rather than vanishing.
  t = Text("Supercalifragilistic", {0, 0, 50, 100}, 30.0f);
  t.wrap = true;
  EXPECT_EQ(engine::LayoutText(font, t).glyphs.size(), 20u);
}

}  // namespace
