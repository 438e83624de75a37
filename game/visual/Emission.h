// The emission colour of a material ("_EmissionColor"). The renderer has no
// emission term of its own, so the drawn colour is the material's base
// colour with the emission added on top, as an emissive surface would look.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace game {

inline constexpr const char* kEmissionColor = "_EmissionColor";

inline engine::Vec4 EmissionColor(const engine::Material& m) {
  const std::string p = kEmissionColor;
  return {m.GetFloat(p + ".r"), m.GetFloat(p + ".g"), m.GetFloat(p + ".b"), m.GetFloat(p + ".a")};
}

inline void SetEmissionColor(engine::Material& m, const engine::Vec4& base,
                             const engine::Vec4& emission) {
  const std::string p = kEmissionColor;
  m.SetFloat(p + ".r", emission.x);
  m.SetFloat(p + ".g", emission.y);
  m.SetFloat(p + ".b", emission.z);
  m.SetFloat(p + ".a", emission.w);
  engine::Vec3 lit = glm::clamp(engine::Vec3(base) + engine::Vec3(emission), engine::Vec3(0.0f),
                                engine::Vec3(1.0f));
  m.SetColor(engine::Vec4(lit, base.w));
}

inline engine::Vec4 LerpColor(const engine::Vec4& a, const engine::Vec4& b, float t) {
  return a + (b - a) * engine::Clamp01(t);
}

}  // namespace game
