/*
 * Flips pictures in place and moves RGBA8 pixels to and from PNG files through the stb libraries,
 * which are compiled in here as static functions so that their names stay private to this source.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

void PixelImage::FlipRows() {
  size_t stride = static_cast<size_t>(width) * 4;
  // An odd height leaves the middle row alone: with 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(at(0, y), at(0, y) + stride, at(0, height - 1 - y));
}

bool WritePng(const std::string& path, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    Log::Error("could not write the picture to ", path);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, PixelImage& out) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the data matches out.rgba in size.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return false;
  out = PixelImage(w, h);
  std::copy(data, data + out.rgba.size(), out.rgba.begin());
  stbi_image_free(data);
  return true;
}

}  // namespace engine
