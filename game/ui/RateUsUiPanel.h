// The rating prompt: five stars to tap; four or five open the game's store
// page, fewer thank the player and close two seconds later.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/hub/UiScreen.h"

namespace game {

class UIManager;

class RateUsUiPanel : public UI::Base_UI::UiScreen {
 public:
  static constexpr float kThankYouSeconds = 2.0f;
  static constexpr int kStoreStars = 4;

  void Start() override;
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }

  using UiScreen::Show;
  // Every prompt starts with no star lit and the question showing.
  void Show() override;
  void Hide() override;
  void SetStars(int stars);
  void CloseRateUs() { Hide(); }
  bool IsShowing() const;

  // Lit from the first.
  std::vector<engine::Handle<engine::GameObject>> stars;
  engine::Handle<engine::GameObject> popUp;
  engine::Handle<engine::GameObject> thankYou;
  engine::Handle<engine::GameObject> skip;
  // The store page of this game, a setting.
  std::string storePageUrl;
  // Set by the scene builder.
  engine::Handle<UIManager> hub;

 private:
  void Listen(bool on);
  void OnShowRateUsScreen();
  void LightStars(int count);
  bool listening_ = false;
};

}  // namespace game
