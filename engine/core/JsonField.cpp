/*
 * Walks a parsed JSON tree while keeping the path taken, so that a failed read can say where it
 * was. Indexing gives a new JsonField pointing into the same tree with a longer path, so the tree
 * must outlive the fields. The typed reads check before they convert, and errors leave through
 * Fail as a ResourceError.
 */
#include "engine/core/JsonField.h"

#include <cmath>
#include <limits>

namespace engine {

void JsonField::Fail(const std::string& what) const {
  throw ResourceError(file_ + ": " + (path_.empty() ? std::string("(root)") : path_) + ": " + what);
}

JsonField JsonField::operator[](const std::string& key) const {
  if (!value_->is_object()) Fail("expected an object with '" + key + "'");
  auto it = value_->find(key);
  std::string path = path_.empty() ? key : path_ + "." + key;
  // Pairs the parent's value with the child's path, so that the message names the absent field.
  if (it == value_->end()) JsonField(*value_, file_, path).Fail("missing");
  return JsonField(*it, file_, path);
}

JsonField JsonField::operator[](size_t index) const {
  if (!value_->is_array()) Fail("expected an array");
  std::string path = path_ + "[" + std::to_string(index) + "]";
  if (index >= value_->size()) JsonField(*value_, file_, path).Fail("missing");
  return JsonField((*value_)[index], file_, path);
}

// Objects count their members, though only arrays can be indexed by number.
size_t JsonField::size() const {
  if (!value_->is_array() && !value_->is_object()) Fail("expected an array");
  return value_->size();
}

float JsonField::AsFloat() const {
  if (!value_->is_number()) Fail("expected a number");
  double v = value_->get<double>();
  // Tested as a double, because casting a value beyond float's range is undefined.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    Fail("number out of range");
  return static_cast<float>(v);
}

int JsonField::AsInt() const {
  // Refuses 2.0 too, which the library holds as a floating-point number.
  if (!value_->is_number_integer()) Fail("expected a whole number");
  // Taken apart from the signed case, since a huge unsigned value read as int64_t could turn
  // negative.
  if (value_->is_number_unsigned()) {
    auto v = value_->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail("number out of range");
    return static_cast<int>(v);
  }
  auto v = value_->get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    Fail("number out of range");
  return static_cast<int>(v);
}

bool JsonField::AsBool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

std::string JsonField::AsString() const {
  if (!value_->is_string()) Fail("expected a string");
  return value_->get<std::string>();
}

Vec3 JsonField::AsVec3() const {
  if (!value_->is_array() || value_->size() != 3) Fail("expected [x, y, z]");
  // Indexing through operator[] puts the part in the path, so an error names position[1], say.
  return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat()};
}

Vec4 JsonField::AsVec4() const {
  if (!value_->is_array() || value_->size() != 4) Fail("expected [r, g, b, a]");
  return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat(), (*this)[3].AsFloat()};
}

}  // namespace engine
