// Named layers (up to 32, layer 0 is "Default") and the bit masks that
// queries, contacts and particle collisions filter by.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr int kMaxLayers = 32;

class Layers {
 public:
  // Gives `name` the first free layer (or returns the one it already has);
  // -1 with a log line when all 32 are taken or the name is empty.
  static int Add(const std::string& name);
  // Names a specific layer; false (and a log line) when out of range or the
  // name is already used by another layer.
  static bool Set(int layer, const std::string& name);
  // -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Unknown names are skipped with a log line.
  static LayerMask GetMask(std::initializer_list<std::string> names);
  static LayerMask GetMask(const std::vector<std::string>& names);
  static LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < kMaxLayers ? (1u << layer) : 0u;
  }
  // Forgets every name but "Default" (tests start from a clean registry).
  static void Reset();
};

}  // namespace engine
