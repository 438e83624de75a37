// Base of everything in a scene (objects and components) and the generational
// handles that refer to them safely across frames: a handle to something that
// was destroyed reads as none instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // Marked for destruction at the end of this frame (still usable until then).
  bool IsMarkedDestroyed() const { return markedDestroyed_; }

 protected:
  bool markedDestroyed_ = false;

 private:
  uint32_t slot_;
  uint32_t generation_;
};

// Process-wide slot table: one entry per live object, with a generation that
// changes when the slot is reused.
class ObjectRegistry {
 public:
  static void Register(Object* object, uint32_t& slot, uint32_t& generation);
  static void Release(uint32_t slot);
  static Object* Resolve(uint32_t slot, uint32_t generation);
  static size_t LiveCount();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : slot_(other.slot()), generation_(other.generation()) {}

  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(slot_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator!=(const Handle& other) const { return !(*this == other); }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // generation 0 is never live
};

}  // namespace engine
