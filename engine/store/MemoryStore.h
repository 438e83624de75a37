// A store that lives only in memory: for tests and for headless runs with no
// data folder. Save() keeps nothing but is counted, so tests can see it happen.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  void Save() override { ++saveCount_; }
  int saveCount() const { return saveCount_; }
  // Every key and value, for copying a whole save.
  const std::unordered_map<std::string, StoreValue>& values() const { return values_; }

 protected:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;

 private:
  std::unordered_map<std::string, StoreValue> values_;
  int saveCount_ = 0;
};

}  // namespace engine
