// Shows an offer screen once the game scene has started, for looking at it
// and for its window test: the gem popup (a field gem's reward is given in
// the first frame, and the popup is held open once it shows) or the shop.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

inline constexpr const char* kGemPopupSceneName = "gem-popup";
inline constexpr const char* kShopSceneName = "shop";

class OfferScreenOpener : public engine::Component {
 public:
  explicit OfferScreenOpener(std::string screen) : screen_(std::move(screen)) {}
  void Update() override;

  engine::Handle<GameManager> gameManager;

 private:
  std::string screen_;
  bool rewardGiven_ = false;
};

}  // namespace game
