// The UI event hub: its single instance, and events reaching the screens
// that subscribed to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hub/UIManager.h"
#include "game/hub/UiScreen.h"

using game::UIManager;

namespace {

TEST(UIManager, InstanceIsSetWhenCreatedAndClearedWhenDestroyed) {
  engine::World world;
  UIManager* hub = world.CreateObject("ui")->AddComponent<UIManager>();
  // No step has run yet: the instance is set as soon as the component is added.
  EXPECT_EQ(UIManager::instance, hub);
  world.Destroy(&hub->gameObject());
  // Destruction is followed by a step before the check, so the test does not rely on the instance
  // being cleared within the Destroy call.
  world.Step(0.1f);
  EXPECT_EQ(UIManager::instance, nullptr);
}

TEST(UIManager, EventsCarryTheirArgumentsToSubscribersInOrder) {
  engine::World world;
  UIManager& hub = *world.CreateObject("ui")->AddComponent<UIManager>();
  std::vector<std::string> log;
  hub.increaseCapacityThreshold.Subscribe(
      [&](float fill) { log.push_back("bar " + std::to_string(fill)); });
  // A second listener on the same event, added later, so the log shows that listeners are called
  // in the order they subscribed.
  hub.increaseCapacityThreshold.Subscribe([&](float) { log.push_back("second"); });
  hub.triggerFadingCoinText.Subscribe(
      [&](int coins) { log.push_back("coins " + std::to_string(coins)); });
  hub.ToggleScreenSpacePanels.Subscribe(
      [&](bool on) { log.push_back(on ? "controls on" : "controls off"); });
  hub.resetMasteryThreshold.Subscribe([&] { log.push_back("reset"); });

  // Raised through the static instance although the listeners were added through the reference,
  // which shows that both are the same hub.
  UIManager::instance->increaseCapacityThreshold.Raise(0.25f);
  UIManager::instance->triggerFadingCoinText.Raise(120);
  UIManager::instance->ToggleScreenSpacePanels.Raise(false);
  UIManager::instance->resetMasteryThreshold.Raise();
  UIManager::instance->resetCapacityThreshold.Raise();  // nobody listens: nothing happens
  // std::to_string prints a float with six decimals, so 0.25 becomes "0.250000". Comparing the
  // whole list also proves that the event without listeners added nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"bar 0.250000", "second", "coins 120", "controls off",
                                           "reset"}));
}

// A screen that opens when gameplay asks for it through the hub.
class RateUsScreen : public game::UI::Base_UI::UiScreen {
 public:
  void OnEnable() override {
    // Subscribed as a pair of object and method, so that OnDisable can take off exactly this
    // entry. If there is no hub at this moment the screen stays unsubscribed, as nothing here
    // tries again.
    if (UIManager::instance) UIManager::instance->OnShowRateUsScreen.Add(this, &RateUsScreen::Open);
  }
  // The hub may already be gone when the scene is torn down.
  void OnDisable() override {
    if (UIManager::instance)
      UIManager::instance->OnShowRateUsScreen.Remove(this, &RateUsScreen::Open);
  }
  void Open() { Show(); }
};

TEST(UIManager, AScreenSubscribedThroughTheHubShowsWhenRaised) {
  engine::World world;
  // The hub has to exist before the screen is added, because the screen looks for it only in
  // OnEnable.
  world.CreateObject("ui")->AddComponent<UIManager>();
  engine::GameObject* root = world.CreateObject("rate us");
  engine::GameObject* content = world.CreateObject("content", &root->transform());
  content->AddComponent<engine::CanvasGroup>();
  content->SetActive(false);
  auto* screen = root->AddComponent<RateUsScreen>();
  // Show and Hide now switch the content and leave the root active, so hiding the screen does not
  // by itself end its subscription.
  screen->SetChildBasedHierarchy(true);

  UIManager::instance->OnShowRateUsScreen.Raise();
  EXPECT_TRUE(content->activeSelf());
  screen->Hide();
  // Disabling the component runs OnDisable and removes the subscription, so the second raise must
  // leave the content hidden.
  screen->SetEnabled(false);
  UIManager::instance->OnShowRateUsScreen.Raise();
  EXPECT_FALSE(content->activeSelf());
}

}  // namespace
