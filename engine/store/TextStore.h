// A store over a text storage: every entry under the prefix is read into
// memory at open (damaged ones are logged and left out), sets mark keys dirty,
// and Save() writes just those. A write the storage refuses stays dirty and is
// tried again on the next Save; progress is never lost from memory.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/store/KeyValueStore.h"
#include "engine/store/TextStorage.h"

namespace engine {

class TextStore : public KeyValueStore {
 public:
  TextStore(std::unique_ptr<TextStorage> storage, std::string prefix);

  void Save() override;

  // False when the storage could not be read at open: values live in memory
  // only and Save() writes nothing.
  bool isPersistent() const { return readable_; }
  int dirtyCount() const;

 protected:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;

 private:
  struct Entry {
    StoreValue value;
    bool dirty = false;
  };

  void Load();
  void Adopt(const std::string& fullKey, const std::string& text);

  std::unique_ptr<TextStorage> storage_;
  std::string prefix_;
  std::unordered_map<std::string, Entry> values_;
  bool readable_ = false;
  bool saveFailing_ = false;
};

}  // namespace engine
