// Textures made in code when the renderer starts, tiling seamlessly: the
// detail of soil (furrows and clods), grass, wooden planks and stone, and the
// slopes of water ripples. Detail textures multiply a material's colour:
// a texel of 128 leaves it as it is, so a surface keeps its colour on
// average and only gains texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct TextureImage {
  int size = 0;               // square, a power of two
  std::vector<uint8_t> rgba;  // rows from v = 0

  Vec4 At(int x, int y) const;
  // The mean of each channel, 0..1.
  Vec4 Mean() const;
};

// World units one tile of a surface's detail covers.
float DetailTileSize(Surface surface);
// A white (neutral) texture for Plain and Water.
TextureImage MakeDetailTexture(Surface surface, int size);
// R, G: the surface's slope along x and z, 128 flat.
TextureImage MakeRippleTexture(int size);

}  // namespace engine
