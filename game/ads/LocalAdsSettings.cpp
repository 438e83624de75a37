/*
 * Builds the ad settings in layers: the built-in defaults, then the JSON resource, then the
 * launcher's overrides. Each layer checks its values and writes a field only once the value has
 * passed, so a bad value is logged and the one from the layer below stays. The file and the
 * command line share the same range check and the same name lookup.
 */
#include "game/ads/LocalAdsSettings.h"

#include <cmath>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace game {
namespace {

// Both ends are included: 0 and 600 pass, while -1, 600.5, infinity and NaN do not.
bool SecondsInRange(float seconds) {
  return std::isfinite(seconds) && seconds >= 0.0f &&
         seconds <= LocalAdsSettings::kMaxPlaceholderSeconds;
}

void ReadSeconds(const engine::JsonField& root, LocalAdsSettings& s) {
  if (!root.Has("placeholderSeconds")) return;
  engine::JsonField f = root["placeholderSeconds"];
  float seconds = f.AsFloat();
  // The value is stored after this check, so a rejected one leaves the default in s.
  if (!SecondsInRange(seconds)) f.Fail("expected 0 to 600 seconds");
  s.placeholderSeconds = seconds;
}

void ReadAvailability(const engine::JsonField& root, LocalAdsSettings& s) {
  if (!root.Has("availability")) return;
  engine::JsonField f = root["availability"];
  std::optional<AdAvailability> a = AdAvailabilityFromName(f.AsString());
  // The dereference below relies on Fail throwing; the loader catches the error and logs it.
  if (!a) f.Fail("expected \"available\", \"unavailable\" or \"fail\"");
  s.availability = *a;
}

}  // namespace

// Compares with the names from AdAvailabilityName, so the spelling lives in one place. The match
// is exact: "Fail" is not "fail". A new enum value must be added to this list as well as to the
// switch.
std::optional<AdAvailability> AdAvailabilityFromName(std::string_view name) {
  for (AdAvailability a :
       {AdAvailability::Available, AdAvailability::Unavailable, AdAvailability::Fail})
    if (name == AdAvailabilityName(a)) return a;
  return std::nullopt;
}

const char* AdAvailabilityName(AdAvailability availability) {
  switch (availability) {
    case AdAvailability::Available:
      return "available";
    case AdAvailability::Unavailable:
      return "unavailable";
    case AdAvailability::Fail:
      return "fail";
  }
  // Reached only by a value outside the enum.
  return "available";
}

LocalAdsSettings LoadLocalAdsSettings(const std::string& resourcePath) {
  LocalAdsSettings s;
  engine::JsonField root = [&] {
    try {
      return engine::Resources::Load(resourcePath);
    } catch (const engine::ResourceError& e) {
      engine::Log::Error("Ads settings: ", e.what(), "; using the built-in ad settings");
      // With an empty object both Has checks are false, so the readers change nothing and the
      // defaults come back.
      static const nlohmann::json kEmpty = nlohmann::json::object();
      return engine::JsonField(kEmpty, resourcePath);
    }
  }();
  // Each field on its own, so one bad value does not throw away the other.
  for (auto read : {&ReadSeconds, &ReadAvailability}) {
    try {
      read(root, s);
    } catch (const engine::ResourceError& e) {
      engine::Log::Error("Ads settings: ", e.what(), "; keeping the default");
    }
  }
  return s;
}

// The two overrides are judged apart: "fail" with 700 seconds changes the availability and keeps
// the base time.
LocalAdsSettings WithOverrides(LocalAdsSettings base, const std::string& availability,
                               std::optional<float> placeholderSeconds) {
  if (!availability.empty()) {
    if (std::optional<AdAvailability> a = AdAvailabilityFromName(availability))
      base.availability = *a;
    else
      engine::Log::Error("Ads: unknown availability '", availability, "'; keeping ",
                         AdAvailabilityName(base.availability));
  }
  if (placeholderSeconds) {
    if (SecondsInRange(*placeholderSeconds))
      base.placeholderSeconds = *placeholderSeconds;
    else
      engine::Log::Error("Ads: ", *placeholderSeconds, " s is not 0 to 600 seconds; keeping ",
                         base.placeholderSeconds);
  }
  return base;
}

}  // namespace game
