// Text form of stored values: kind prefix, then a value that round-trips exactly.
#include "engine/store/StoreText.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  auto cont = [&](size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
  unsigned char b = byte(i);
  if (b >= 0x01 && b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    if (!cont(i + 1) || !cont(i + 2)) return 0;
    unsigned char b1 = byte(i + 1);
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 0;
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    unsigned char b1 = byte(i + 1);
    if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

// Backslash, NUL and bytes that are not UTF-8 become escapes; text stays readable.
std::string EscapeBytes(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = s[i] == '\\' ? 0 : Utf8Length(s, i);
    if (n > 0) {
      out.append(s, i, n);
      i += n;
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
    out += s[i] == '\\' ? std::string("\\\\") : std::string(hex);
    ++i;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool UnescapeBytes(std::string_view s, std::string& out, std::string& why) {
  out.clear();
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    int hi = i + 3 < s.size() && s[i + 1] == 'x' ? HexDigit(s[i + 2]) : -1;
    int lo = hi >= 0 ? HexDigit(s[i + 3]) : -1;
    if (lo < 0) {
      why = "a broken escape in the string";
      return false;
    }
    out += static_cast<char>(hi * 16 + lo);
    i += 3;
  }
  return true;
}

bool DecodeInt(std::string_view body, StoreValue& out, std::string& why) {
  int value = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (body.empty() || ec != std::errc() || end != body.data() + body.size()) {
    why = "not a 32-bit whole number";
    return false;
  }
  out.emplace<int>(value);
  return true;
}

bool DecodeFloat(std::string_view body, StoreValue& out, std::string& why) {
  // strtof needs a terminated string; it also takes "inf", "-inf" and "nan",
  // but must not skip leading blanks.
  std::string text(body);
  char* end = nullptr;
  bool blank = text.empty() || std::isspace(static_cast<unsigned char>(text[0]));
  float value = blank ? 0.0f : std::strtof(text.c_str(), &end);
  if (blank || end != text.c_str() + text.size()) {
    why = "not a number";
    return false;
  }
  out.emplace<float>(value);
  return true;
}

}  // namespace

std::string EncodeStoreValue(const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    // Nine significant digits give the same float back for every finite value.
    char text[32];
    std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(*f));
    return text;
  }
  return "s:" + EscapeBytes(std::get<std::string>(value));
}

bool DecodeStoreValue(std::string_view text, StoreValue& out, std::string& why) {
  if (text.size() < 2 || text[1] != ':') {
    why = "no kind prefix";
    return false;
  }
  std::string_view body = text.substr(2);
  switch (text[0]) {
    case 'i':
      return DecodeInt(body, out, why);
    case 'f':
      return DecodeFloat(body, out, why);
    case 's': {
      std::string s;
      if (!UnescapeBytes(body, s, why)) return false;
      out.emplace<std::string>(std::move(s));
      return true;
    }
    default:
      why = std::string("unknown kind '") + text[0] + "'";
      return false;
  }
}

}  // namespace engine
