// How a surface is drawn: a colour, a blend mode with its render queue, and
// the small property map, keyword set and tags that a material carries. The
// renderer reads the blend factors, depth writes and queue from here, so a
// switch between opaque and alpha-blended (a fading crop, a ghosted
// building) is one SetBlendMode call that keeps them all consistent.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class BlendMode { Opaque, AlphaBlend };
// Values of the "srcBlend" / "dstBlend" properties.
enum class BlendFactor { Zero = 0, One = 1, SrcAlpha = 5, OneMinusSrcAlpha = 10 };
// What the surface is made of: the renderer lays a procedural texture of that
// kind over the colour (Water also ripples and mirrors the sky). Plain has none.
// Soft is a puff of smoke, dust or light: the mesh (a unit plane) turns to
// face the eye and fades out from its middle, so blended puffs overlap
// without hard edges.
enum class Surface { Plain, Soil, Grass, Wood, Water, Stone, Soft };

class Material {
 public:
  static constexpr int kGeometryQueue = 2000;
  // Queues from here up are drawn after all opaque ones, back to front.
  static constexpr int kFirstTransparentQueue = 2501;
  static constexpr int kTransparentQueue = 3000;
  static constexpr const char* kAlphaBlendKeyword = "ALPHA_BLEND";

  explicit Material(std::string name = "Default", const Vec4& color = Vec4(1.0f));

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Vec4& color() const { return color_; }
  void SetColor(const Vec4& color) { color_ = color; }
  void SetAlpha(float alpha) { color_.w = Clamp01(alpha); }

  BlendMode blendMode() const { return mode_; }
  // Sets the blend factors, depth writes, keyword, "RenderType" tag and the
  // mode's default queue together.
  void SetBlendMode(BlendMode mode);
  int renderQueue() const { return queue_; }
  void SetRenderQueue(int queue) { queue_ = queue; }
  bool drawnAsTransparent() const { return queue_ >= kFirstTransparentQueue; }
  Surface surface() const { return surface_; }
  void SetSurface(Surface surface) { surface_ = surface; }

  // What the renderer applies.
  BlendFactor srcBlend() const { return src_; }
  BlendFactor dstBlend() const { return dst_; }
  bool blends() const { return !(src_ == BlendFactor::One && dst_ == BlendFactor::Zero); }
  bool zWrite() const { return zWrite_; }

  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  // "srcBlend", "dstBlend" and "zWrite" take effect in the renderer at once.
  void SetFloat(const std::string& property, float value);
  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  void SetOverrideTag(const std::string& tag, const std::string& value) { tags_[tag] = value; }
  // `fallback` when the tag is not set.
  std::string GetTag(const std::string& tag, const std::string& fallback = "") const;

 private:
  std::string name_;
  Vec4 color_;
  BlendMode mode_ = BlendMode::Opaque;
  int queue_ = kGeometryQueue;
  Surface surface_ = Surface::Plain;
  std::map<std::string, float> floats_;
  std::set<std::string> keywords_;
  std::map<std::string, std::string> tags_;
  // The render state the properties above spell out, kept ready for drawing.
  BlendFactor src_ = BlendFactor::One;
  BlendFactor dst_ = BlendFactor::Zero;
  bool zWrite_ = true;
};

}  // namespace engine
