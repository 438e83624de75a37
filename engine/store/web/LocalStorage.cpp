// localStorage through EM_JS; every call is guarded, since the browser may refuse it.
#include "engine/store/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
// Every access can throw: storage turned off, a private window, a full quota.
EM_JS(int, harvester_storage_collect, (const char* prefix), {
  try {
    var p = UTF8ToString(prefix);
    var keys = [];
    for (var i = 0; i < localStorage.length; i++) {
      var k = localStorage.key(i);
      if (k !== null && k.startsWith(p)) keys.push(k);
    }
    Module['harvesterStorageKeys'] = keys;
    return keys.length;
  } catch (e) {
    console.warn('harvester: localStorage cannot be read: ' + e);
    return -1;
  }
});

// A copy in the wasm heap that the caller frees; null when the entry is gone.
EM_JS(char*, harvester_storage_item, (int index, int wantValue), {
  try {
    var k = Module['harvesterStorageKeys'][index];
    var s = wantValue ? localStorage.getItem(k) : k;
    if (s === null) return 0;
    var size = lengthBytesUTF8(s) + 1;
    var buffer = _malloc(size);
    stringToUTF8(s, buffer, size);
    return buffer;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, harvester_storage_write, (const char* key, const char* text), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    console.warn('harvester: localStorage refused a write: ' + e);
    return 0;
  }
});
// clang-format on

std::string TakeString(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

namespace engine {

bool LocalStorage::ReadAll(const std::string& prefix, Entries& out) {
  int count = harvester_storage_collect(prefix.c_str());
  if (count < 0) return false;
  for (int i = 0; i < count; ++i) {
    char* key = harvester_storage_item(i, 0);
    char* value = harvester_storage_item(i, 1);
    if (key && value)
      out.emplace_back(TakeString(key), TakeString(value));
    else {
      std::free(key);
      std::free(value);
    }
  }
  return true;
}

bool LocalStorage::Write(const std::string& key, const std::string& text) {
  return harvester_storage_write(key.c_str(), text.c_str()) != 0;
}

}  // namespace engine
