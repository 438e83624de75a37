/*
 * Parses the kit's JSON into a KitStyle and answers lookups of colours, tones and text sizes on
 * it. Get does the parsing on first use and then hands out that same object, so widgets share one
 * set of values. FromJson begins with the header's defaults and overwrites them section by
 * section, checking values as it goes, so that the lookups can rely on what it let through.
 */
#include "game/ui/kit/KitStyle.h"

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace game::kit {
namespace {

using engine::JsonField;
using engine::Vec2;
using engine::Vec4;

Vec2 Vec2Of(const JsonField& f) {
  if (!f.IsArray() || f.size() != 2) f.Fail("expected two numbers");
  return {f[0].AsFloat(), f[1].AsFloat()};
}

// A size that must be positive.
float Size(const JsonField& metrics, const std::string& key, float fallback) {
  float v = metrics.Float(key, fallback);
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(v > 0.0f)) metrics[key].Fail("expected a positive size");
  return v;
}

// Each size passes its current value as the fallback, so a key left out keeps the header's
// default. The offsets skip the positive check because a shadow that falls downwards has a
// negative y.
void ReadMetrics(const JsonField& m, KitStyle& s) {
  s.radius = Size(m, "radius", s.radius);
  s.smallRadius = Size(m, "smallRadius", s.smallRadius);
  s.outline = Size(m, "outline", s.outline);
  s.lip = Size(m, "lip", s.lip);
  s.padding = Size(m, "padding", s.padding);
  s.gap = Size(m, "gap", s.gap);
  s.buttonHeight = Size(m, "buttonHeight", s.buttonHeight);
  s.iconButton = Size(m, "iconButton", s.iconButton);
  s.closeButton = Size(m, "closeButton", s.closeButton);
  s.counterHeight = Size(m, "counterHeight", s.counterHeight);
  s.barHeight = Size(m, "barHeight", s.barHeight);
  s.tabHeight = Size(m, "tabHeight", s.tabHeight);
  s.headerHeight = Size(m, "headerHeight", s.headerHeight);
  s.iconScale = Size(m, "iconScale", s.iconScale);
  s.iconOutline = Size(m, "iconOutline", s.iconOutline);
  s.shadowBlur = Size(m, "shadowBlur", s.shadowBlur);
  if (m.Has("shadowOffset")) s.shadowOffset = Vec2Of(m["shadowOffset"]);
  if (m.Has("textShadowOffset")) s.textShadowOffset = Vec2Of(m["textShadowOffset"]);
}

}  // namespace

const KitStyle& KitStyle::Get() {
  // A static local is initialised once, even with several threads calling. If loading throws, it
  // stays uninitialised and the next call tries again.
  static const KitStyle style = FromJson(engine::Resources::Load(kResource));
  return style;
}

KitStyle KitStyle::FromJson(const JsonField& root) {
  KitStyle s;
  JsonField palette = root["palette"];
  // The raw items supply only the names; values are read through the JsonField, so a bad one fails
  // with its own field.
  for (const auto& [name, value] : palette.raw().items()) s.palette_[name] = palette[name].AsVec4();
  JsonField tones = root["tones"];
  for (const auto& [name, value] : tones.raw().items()) {
    JsonField t = tones[name];
    s.tones_[name] =
        Tone{t["bottom"].AsVec4(), t["top"].AsVec4(), t["lip"].AsVec4(), t["text"].AsVec4()};
  }
  // ToneOf falls back to this entry with at(), which would throw on some later lookup if the tone
  // were missing; checking here fails at load instead.
  if (!s.tones_.count("neutral")) tones.Fail("expected a \"neutral\" tone");
  JsonField type = root["type"];
  // Lists every TextRole. A role added to the enum but not here would keep only what type_ holds
  // by default, and without a default TextSize would throw.
  const std::pair<TextRole, const char*> roles[] = {
      {TextRole::Title, "title"},   {TextRole::Heading, "heading"}, {TextRole::Body, "body"},
      {TextRole::Button, "button"}, {TextRole::Caption, "caption"}, {TextRole::Counter, "counter"}};
  for (const auto& [role, key] : roles) {
    int size = type[key].AsInt();
    if (size < 8 || size > 400) type[key].Fail("expected a text size from 8 to 400");
    s.type_[role] = size;
  }
  ReadMetrics(root["metrics"], s);
  JsonField looks = root["looks"];
  s.pressedScale = looks.Float("pressedScale", s.pressedScale);
  s.pressedTint = looks.Vector4("pressedTint", s.pressedTint);
  s.disabledTint = looks.Vector4("disabledTint", s.disabledTint);
  s.disabledSaturation = looks.Float("disabledSaturation", s.disabledSaturation);
  return s;
}

Vec4 KitStyle::Color(const std::string& name) const {
  auto it = palette_.find(name);
  if (it != palette_.end()) return it->second;
  // Nothing remembers a missing name, so the warning repeats on each lookup.
  engine::Log::Warn("ui kit: no colour '", name, "' in the palette");
  return {1.0f, 0.0f, 1.0f, 1.0f};
}

// The reference points into this style's map, so it lasts as long as the style does; for the one
// from Get that is until the program ends.
const KitStyle::Tone& KitStyle::ToneOf(const std::string& name) const {
  auto it = tones_.find(name);
  return it != tones_.end() ? it->second : tones_.at("neutral");
}

int KitStyle::TextSize(TextRole role) const { return type_.at(role); }

engine::ShadowStyle KitStyle::PanelShadow() const {
  return {Color("shadow"), shadowOffset, shadowBlur};
}

engine::ShadowStyle KitStyle::TextShadow() const {
  return {Color("textShadow"), textShadowOffset, 0.0f};
}

}  // namespace game::kit
