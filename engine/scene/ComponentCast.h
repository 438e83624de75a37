// GetComponent's type test. A dynamic_cast walks the class tree comparing
// type names as strings, and the scene asks it thousands of times a frame;
// the answer depends only on the component's concrete class, so it is kept
// per class the first time that class is asked about.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    using Known =
        std::pair<const std::type_info*, bool>;  // a concrete class, and whether it is a T
    // The answers by a hash of the class, and every class asked about so far.
    thread_local std::array<Known, 64> recent{};
    thread_local std::vector<Known> known;
    const std::type_info* concrete = &typeid(*c);
    Known& slot = recent[(reinterpret_cast<std::uintptr_t>(concrete) >> 4) & 63];
    if (slot.first != concrete) {
      auto it = std::find_if(known.begin(), known.end(),
                             [concrete](const Known& k) { return k.first == concrete; });
      if (it == known.end())
        it = known.insert(known.end(), Known{concrete, dynamic_cast<T*>(c) != nullptr});
      slot = *it;
    }
    if (!slot.second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
