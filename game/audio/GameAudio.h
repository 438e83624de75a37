// The game's sounds: the catalogue resources/audio/sounds.json, made when the
// game scene wakes (only when there is a device to hear them), heard from the
// main camera, with the music loop playing. Gameplay plays the sounds by the
// names below through the World's engine::SoundBank, e.g.
//   world().system<engine::SoundBank>().Play(sounds::kCoin, engine::CuePlay::Step(n));
#pragma once

#include "engine/scene/Component.h"

namespace game {

namespace sounds {
// Loops that follow the game: the hum's parameter is the harvester's speed
// ratio, the cutting's the cut rate, both 0..1.
inline constexpr const char* kEngineHum = "engine_hum";
inline constexpr const char* kCutting = "cutting";
inline constexpr const char* kBundlePickup = "bundle_pickup";
// Its step is the coin's place in its stream: each one sounds a little higher.
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kSale = "sale";
inline constexpr const char* kUpgradeBought = "upgrade_bought";
inline constexpr const char* kStar = "star";
inline constexpr const char* kLevelComplete = "level_complete";
inline constexpr const char* kButtonTap = "button_tap";
inline constexpr const char* kAdStart = "ad_start";
inline constexpr const char* kAdEnd = "ad_end";
inline constexpr const char* kMusic = "music_loop";
inline constexpr const char* kAll[] = {kEngineHum, kCutting,       kBundlePickup, kCoin,
                                       kSale,      kUpgradeBought, kStar,         kLevelComplete,
                                       kButtonTap, kAdStart,       kAdEnd,        kMusic};
}  // namespace sounds

class GameAudio : public engine::Component {
 public:
  static constexpr const char* kCatalogue = "audio/sounds";

  void Awake() override;
  void Start() override;
};

}  // namespace game
