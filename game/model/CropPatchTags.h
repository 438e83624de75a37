// The tags a crop patch can carry: they tell the cutter what cutting one of
// its pieces yields.
#pragma once

#include <string_view>

namespace game::patch_tags {

inline constexpr std::string_view kHayProducingGrass = "HayProducingGrass";  // hay bundles
inline constexpr std::string_view kFlowerGrass = "FlowerGrass";              // flower bundles
inline constexpr std::string_view kGrass = "Grass";                          // mastery only
inline constexpr std::string_view kPickableGrass = "PickableGrass";          // vegetables

inline bool IsPatchTag(std::string_view tag) {
  return tag == kHayProducingGrass || tag == kFlowerGrass || tag == kGrass || tag == kPickableGrass;
}

}  // namespace game::patch_tags
