// Haptics through the device services: the 30 ms tap, the continuous buzz
// (once at a time, stopped by a pause), and the vibration switch, which
// silences everything and is kept across a relaunch.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/model/SavedKeys.h"
#include "game/services/HapticsManager.h"
#include "game/ui/VibrationButton.h"
#include "tests/game/services/DeviceScene.h"

namespace {

using Log = std::vector<std::string>;

game::HapticsManager* Haptics(test::DeviceScene& s) {
  return s.world->CreateObject("HapticsManager")->AddComponent<game::HapticsManager>();
}

struct Switch {
  game::VibrationButton* button = nullptr;
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
};

Switch VibrationSwitch(test::DeviceScene& s) {
  engine::GameObject* go = s.world->CreateObject("vibrationButton");
  Switch sw;
  sw.button = go->AddComponent<game::VibrationButton>();
  sw.button->vibrationButton = go->AddComponent<engine::Button>();
  sw.on = s.world->CreateObject("OnImage", &go->transform());
  sw.off = s.world->CreateObject("OffImage", &go->transform());
  sw.button->OnImage = sw.on;
  sw.button->OffImage = sw.off;
  s.Frames(1);
  return sw;
}

const engine::Waveform kRazor{{40, 20, 60}, {200, 0, 255}, -1};

TEST(Haptics, ATapIsAThirtyMillisecondVibrationWhateverTheKind) {
  test::DeviceScene s;
  game::HapticsManager* h = Haptics(s);
  h->StartInstantHaptic(game::HapticKind::LightImpact);
  h->StartInstantHaptic(game::HapticKind::RigidImpact);
  EXPECT_EQ(s.log.haptics, (Log{"vibrate 30", "vibrate 30"}));
  EXPECT_EQ(game::HapticsManager::_instance, h);
}

TEST(Haptics, OneContinuousBuzzAtATimeUntilStoppedOrPaused) {
  test::DeviceScene s;
  game::HapticsManager* h = Haptics(s);
  h->StartContinuousHaptic("razor.ahap", kRazor);
  h->StartContinuousHaptic("razor.ahap", kRazor);  // already running
  EXPECT_TRUE(h->continuousHapticRunning);
  h->StopContinuousHaptic();
  h->StopContinuousHaptic();  // not running: nothing to cancel
  h->useAdvanceHapticsOnAndroid = true;
  h->StartContinuousHaptic("razor.ahap", kRazor);  // the waveform, repeating from its second step
  s.world->SendApplicationPause(true);
  EXPECT_FALSE(h->continuousHapticRunning);
  EXPECT_EQ(s.log.haptics, (Log{"continuous 10", "cancel", "waveform 3 from 1", "cancel"}));
}

TEST(VibrationSwitch, OffSilencesEveryVibrationAndARelaunchKeepsIt) {
  test::DeviceScene s;
  Switch sw = VibrationSwitch(s);
  EXPECT_TRUE(sw.on->activeSelf());
  EXPECT_FALSE(sw.off->activeSelf());
  sw.button->vibrationButton->onClick.Raise();  // the player's tap
  EXPECT_EQ(s.store->GetInt("vibrate", -1), 0);
  EXPECT_FALSE(sw.on->activeSelf());
  EXPECT_TRUE(sw.off->activeSelf());

  s.Relaunch();
  Switch again = VibrationSwitch(s);
  EXPECT_TRUE(again.off->activeSelf());
  game::HapticsManager* h = Haptics(s);
  s.log.haptics.clear();
  h->StartInstantHaptic(game::HapticKind::MediumImpact);
  h->StartContinuousHaptic("razor.ahap", kRazor);
  EXPECT_EQ(s.log.haptics, Log{});

  again.button->ToggleVibration();
  EXPECT_EQ(s.store->GetInt("vibrate", -1), 1);
  h->StartInstantHaptic(game::HapticKind::MediumImpact);
  EXPECT_EQ(s.log.haptics, Log{"vibrate 30"});
}

}  // namespace
