// Typed reads from a JSON resource that name the file and the field when
// something is missing or of the wrong type, e.g.
//   resources/GameLevel/Level_3.json: components[2].radius: expected a number
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonField {
 public:
  JsonField(const nlohmann::json& value, std::string file, std::string path = "")
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

  const nlohmann::json& raw() const { return *value_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  bool Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }
  JsonField operator[](const std::string& key) const;  // throws when missing
  JsonField operator[](size_t index) const;
  size_t size() const;
  bool IsArray() const { return value_->is_array(); }
  bool IsObject() const { return value_->is_object(); }
  bool IsString() const { return value_->is_string(); }
  bool IsNumber() const { return value_->is_number(); }

  // This field as a value.
  float AsFloat() const;
  int AsInt() const;
  bool AsBool() const;
  std::string AsString() const;
  Vec3 AsVec3() const;
  Vec4 AsVec4() const;

  // A member with a fall-back when absent (a present member of the wrong type is still an error).
  float Float(const std::string& key, float fallback) const {
    return Has(key) ? (*this)[key].AsFloat() : fallback;
  }
  int Int(const std::string& key, int fallback) const {
    return Has(key) ? (*this)[key].AsInt() : fallback;
  }
  bool Bool(const std::string& key, bool fallback) const {
    return Has(key) ? (*this)[key].AsBool() : fallback;
  }
  std::string String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? (*this)[key].AsString() : fallback;
  }
  Vec3 Vector3(const std::string& key, const Vec3& fallback) const {
    return Has(key) ? (*this)[key].AsVec3() : fallback;
  }
  Vec4 Vector4(const std::string& key, const Vec4& fallback) const {
    return Has(key) ? (*this)[key].AsVec4() : fallback;
  }

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace engine
