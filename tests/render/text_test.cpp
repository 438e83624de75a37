/*
 * Follows text from bytes to placed glyphs: UTF-8 decoding and encoding, font descriptions, baking
 * into an atlas, and line layout. The layout tests make a UiText with a helper, lay it out with
 * the shared default font and compare the bounds of the glyph quads with the rect. The y axis
 * points up, so the top of a line has the larger y. The description test writes its JSON into a
 * temporary folder and loads it back from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../store/TempDir.h"
#include "FontFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontSpec.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::UiHAlign;
using engine::UiText;
using engine::UiVAlign;

// Sets the text, rect and size and leaves the rest at the UiText defaults, so a test that depends
// on alignment or wrapping has to set those itself.
UiText Text(std::string s, engine::UiRect rect = {0, 0, 400, 100}, float size = 40.0f) {
  UiText t;
  t.text = std::move(s);
  t.rect = rect;
  t.size = size;
  return t;
}

// The four bounds helpers measure the glyph quads, not the advance widths. For a layout without
// glyphs they return their starting value of plus or minus 1e9, far outside the rects used here.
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
// With y pointing up, rect.y is the bottom edge, so the height is added to get the top.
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
  // In the second case C3 A9 gives 3 * 64 + 41 = 233, which is 0xE9. The euro literal is split in
  // two because a hex escape would otherwise swallow the following 5. In the last case the lead
  // byte lacks its continuation and becomes one replacement; '(' is then read as itself and the
  // stray A1 becomes a second replacement.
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
  // Compares pointers: the lookup for a missing glyph returns the very same entry as '?', so
  // callers get something to draw.
  EXPECT_EQ(font.Find(0x4E2D), font.Find('?')) << "a missing glyph shows as '?'";
  EXPECT_GT(font.ascent(), 0.0f);
  // Heights are measured from the baseline upwards, which makes the descent negative.
  EXPECT_LT(font.descent(), 0.0f);
  // The atlas holds one byte per pixel, and counting those above half strength shows that glyphs
  // were really drawn into it.
  size_t ink =
      std::count_if(font.atlas().begin(), font.atlas().end(), [](uint8_t v) { return v > 128; });
  EXPECT_GT(ink, 10000u);
}

TEST(Utf8, EncodesWhatItDecodes) {
  // The values cover each encoded length: one byte for 0x41, two for 0xE9, three for 0x20AC and
  // 0xE263, four for 0x1F33E.
  for (uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0xE263u, 0x1F33Eu})
    EXPECT_EQ(engine::DecodeUtf8(engine::Utf8Of(cp)), std::vector<uint32_t>{cp}) << cp;
  EXPECT_EQ(engine::Utf8Of(0), "");
  // Unicode ends at 0x10FFFF, so this is the first value past the range. It encodes to nothing, as
  // zero does.
  EXPECT_EQ(engine::Utf8Of(0x110000), "");
}

// A font description names its file and glyphs; a broken one is an error
// that names the file and the field, and the library falls back to the
// default font rather than drawing nothing.
TEST(FontSpec, ReadsTheGlyphsItNamesAndRejectsBrokenDescriptions) {
  engine::TempDir dir;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded. Writing the same name again replaces the old contents.
  auto write = [&](const std::string& name, const std::string& json) {
    std::ofstream(dir.File(name + ".json")) << json;
  };
  // The folder holds no x.ttf, so Load has to read the description without opening the font it
  // names.
  write("good",
        R"({"file": "x.ttf", "distanceField": true, "bakeSize": 40, "glyphs": {"coin": "e263"}})");
  engine::FontSpec spec = engine::FontSpec::Load(dir.File("good.json"));
  EXPECT_EQ(spec.file, "x.ttf");
  EXPECT_TRUE(spec.bake.distanceField);
  EXPECT_FLOAT_EQ(spec.bake.size, 40.0f);
  // Glyph values are hexadecimal strings, so "e263" becomes 0xE263. An unknown name gives 0.
  EXPECT_EQ(spec.Find("coin"), 0xE263u);
  EXPECT_EQ(spec.Find("gem"), 0u);
  struct Case {
    const char* json;
    const char* mentions;
  };
  // In order: no file, a value that is not hexadecimal, an empty glyph list, a bake size of 2 that
  // is refused where 40 was accepted, and JSON that is cut off.
  const Case broken[] = {
      {R"({"glyphs": {"coin": "e263"}})", "file"},
      {R"({"file": "x.ttf", "glyphs": {"coin": "zz"}})", "glyphs.coin"},
      {R"({"file": "x.ttf", "glyphs": {}})", "glyphs"},
      {R"({"file": "x.ttf", "bakeSize": 2, "glyphs": {"coin": "e263"}})", "bakeSize"},
      {R"({"file": )", "not valid JSON"},
  };
  for (const Case& c : broken) {
    write("broken", c.json);
    try {
      engine::FontSpec::Load(dir.File("broken.json"));
      // Reached only when Load returns without throwing. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const engine::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
    }
  }
  std::filesystem::copy_file(engine::Resources::Root() + "/fonts/DejaVuSans.ttf",
                             dir.File("DejaVuSans.ttf"));
  engine::FontLibrary fonts(dir.path());
  // At this point broken.json still holds the last case from the loop, the cut-off JSON.
  EXPECT_EQ(fonts.Get("broken"), fonts.Get("default"));
  write("escape", R"({"file": "../DejaVuSans.ttf", "glyphs": {"a": "61"}})");
  EXPECT_EQ(fonts.Get("escape"), fonts.Get("default"))
      << "a description cannot point out of the font folder";
}

// Distance-field glyphs: the atlas holds the edge value on the outline,
// more inside, less outside, so the shader can cut them at any size.
TEST(Font, BakesNamedGlyphsAsDistanceFields) {
  engine::Font font;
  std::string error;
  engine::FontBake bake;
  bake.distanceField = true;
  bake.size = 64.0f;
  bake.codepoints = {'O', 'I', 0x4E2D};  // the last is not in the font
  // One missing codepoint does not fail the load as long as others in the list are found. The load
  // at the end of the test asks for the missing one alone and fails.
  ASSERT_TRUE(font.LoadFile(engine::Resources::Root() + "/fonts/DejaVuSans.ttf", error, bake))
      << error;
  EXPECT_TRUE(font.Has('O'));
  EXPECT_FALSE(font.Has('A'));
  EXPECT_FALSE(font.Has(0x4E2D));
  const engine::Glyph* o = font.Find('O');
  ASSERT_NE(o, nullptr);
  // Turns atlas coordinates from 0 to 1 into a pixel index, row by row. Both must stay below 1,
  // since u = 1 would already land in the next row.
  auto at = [&](float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(font.atlasWidth()));
    int y = static_cast<int>(v * static_cast<float>(font.atlasHeight()));
    return font.atlas()[static_cast<size_t>(y * font.atlasWidth() + x)];
  };
  float midV = (o->v0 + o->v1) / 2;
  EXPECT_LT(at((o->u0 + o->u1) / 2, midV), engine::Font::kEdgeValue) << "the O's hole is outside";
  // Half a pixel in from the left edge is the middle of the quad's first column, so rounding
  // cannot pick the neighbour.
  EXPECT_LT(at(o->u0 + 0.5f / static_cast<float>(font.atlasWidth()), midV), 40)
      << "its padding is far outside";
  bool inside = false;
  // Steps of a quarter pixel visit every column across the O at mid height. One sample above 170
  // is enough.
  for (float u = o->u0; u < o->u1; u += 0.25f / static_cast<float>(font.atlasWidth()))
    inside = inside || at(u, midV) > 170;
  EXPECT_TRUE(inside) << "its ring is inside";
  bake.codepoints = {0x4E2D};
  EXPECT_FALSE(font.LoadFile(engine::Resources::Root() + "/fonts/DejaVuSans.ttf", error, bake));
  EXPECT_NE(error.find("none of the glyphs"), std::string::npos) << error;
}

TEST(TextLayout, AlignsLinesInTheirRect) {
  const engine::Font& font = test::DefaultFont();
  struct Case {
    UiHAlign h;
    UiVAlign v;
  };
  // The rect spans x from 100 to 500 and y from 200 to 350, with its middle at (300, 275).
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
    // The line width is made of advances, while the quads cover the drawn shapes, so the edges may
    // differ by a few pixels.
    EXPECT_NEAR(MinX(l), left, 4.0f);
    EXPECT_NEAR(MaxX(l), left + width, 4.0f);
    // This is the top of the text block. Bottom alignment stands it on y = 200, and middle
    // alignment puts half its height above 275.
    float top = c.v == UiVAlign::Top      ? 350.0f
                : c.v == UiVAlign::Bottom ? 200.0f + l.height
                                          : 275.0f + l.height / 2;
    EXPECT_LE(MaxY(l), top + 1.0f);
    // The slack is 0.35 * 40 = 14 pixels below the top of the line.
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
  // W and C occur once each and open the two lines. W's lower edge is compared with C's upper
  // edge, so the lines may not overlap.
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
  // The pixel of slack allows for a glyph shape reaching slightly past its advance.
  EXPECT_LE(MaxX(l), 200.0f + 1.0f);
  size_t letters = 0;
  // Spaces produce no quads, so the glyph count must equal the characters that are not spaces.
  for (char ch : t.text) letters += ch != ' ';
  EXPECT_EQ(l.glyphs.size(), letters) << "no letter is lost at a break";

  t.wrap = false;
  EXPECT_EQ(engine::LayoutText(font, t).lineWidths.size(), 1u);
  // A word longer than the line keeps a line of its own rather than vanishing.
  t = Text("Supercalifragilistic", {0, 0, 50, 100}, 30.0f);
  t.wrap = true;
  // All 20 letters are still laid out although the rect is only 50 pixels wide.
  EXPECT_EQ(engine::LayoutText(font, t).glyphs.size(), 20u);
}

}  // namespace
