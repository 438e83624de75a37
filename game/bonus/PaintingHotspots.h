// The hidden painting of a bonus level. Its reveal points wait to be driven
// over; when the last one is touched the painting glows and ten coins burst
// out and fly to the HUD's coin counter, adding 300 coins.
//
// The reward is owed from the moment the last point is touched: if the
// painting goes away before the show is over (the level is left, the app is
// paused or quits), the 300 coins are credited at once, and never twice.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace engine {
class GameObject;
class JsonField;
class TemplateContext;
}  // namespace engine

namespace game {

class CoinSpawnManager;
class EconomyManager;
class GameManager;
class EffectEmitter;

class PaintingHotspots : public engine::Component {
 public:
  static constexpr int kRewardCoins = 300;
  static constexpr int kCoinCount = 10;

  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext&);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void PaintingRevealObjectCollided(engine::GameObject& point);
  bool RewardPaid() const { return revealed_ && !rewardOwed_; }

  // Scene references and settings.
  engine::Handle<engine::GameObject> glowImage;
  // The burst and sparkle effects; made over the painting when it starts
  // without them.
  engine::Handle<EffectEmitter> starExplosion;
  engine::Handle<EffectEmitter> sparkles;
  engine::Vec4 coinColor{1.0f, 0.8f, 0.15f, 1.0f};
  float coinSize = 0.6f;
  std::vector<engine::Handle<engine::GameObject>> revealPaintingObjects;
  std::vector<engine::Handle<engine::GameObject>> coins;

  engine::Vec3 coinPanelPos{0.0f};
  engine::Vec3 camTrans{0.0f};
  bool coinsMovingToPanel = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<CoinSpawnManager> coinSpawnManager;
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<GameManager> gameManager;

 private:
  engine::Task SpawnCoins();
  engine::Task LerpPositionProjectile(engine::Handle<engine::GameObject> target, float duration,
                                      float delay);
  engine::Task FadeGlow(float from, float to, float seconds);
  engine::GameObject* MakeCoin(const engine::Vec3& at);
  void MakeEffects();
  void PrepareGlow();
  void TrackCoinCounter();
  void PayReward();

  std::vector<float> spinSpeeds_;
  bool revealed_ = false;
  bool rewardOwed_ = false;
};

}  // namespace game
