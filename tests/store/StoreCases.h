// Values of every kind, edge cases included, and a check that a store holds
// one of them, shared by the tests of each store backend.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

struct ValueCase {
  const char* name;
  StoreValue value;
};

inline const float kNaN = std::numeric_limits<float>::quiet_NaN();
inline const float kInf = std::numeric_limits<float>::infinity();

inline const ValueCase kValues[] = {
    {"int zero", 0},
    {"int min", INT_MIN},
    {"int max", INT_MAX},
    {"float fraction", 0.1f},
    {"float negative zero", -0.0f},
    {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
    {"float max", std::numeric_limits<float>::max()},
    {"float infinity", -kInf},
    {"float nan", kNaN},
    {"string empty", std::string()},
    {"string utf8", std::string("Feld \xC3\xA4 \xF0\x9F\x8C\xBE")},
    {"string with nul", std::string("a\0b", 3)},
    {"string long", std::string(100000, 'x')},
};

// Sentinels no case above uses, so a fallback can never pass for a stored value.
inline constexpr int kIntFallback = -12345;
inline constexpr float kFloatFallback = -1234.5f;
inline const std::string kStringFallback = "fallback";

inline void Set(KeyValueStore& store, const std::string& key, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

inline bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;  // tells -0 from 0
}

// Reads the key through all three getters: the kind it was stored with gives
// the value back, the other two give their fallbacks.
inline void ExpectHolds(const KeyValueStore& store, const std::string& key,
                        const StoreValue& value) {
  const int* i = std::get_if<int>(&value);
  EXPECT_EQ(store.GetInt(key, kIntFallback), i ? *i : kIntFallback);
  const float* f = std::get_if<float>(&value);
  const float gotFloat = store.GetFloat(key, kFloatFallback);
  EXPECT_TRUE(SameFloat(gotFloat, f ? *f : kFloatFallback)) << "got " << gotFloat;
  const std::string* s = std::get_if<std::string>(&value);
  EXPECT_EQ(store.GetString(key, kStringFallback), s ? *s : kStringFallback);
  EXPECT_TRUE(store.HasKey(key));
}

}  // namespace engine
