/*
 * Turns UTF-8 text into positioned glyph quads. LayoutText decodes the text, breaks it into lines,
 * measures each one and walks a pen along it, stepping down one line height at a time. Breaking,
 * measuring and placing all scale the font's advances by the wanted size over the baked size, so a
 * line is aligned by the same widths it was wrapped with. Code points without a glyph take no room
 * in any of the three.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

namespace engine {
namespace {

using Line = std::vector<uint32_t>;

float Advance(const Font& font, uint32_t cp, float scale) {
  const Glyph* g = font.Find(cp);
  return g ? g->advance * scale : 0.0f;
}

// Greedy word wrap: a word that alone is wider than the line keeps its own line.
void WrapParagraph(const Font& font, const Line& paragraph, float scale, float width,
                   std::vector<Line>& out) {
  // `word` carries the spaces before it, so "ab cd" is handled as "ab" and " cd". `line` holds the
  // words already accepted.
  Line line, word;
  float lineWidth = 0.0f, wordWidth = 0.0f;
  auto flushWord = [&] {
    if (!line.empty() && lineWidth + wordWidth > width) {
      while (!line.empty() && line.back() == ' ') {
        lineWidth -= Advance(font, ' ', scale);
        line.pop_back();
      }
      out.push_back(line);
      line.clear();
      lineWidth = 0.0f;
      // The space that ended the previous line does not start the next.
      if (!word.empty() && word.front() == ' ') {
        wordWidth -= Advance(font, ' ', scale);
        word.erase(word.begin());
      }
    }
    line.insert(line.end(), word.begin(), word.end());
    lineWidth += wordWidth;
    word.clear();
    wordWidth = 0.0f;
  };
  for (uint32_t cp : paragraph) {
    if (cp == ' ' && !word.empty() && word.back() != ' ') flushWord();
    word.push_back(cp);
    wordWidth += Advance(font, cp, scale);
  }
  // The last word has no space after it to trigger a flush. An empty paragraph still yields one
  // empty line, which keeps blank lines in the text.
  flushWord();
  out.push_back(line);
}

std::vector<Line> BreakLines(const Font& font, const UiText& text, float scale) {
  std::vector<Line> lines;
  Line paragraph;
  std::vector<uint32_t> cps = DecodeUtf8(text.text);
  // A closing newline makes the loop emit the last paragraph too; empty text thus gives one empty
  // line.
  cps.push_back('\n');
  for (uint32_t cp : cps) {
    if (cp == '\r') continue;
    if (cp != '\n') {
      paragraph.push_back(cp);
      continue;
    }
    if (text.wrap)
      WrapParagraph(font, paragraph, scale, text.rect.width, lines);
    else
      lines.push_back(paragraph);
    paragraph.clear();
  }
  return lines;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    int extra = byte < 0x80         ? 0
                : (byte >> 5) == 6  ? 1
                : (byte >> 4) == 14 ? 2
                : (byte >> 3) == 30 ? 3
                                    : -1;
    uint32_t cp = extra == 0   ? byte
                  : extra == 1 ? byte & 0x1Fu
                  : extra == 2 ? byte & 0x0Fu
                               : byte & 0x07u;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      // For the bytes C3 A9 the lead byte leaves 3, and (3 << 6) | 0x29 gives 0xE9.
      cp = (cp << 6) | (next & 0x3Fu);
    }
    out.push_back(ok ? cp : 0xFFFDu);
    // After a malformed sequence only its first byte is skipped, so a valid character right behind
    // it is still read.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

float MeasureText(const Font& font, const std::vector<uint32_t>& codepoints, float size) {
  float scale = size / font.bakeSize(), width = 0.0f;
  for (uint32_t cp : codepoints) width += Advance(font, cp, scale);
  return width;
}

TextLayout LayoutText(const Font& font, const UiText& text) {
  TextLayout layout;
  if (!font.loaded() || text.size <= 0.0f) return layout;
  float scale = text.size / font.bakeSize();
  float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale;
  std::vector<Line> lines = BreakLines(font, text, scale);
  // The gap belongs between lines, so the last line's is taken off again.
  layout.height = static_cast<float>(lines.size()) * lineHeight - font.lineGap() * scale;

  const UiRect& r = text.rect;
  // In the middle case, a 40 pixel block in a 100 pixel rect at y 0 has its top at 70 and its
  // bottom at 30.
  float top = text.vAlign == UiVAlign::Top      ? r.y + r.height
              : text.vAlign == UiVAlign::Bottom ? r.y + layout.height
                                                : r.y + (r.height + layout.height) * 0.5f;
  float baseline = top - font.ascent() * scale;
  for (const Line& line : lines) {
    float width = MeasureText(font, line, text.size);
    layout.lineWidths.push_back(width);
    float x = text.hAlign == UiHAlign::Left    ? r.x
              : text.hAlign == UiHAlign::Right ? r.x + r.width - width
                                               : r.x + (r.width - width) * 0.5f;
    // Glyphs use the rounded copy; `baseline` keeps its fraction so rounding does not add up over
    // many lines.
    float pen = std::round(x), base = std::round(baseline);
    for (uint32_t cp : line) {
      const Glyph* g = font.Find(cp);
      if (!g) continue;
      if (!g->empty())
        layout.glyphs.push_back({{pen + g->x0 * scale, base - g->y1 * scale,
                                  (g->x1 - g->x0) * scale, (g->y1 - g->y0) * scale},
                                 g->u0,
                                 g->v0,
                                 g->u1,
                                 g->v1,
                                 cp});
      pen += g->advance * scale;
    }
    baseline -= lineHeight;
  }
  return layout;
}

}  // namespace engine
