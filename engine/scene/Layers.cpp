/*
 * Maps layer numbers to names in one process-wide array and builds bit masks from names. An empty
 * string marks a free entry. Add and Set look a name up before storing it, which keeps a name on
 * at most one layer.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, kMaxLayers>& Names() {
  static std::array<std::string, kMaxLayers> names = [] {
    std::array<std::string, kMaxLayers> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int Layers::Add(const std::string& name) {
  if (name.empty()) {
    Log::Warn("Layers: refused an empty layer name");
    return -1;
  }
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[i].empty()) {
      names[i] = name;
      return i;
    }
  Log::Warn("Layers: no free layer for '", name, "' (all ", kMaxLayers, " are named)");
  return -1;
}

bool Layers::Set(int layer, const std::string& name) {
  if (layer < 0 || layer >= kMaxLayers) {
    Log::Warn("Layers: layer ", layer, " is out of range for '", name, "'");
    return false;
  }
  // An empty name skips the duplicate check and clears the entry, so Add can hand that layer out
  // again.
  int existing = name.empty() ? -1 : NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Warn("Layers: '", name, "' already names layer ", existing);
    return false;
  }
  Names()[layer] = name;
  return true;
}

int Layers::NameToLayer(const std::string& name) {
  // Without this check an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kMaxLayers) return {};
  return Names()[layer];
}

// Names on layers 0 and 3 give 1 | 8 = 9. An empty list, or one with only unknown names, gives 0.
LayerMask Layers::GetMask(const std::vector<std::string>& names) {
  LayerMask mask = 0;
  for (const auto& name : names) {
    int layer = NameToLayer(name);
    if (layer < 0)
      Log::Warn("Layers: unknown layer '", name, "' left out of a mask");
    else
      mask |= MaskOf(layer);
  }
  return mask;
}

LayerMask Layers::GetMask(std::initializer_list<std::string> names) {
  return GetMask(std::vector<std::string>(names));
}

void Layers::Reset() {
  auto& names = Names();
  for (auto& n : names) n.clear();
  names[0] = "Default";
}

}  // namespace engine
