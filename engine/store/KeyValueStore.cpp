// Typed access shared by every store backend.
#include "engine/store/KeyValueStore.h"

#include <cstring>
#include <utility>

namespace engine {

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  const StoreValue* value = Find(key);
  // get_if gives null for another kind and nothing is converted: after SetFloat("a", 2.0f),
  // GetInt("a", 7) returns 7.
  const int* found = value ? std::get_if<int>(value) : nullptr;
  return found ? *found : fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
  const StoreValue* value = Find(key);
  const float* found = value ? std::get_if<float>(value) : nullptr;
  return found ? *found : fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  const StoreValue* value = Find(key);
  const std::string* found = value ? std::get_if<std::string>(value) : nullptr;
  // Returned by value, so a later Put on the key cannot change the caller's string.
  return found ? *found : fallback;
}

// Any kind counts, so this can be true while a getter of another kind still returns its fallback.
bool KeyValueStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void KeyValueStore::SetInt(const std::string& key, int value) {
  // The kind is named outright, so the variant's active type does not depend on conversion rules.
  Put(key, StoreValue(std::in_place_type<int>, value));
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  Put(key, StoreValue(std::in_place_type<float>, value));
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Put(key, StoreValue(std::in_place_type<std::string>, value));
}

bool SameStoreValue(const StoreValue& a, const StoreValue& b) {
  // Int 1 and float 1.0f differ here; equal indexes also guarantee that the std::get<float> below
  // cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    // Compare bits: == would call NaN different from itself and -0 equal to 0.
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

}  // namespace engine
