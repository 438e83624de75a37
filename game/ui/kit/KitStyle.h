// The look every screen is built in: the palette, the button tones, the type
// scale and the sizes of the kit's widgets, read from config/ui_kit.json so
// that a designer tunes them in one place. Sizes are canvas units of the
// 1080 x 1920 reference canvas.
#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/ShadowStyle.h"

namespace engine {
class JsonField;
}

namespace game::kit {

enum class TextRole { Title, Heading, Body, Button, Caption, Counter };

class KitStyle {
 public:
  static constexpr const char* kResource = "config/ui_kit";

  // A button's colours: its face from bottom to top, the lip under it and its text.
  struct Tone {
    engine::Vec4 bottom{1.0f}, top{1.0f}, lip{0.5f}, text{1.0f};
  };

  // The shipped style, read once; throws ResourceError naming the field when it is broken.
  static const KitStyle& Get();
  static KitStyle FromJson(const engine::JsonField& root);

  // A palette colour, or magenta (and a log line) for a name it lacks.
  engine::Vec4 Color(const std::string& name) const;
  // A tone, or "neutral" for a name it lacks.
  const Tone& ToneOf(const std::string& name) const;
  int TextSize(TextRole role) const;

  // The drop shadows of panels and buttons, and of text on colour.
  engine::ShadowStyle PanelShadow() const;
  engine::ShadowStyle TextShadow() const;

  float radius = 40.0f;
  float smallRadius = 24.0f;
  float outline = 6.0f;
  float lip = 10.0f;
  float padding = 32.0f;
  float gap = 20.0f;
  float buttonHeight = 128.0f;
  float iconButton = 124.0f;
  float closeButton = 100.0f;
  float counterHeight = 88.0f;
  float barHeight = 64.0f;
  float tabHeight = 100.0f;
  float headerHeight = 120.0f;
  float iconScale = 0.62f;  // of a button's height, for its icon
  float iconOutline = 6.0f;
  engine::Vec2 shadowOffset{0.0f, -10.0f};
  float shadowBlur = 18.0f;
  engine::Vec2 textShadowOffset{0.0f, -4.0f};
  float pressedScale = 0.94f;
  engine::Vec4 pressedTint{0.86f, 0.86f, 0.86f, 1.0f};
  engine::Vec4 disabledTint{0.85f, 0.85f, 0.85f, 0.85f};
  float disabledSaturation = 0.1f;

 private:
  std::map<std::string, engine::Vec4> palette_;
  std::map<std::string, Tone> tones_;
  std::map<TextRole, int> type_{{TextRole::Title, 72},   {TextRole::Heading, 56},
                                {TextRole::Body, 44},    {TextRole::Button, 48},
                                {TextRole::Caption, 34}, {TextRole::Counter, 52}};
};

}  // namespace game::kit
