// The UI's sprites, drawn in code into one RGBA atlas so the whole UI samples
// a single texture: "white", "circle", "rounded" (a sliceable rounded box),
// "bar" (a sliceable pill) and "glow" (a soft round spot). More can be added
// from pictures before the atlas is uploaded.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/PixelImage.h"

namespace engine {

struct Sprite {
  int x = 0, y = 0, width = 0, height = 0;  // atlas pixels, y from the top row
  // Corner sizes for slicing, in sprite pixels: left, bottom, right, top.
  Vec4 border{0.0f};
};

class SpriteAtlas {
 public:
  static constexpr int kSize = 256;
  static constexpr const char* kFallback = "white";

  SpriteAtlas();

  // The sprite of that name, or "white" when there is none.
  const Sprite& Find(const std::string& name) const;
  bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
  // False when the picture does not fit in what is left of the atlas.
  bool Add(const std::string& name, const PixelImage& picture, Vec4 border = Vec4(0.0f));
  const PixelImage& image() const { return image_; }
  // Bumped by every Add, so the uploaded texture can follow.
  int revision() const { return revision_; }

 private:
  // Coverage 0..1 of a sprite pixel centre (px, py) in a w x h sprite.
  using Shape = float (*)(float px, float py, float w, float h);
  void AddShape(const std::string& name, int w, int h, Shape shape, Vec4 border);

  PixelImage image_;
  std::unordered_map<std::string, Sprite> sprites_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  int revision_ = 0;
};

}  // namespace engine
