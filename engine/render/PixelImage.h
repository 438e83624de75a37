// An RGBA8 picture in memory, top row first: screenshots and generated sprites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  PixelImage() = default;
  PixelImage(int w, int h)
      : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  uint8_t* at(int x, int y) {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                 4];
  }
  const uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                 4];
  }
  // Turns rows read bottom-up (as GL reads them) into top row first, or back.
  void FlipRows();
};

// Writes a PNG; false (and a log line) when the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);
// Reads a PNG back into RGBA; false when it cannot.
bool ReadPng(const std::string& path, PixelImage& out);

}  // namespace engine
