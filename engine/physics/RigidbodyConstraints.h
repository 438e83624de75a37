// Axes a body may not move along or turn about.
#pragma once

#include <cstdint>

namespace engine {

// One bit per axis, so flags combine with |. The groups are unions: FreezePosition is 7,
// FreezeRotation 56 and FreezeAll 63.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
  FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
  FreezeAll = 0x3Fu,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
// Needs every bit of `flags`: FreezePositionX alone does not satisfy FreezePosition, while None is
// satisfied by any set.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) ==
         static_cast<uint32_t>(flags);
}

}  // namespace engine
