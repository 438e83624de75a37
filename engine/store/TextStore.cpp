// The store over a text storage: load, validate, track dirty keys, save.
#include "engine/store/TextStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/StoreText.h"

namespace engine {

TextStore::TextStore(std::unique_ptr<TextStorage> storage, std::string prefix)
    : storage_(std::move(storage)), prefix_(std::move(prefix)) {
  Load();
}

void TextStore::Load() {
  TextStorage::Entries entries;
  readable_ = storage_->ReadAll(prefix_, entries);
  if (!readable_) {
    Log::Error("store: the browser's storage cannot be read; progress is kept for this visit only");
    return;
  }
  for (const auto& [key, text] : entries) Adopt(key, text);
}

void TextStore::Adopt(const std::string& fullKey, const std::string& text) {
  // The storage is shared with other code on the page; trust nothing in it.
  if (fullKey.compare(0, prefix_.size(), prefix_) != 0) return;
  StoreValue value;
  std::string why;
  if (!DecodeStoreValue(text, value, why)) {
    Log::Warn("store: ignoring the damaged entry '", fullKey, "' (", why, ")");
    return;
  }
  values_.insert_or_assign(fullKey.substr(prefix_.size()), Entry{std::move(value), false});
}

const StoreValue* TextStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

void TextStore::Put(const std::string& key, StoreValue value) {
  auto [it, added] = values_.try_emplace(key);
  // An unchanged value costs no write (the game sets many keys every save).
  if (!added && !it->second.dirty && SameStoreValue(it->second.value, value)) return;
  it->second.value = std::move(value);
  it->second.dirty = true;
}

int TextStore::dirtyCount() const {
  int count = 0;
  for (const auto& entry : values_)
    if (entry.second.dirty) ++count;
  return count;
}

void TextStore::Save() {
  // Storage that could not be read must not be written either: a fresh start
  // saved over progress that was only out of reach would lose it for good.
  if (!readable_) return;
  int refused = 0;
  for (auto& [key, entry] : values_) {
    if (!entry.dirty) continue;
    if (storage_->Write(prefix_ + key, EncodeStoreValue(entry.value)))
      entry.dirty = false;
    else
      ++refused;
  }
  // One line when saving starts failing and one when it recovers, not one per save.
  if (refused > 0 && !saveFailing_)
    Log::Error("store: the browser refused ", refused,
               " value(s); they are kept and tried again on the next save");
  if (refused == 0 && saveFailing_) Log::Info("store: saving works again");
  saveFailing_ = refused > 0;
}

}  // namespace engine
