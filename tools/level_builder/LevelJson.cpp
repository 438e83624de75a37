/*
 * Rounds numbers for level files and lays out the JSON text. Write picks a writer by value type,
 * and the object and array writers call it again for their contents, passing the depth for
 * indentation. All of them append to one output string that FormatLevelJson owns.
 */
#include "tools/level_builder/LevelJson.h"

#include <cmath>
#include <cstdint>

namespace game::tools {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kNumbersPerLine = 12;  // four points of a patch
constexpr size_t kInlineMembers = 5;    // small records stay on one line

double Round3(float value) {
  // Adding 0.0 turns a rounded -0 into 0, so signs never flicker between builds.
  return std::round(static_cast<double>(value) * 1000.0) / 1000.0 + 0.0;
}

bool IsScalarList(const Json& j) {
  for (const Json& e : j)
    if (e.is_structured()) return false;
  return true;
}

// Arrays of up to four scalars still count as small, so a record holding a Vec3 or a colour fits
// on one line. A nested object, even an empty one, rules it out.
bool IsSmallRecord(const Json& j) {
  if (j.size() > kInlineMembers) return false;
  for (const Json& e : j)
    if (e.is_object() || (e.is_array() && (e.size() > 4 || !IsScalarList(e)))) return false;
  return true;
}

void Write(const Json& j, int depth, std::string& out);

void WriteInline(const Json& j, std::string& out) {
  out += "{ ";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    if (i > 0) out += ", ";
    out += Json(it.key()).dump() + ": ";
    // Depth 0 does no harm here: IsSmallRecord admits only scalars and short lists, which never
    // wrap.
    Write(it.value(), 0, out);
  }
  out += " }";
}

void Indent(int depth, std::string& out) { out.append(static_cast<size_t>(depth) * 2, ' '); }

void WriteScalars(const Json& j, int depth, std::string& out) {
  // Exactly 12 values stay on one line; 13 become a line of 12 and a line of 1.
  bool wrap = j.size() > kNumbersPerLine;
  out += '[';
  for (size_t i = 0; i < j.size(); ++i) {
    if (i > 0) out += ',';
    if (wrap && i % kNumbersPerLine == 0) {
      out += '\n';
      Indent(depth + 1, out);
    } else if (i > 0) {
      out += ' ';
    }
    out += j[i].dump();
  }
  if (wrap) {
    out += '\n';
    Indent(depth, out);
  }
  out += ']';
}

void WriteArray(const Json& j, int depth, std::string& out) {
  if (j.empty() || IsScalarList(j)) return WriteScalars(j, depth, out);
  out += "[\n";
  for (size_t i = 0; i < j.size(); ++i) {
    Indent(depth + 1, out);
    Write(j[i], depth + 1, out);
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  Indent(depth, out);
  out += ']';
}

void WriteObject(const Json& j, int depth, std::string& out) {
  if (j.empty()) {
    out += "{}";
    return;
  }
  if (IsSmallRecord(j)) return WriteInline(j, out);
  out += "{\n";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    Indent(depth + 1, out);
    // Dumping the key as a JSON string adds the quotes and any escapes.
    out += Json(it.key()).dump() + ": ";
    Write(it.value(), depth + 1, out);
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  Indent(depth, out);
  out += '}';
}

void Write(const Json& j, int depth, std::string& out) {
  if (j.is_object())
    WriteObject(j, depth, out);
  else if (j.is_array())
    WriteArray(j, depth, out);
  else
    out += j.dump();
}

}  // namespace

nlohmann::ordered_json Number(float value) {
  double r = Round3(value);
  // 12.0 is stored as the integer 12 and 0.12345 as 0.123. The size limit keeps the cast within
  // int64_t; larger values and NaN stay doubles.
  if (std::fabs(r) < 1e9 && r == std::floor(r)) return static_cast<int64_t>(r);
  return r;
}

nlohmann::ordered_json Vector(const engine::Vec3& v) {
  return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

nlohmann::ordered_json Vector(const engine::Vec4& v) {
  return Json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)});
}

// Rounds to the same thousandths as Number, but returns floats for further calculation.
engine::Vec3 Rounded(const engine::Vec3& v) {
  return {static_cast<float>(Round3(v.x)), static_cast<float>(Round3(v.y)),
          static_cast<float>(Round3(v.z))};
}

std::string FormatLevelJson(const nlohmann::ordered_json& json) {
  std::string out;
  Write(json, 0, out);
  out += '\n';
  return out;
}

}  // namespace game::tools
