#include "game/services/LocalRemoteConfigKit.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/services/ConfigFields.h"

namespace game {
namespace {

bool FitsInt(const nlohmann::json& v) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  auto i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

bool FitsFloat(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Sets the field when the value has its type; says what it wanted otherwise.
const char* Assign(Config& config, const ConfigField::Member& member, const nlohmann::json& v) {
  if (auto m = std::get_if<float Config::*>(&member)) {
    if (!FitsFloat(v)) return "a number";
    config.*(*m) = static_cast<float>(v.get<double>());
  } else if (auto m = std::get_if<int Config::*>(&member)) {
    if (!FitsInt(v)) return "a whole number";
    config.*(*m) = static_cast<int>(v.get<int64_t>());
  } else if (auto m = std::get_if<bool Config::*>(&member)) {
    if (!v.is_boolean()) return "true or false";
    config.*(*m) = v.get<bool>();
  } else if (auto m = std::get_if<std::string Config::*>(&member)) {
    if (!v.is_string()) return "a string";
    config.*(*m) = v.get<std::string>();
  }
  return nullptr;
}

}  // namespace

nlohmann::json ReadRemoteValuesFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Remote config ", path, ": cannot be read; no remote values");
    return nlohmann::json::object();
  }
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("Remote config ", path, ": expected a JSON object of field names; no remote values");
    return nlohmann::json::object();
  }
  return parsed;
}

void LocalRemoteConfigKit::Serve(nlohmann::json values, std::string source, float delaySeconds) {
  values_ = values.is_object() ? std::move(values) : nlohmann::json::object();
  source_ = std::move(source);
  serving_ = true;
  readyAt_ = world_.time().unscaledTime() + delaySeconds;
  if (delaySeconds <= 0.0f) BecomeReady();
}

void LocalRemoteConfigKit::ServeFile(const std::string& path, float delaySeconds) {
  if (!path.empty()) {
    Serve(ReadRemoteValuesFile(path), path, delaySeconds);
    return;
  }
  // The built-in defaults are part of the game, so a broken one is a build fault and throws.
  Serve(engine::Resources::LoadJson(kRemoteDefaultsResource), engine::Resources::FilePath(kRemoteDefaultsResource),
        delaySeconds);
}

void LocalRemoteConfigKit::WhenInitialised(std::function<void()> callback) {
  if (initialised_)
    callback();
  else
    waiting_.push_back(std::move(callback));
}

void LocalRemoteConfigKit::LoadInto(Config& config) {
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    const ConfigField* field = FindConfigField(it.key());
    if (!field) {
      engine::Log::Warn("Remote config ", source_, ": no field named '", it.key(), "'");
      continue;
    }
    if (const char* wanted = Assign(config, field->member, it.value()))
      engine::Log::Warn("Remote config ", source_, ": ", it.key(), ": expected ", wanted, ", got ", it.value().dump(),
                        "; the field keeps its value");
  }
}

void LocalRemoteConfigKit::OnAfterUpdate(engine::World& world) {
  if (serving_ && !initialised_ && world.time().unscaledTime() >= readyAt_) BecomeReady();
}

void LocalRemoteConfigKit::BecomeReady() {
  initialised_ = true;
  // A callback may register another; it then runs at once, as the kit is ready.
  std::vector<std::function<void()>> callbacks = std::move(waiting_);
  waiting_.clear();
  for (auto& callback : callbacks) callback();
}

}  // namespace game
