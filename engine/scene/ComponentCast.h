// GetComponent's type test. A dynamic_cast walks the class tree comparing
// type names as strings, and the scene asks it thousands of times a frame;
// the answer depends only on the component's concrete class, so it is kept
// per class the first time that class is asked about.
#pragma once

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
    // One list per asked-for type of the concrete classes seen, and whether each is a T.
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* concrete = &typeid(*c);
    for (const auto& [type, isT] : known)
      if (type == concrete) {
        if (!isT) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
          return static_cast<T*>(c);
        else
          return dynamic_cast<T*>(c);
      }
    T* t = dynamic_cast<T*>(c);
    known.emplace_back(concrete, t != nullptr);
    return t;
  }
}

}  // namespace engine
