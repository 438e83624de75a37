// How the local ad service behaves: how long its placeholder stays up and
// whether ads come at all, so that every outcome of an ad can be played on
// desktop and in the browser. Defaults live in resources/config/ads.json; the
// command line overrides them (--ads, --ad-seconds).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class AdAvailability {
  Available,    // every ad shows and completes
  Unavailable,  // no ad to show: failed at once, nothing on screen
  Fail,         // the placeholder shows, then the ad fails without a reward
};

struct LocalAdsSettings {
  static constexpr float kMaxPlaceholderSeconds = 600.0f;

  float placeholderSeconds = 3.0f;  // real time, whole seconds counted down
  AdAvailability availability = AdAvailability::Available;
};

inline constexpr const char* kAdsResource = "config/ads";

// "available", "unavailable" or "fail".
std::optional<AdAvailability> AdAvailabilityFromName(std::string_view name);
const char* AdAvailabilityName(AdAvailability availability);

// A missing or damaged file, or a bad field, is logged; what cannot be read
// keeps its default, so the game always has working ads.
LocalAdsSettings LoadLocalAdsSettings(const std::string& resourcePath = kAdsResource);

// The launcher's overrides on top of `base`: an empty name or no seconds
// leaves that setting; a bad one is logged and ignored.
LocalAdsSettings WithOverrides(LocalAdsSettings base, const std::string& availability,
                               std::optional<float> placeholderSeconds);

}  // namespace game
