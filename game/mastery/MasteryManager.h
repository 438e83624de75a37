// What the stars of the level's mastery bar earn: the first lets the player
// move on, the second pays coins, the third pays gems and opens the way to
// the next level's platform. On the introductory level only the third star
// counts, and it is the one that lets the player move on.
#pragma once

#include <functional>
#include "engine/scene/Object.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/time/Task.h"

namespace game {

class CoinSpawnManager;
class EconomyManager;
class GameManager;
class GemSpawnSystem;
class UIManager;

class MasteryManager : public engine::Component {
 public:
  static inline MasteryManager* instance = nullptr;
  static inline const engine::Vec3 kSecondStarCoinsFrom{150.0f, 750.0f, 0.0f};
  static inline const engine::Vec3 kThirdStarGemsFrom{250.0f, 750.0f, 0.0f};
  static constexpr int kSecondStarCoins = 10;
  static constexpr float kFadingTextDelay = 2.5f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UnlockLevel();
  void ResetLevel();
  bool CheckIfLevelUnlocked() const { return levelUnlocked; }
  void AssignSecondStarReward();
  void AssignThirdStarReward();

  // Raised by the HUD when the bar's fill reaches 0.58, 0.8 and 1.0.
  engine::Event<> firstStarReached;
  engine::Event<> secondStarReached;
  engine::Event<> thirdtStarReached;

  bool levelUnlocked = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  // The gem rewards; without them the third star pays no gems.
  engine::Handle<GemSpawnSystem> gemSpawnSystem;
  engine::Handle<CoinSpawnManager> coinSpawnManager;
  // Pays the second star at once when no coin flight can carry it.
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;

 private:
  bool OnIntroLevel() const;
  engine::Task FadingCoinText(int amount);
  bool complainedNoGems_ = false;
};

// The extra-sell chain: each rewarded video on the HUD's extra-sell button
// moves it one tier on (up to three) and adds that tier's time to the
// countdown; the HUD drives it, the game manager reads the tier.
class ExtraSellManager : public engine::Component {
 public:
  static inline ExtraSellManager* instance = nullptr;
  static constexpr int kMaxState = 3;

  void Awake() override;
  void Start() override { state = 0; }
  void OnDestroy() override;

  int state = 0;
  float remainingTime = 0.0f;
  engine::Event<int> onButtonClicked;
};

}  // namespace game
