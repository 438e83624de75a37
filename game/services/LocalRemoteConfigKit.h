// The remote configuration service of the local build: it serves named
// values from a JSON object (the --remote-config file, or the built-in
// remote defaults) and becomes ready at once or after a delay of real time,
// as the real service does when the network is slow. A value of the wrong
// type for its field is logged and skipped, so the field keeps its value.
#pragma once

#include <cstddef>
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

// What a remote values file may hold: its values are flat, so a little
// nesting is plenty, and anything bigger is refused before it is parsed.
inline constexpr size_t kRemoteValuesMaxBytes = 64 * 1024;
inline constexpr int kRemoteValuesMaxDepth = 32;
// How much of a refused value a log line quotes.
inline constexpr size_t kRemoteQuoteChars = 60;

// Reads a remote values file: a JSON object, or none (with a log line) when
// it is unreadable, malformed, too big or nested too deep.
nlohmann::json ReadRemoteValuesFile(const std::string& path);
// The start of a value as JSON text, at most kRemoteQuoteChars characters
// and "..." when cut, however big or deep the value is.
std::string QuoteRemoteValue(const nlohmann::json& value);

inline constexpr const char* kRemoteDefaultsResource = "config/remote_defaults";

}  // namespace game
