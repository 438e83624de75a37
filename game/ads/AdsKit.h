// The ad side of the ads-and-remote-configuration kit, as the game sees it:
// reusable show requests for rewarded videos, interstitials and the banner.
// The kit answers through the request's callback lists, after the show call
// has returned, as a real ad service does; VantorKitAdsSystem is the only
// caller.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Event.h"

namespace game {

struct AdReward {
  std::string label;
  int amount = 0;

  // How the reward prints in the game's log lines.
  std::string ToString() const { return std::to_string(amount) + " " + label; }
};

// Error codes of a failed display.
inline constexpr int kAdErrorNoFill = 204;          // no ad to show
inline constexpr int kAdErrorAlreadyShowing = 409;  // another full-screen ad is up
inline constexpr int kAdErrorDisplayFailed = 500;   // the ad came up but broke

struct AdShowRequest {
  std::string placement;
  int level = 0;
  std::vector<std::pair<std::string, std::string>> extraParams;
  bool sendAdAnalytics = false;

  engine::Event<const std::string&> displayed;             // ad unit id
  engine::Event<const std::string&> hidden;                // ad unit id
  engine::Event<const std::string&, int> failedToDisplay;  // ad unit id, error code
  engine::Event<const std::string&, const AdReward&> rewardReceived;
};

class AdsKit {
 public:
  virtual ~AdsKit() = default;
  // The kit keeps the request until the ad has finished with it.
  virtual void ShowRewarded(std::shared_ptr<AdShowRequest> request) = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual void ShowInterstitial(std::shared_ptr<AdShowRequest> request) = 0;
  virtual void ShowBanner(std::shared_ptr<AdShowRequest> request) = 0;
  virtual void HideBanner() = 0;
};

}  // namespace game
