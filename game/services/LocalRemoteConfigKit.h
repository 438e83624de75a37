// The remote configuration service of the local build: it serves named
// values from a JSON object (the --remote-config file, or the built-in
// remote defaults) and becomes ready at once or after a delay of real time,
// as the real service does when the network is slow. A value of the wrong
// type for its field is logged and skipped, so the field keeps its value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/WorldSystem.h"
#include "game/services/RemoteConfigKit.h"

namespace engine {
class World;
}

namespace game {

class LocalRemoteConfigKit final : public RemoteConfigKit, public engine::WorldSystem {
 public:
  explicit LocalRemoteConfigKit(engine::World& world) : world_(world) {}

  // Starts serving `values` (an object of field name → value); `source`
  // names them in log lines. Ready now when `delaySeconds` <= 0.
  void Serve(nlohmann::json values, std::string source, float delaySeconds = 0.0f);
  // Serves the file at `path`, or the resource config/remote_defaults when
  // `path` is empty. An unreadable file is logged and serves no values.
  void ServeFile(const std::string& path, float delaySeconds = 0.0f);

  bool initialised() const { return initialised_; }
  bool serving() const { return serving_; }

  void WhenInitialised(std::function<void()> callback) override;
  void LoadInto(Config& config) override;

  void OnAfterUpdate(engine::World& world) override;

 private:
  void BecomeReady();

  engine::World& world_;
  nlohmann::json values_ = nlohmann::json::object();
  std::string source_ = "remote config";
  bool serving_ = false;
  bool initialised_ = false;
  double readyAt_ = 0.0;
  std::vector<std::function<void()>> waiting_;
};

// Reads a remote values file: a JSON object, or none (with a log line).
nlohmann::json ReadRemoteValuesFile(const std::string& path);

inline constexpr const char* kRemoteDefaultsResource = "config/remote_defaults";

}  // namespace game
