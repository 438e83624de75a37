/*
 * Keeps a material's property map and the render state cached from it in step. SetFloat is the one
 * place that updates the cached factors and depth writes, and SetBlendMode goes through it before
 * setting the keyword, tag and queue.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, const Vec4& color) : name_(std::move(name)), color_(color) {
  // Fills the property map, tag and queue, so a new material already answers for them.
  SetBlendMode(BlendMode::Opaque);
}

void Material::SetBlendMode(BlendMode mode) {
  mode_ = mode;
  bool blend = mode == BlendMode::AlphaBlend;
  SetFloat("mode", static_cast<float>(mode));
  SetFloat("srcBlend", static_cast<float>(blend ? BlendFactor::SrcAlpha : BlendFactor::One));
  SetFloat("dstBlend",
           static_cast<float>(blend ? BlendFactor::OneMinusSrcAlpha : BlendFactor::Zero));
  // Blended surfaces must not hide what is drawn behind them later.
  SetFloat("zWrite", blend ? 0.0f : 1.0f);
  if (blend)
    EnableKeyword(kAlphaBlendKeyword);
  else
    DisableKeyword(kAlphaBlendKeyword);
  SetOverrideTag("RenderType", blend ? "Transparent" : "Opaque");
  // Overwrites any custom queue, so SetRenderQueue has to come after a mode change.
  queue_ = blend ? kTransparentQueue : kGeometryQueue;
}

namespace {

// Drops the fraction before matching, so 5.9 counts as 5; unlisted numbers give the fallback.
BlendFactor ToFactor(float value, BlendFactor fallback) {
  switch (static_cast<int>(value)) {
    case 0:
      return BlendFactor::Zero;
    case 1:
      return BlendFactor::One;
    case 5:
      return BlendFactor::SrcAlpha;
    case 10:
      return BlendFactor::OneMinusSrcAlpha;
    default:
      return fallback;
  }
}

}  // namespace

// Writing a factor here leaves the blend mode, keyword, tag and queue as they were.
void Material::SetFloat(const std::string& property, float value) {
  floats_[property] = value;
  if (property == "srcBlend") src_ = ToFactor(value, BlendFactor::One);
  if (property == "dstBlend") dst_ = ToFactor(value, BlendFactor::Zero);
  if (property == "zWrite") zWrite_ = value != 0.0f;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

std::string Material::GetTag(const std::string& tag, const std::string& fallback) const {
  auto it = tags_.find(tag);
  return it == tags_.end() ? fallback : it->second;
}

}  // namespace engine
