// Names for the rows of parameterised tests, so that ctest lists each row by
// what it checks rather than by a dump of its bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test {

// A test name from free text: letters and digits kept, anything else one '_'.
inline std::string NameFromText(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "unnamed" : name;
}

// A whole number in a test name: "m4" for -4.
inline std::string NameFromInt(long long value) {
  return value < 0 ? "m" + std::to_string(-value) : std::to_string(value);
}

// Rows named after their case's `name` field.
struct ByCaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return NameFromText(info.param.name);
  }
};

}  // namespace test
