// A directional light (the sun): it shines along its object's forward axis
// with a colour and intensity. The ambient level is in RenderSettings.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  const Vec3& color() const { return color_; }
  void SetColor(const Vec3& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
  // Unit vector the light travels along.
  Vec3 direction() const;

 private:
  Vec3 color_{1.0f};
  float intensity_ = 1.0f;
};

}  // namespace engine
