// The saved key-value store the game keeps its progress in. Backends keep every
// value in memory so that reads are cheap; Save() flushes to the backend's storage.
#pragma once

#include <string>
#include <variant>

namespace engine {

static_assert(sizeof(int) == 4, "stored ints are 32-bit");

// A stored value: exactly one of the three kinds the game writes.
using StoreValue = std::variant<int, float, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore();

  // A key that is missing, or was stored with another kind, reads as the fallback.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;

  // A set replaces the key's value and kind; it is durable only after Save().
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  virtual void Save() = 0;

 protected:
  // nullptr when the key was never set.
  virtual const StoreValue* Find(const std::string& key) const = 0;
  virtual void Put(const std::string& key, StoreValue value) = 0;
};

// True when both hold the same kind and the same bits (so -0 differs from 0).
bool SameStoreValue(const StoreValue& a, const StoreValue& b);

}  // namespace engine
