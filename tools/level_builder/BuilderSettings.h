// The level builder's tunables, in one file (resources/recipes/builder_settings.json):
// how each crop's pieces look, how many cut pieces make one sellable item
// for each patch tag, and where the crop marker templates are.
#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"

namespace game::tools {

struct PieceLook {
  std::string mesh = "Stalk";  // Quad, Cube, Sphere or Stalk
  engine::Vec4 color{1.0f};
  float size = 0.3f;
};

struct BuilderSettings {
  static constexpr const char* kResource = "recipes/builder_settings";

  std::string markerFolder = "recipes/crops";      // <folder>/<CropType> is the marker template
  std::map<std::string, PieceLook> looks;          // by crop type name
  std::map<std::string, int> piecesPerItem;        // by patch tag; 0 = not sold
  std::map<std::string, int> piecesPerItemByCrop;  // overrides for single crops

  const PieceLook& LookOf(const std::string& crop) const;
  // Pieces that make one sellable item; 0 when the crop yields none with this tag.
  int PiecesPerItem(const std::string& crop, const std::string& tag) const;

  // Throws engine::ResourceError naming the file and field.
  static BuilderSettings Load();
};

}  // namespace game::tools
