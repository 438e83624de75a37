// The gem rewards: a field gem driven over or the third mastery star sends a
// gem icon to the middle of the screen, the popup offers to multiply the
// reward, and the gems then fly one by one into the HUD's gem counter, each
// adding one gem as it lands. Rewards that come too soon after the last
// popup, or while an animation runs, are credited at once.
//
// The value of every gem still to land is owned here, not by a tween or a
// popup: when a flight is cancelled (a level change cancels every tween in
// the game), its icon is destroyed, this system is disabled or destroyed, or
// the app is paused or quits, what is owed is credited at once, so no gem is
// ever lost. The reward waiting for the popup's answer is owed in the same
// way, at its plain amount.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/services/HapticKind.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class EconomyManager;
class GameManager;
class UIManager;

// How a gem icon of the interface looks: an image of that size and colour.
struct GemLook {
  engine::Vec2 size{90.0f, 90.0f};
  engine::Vec4 color{0.35f, 0.85f, 1.0f, 1.0f};
  const char* sprite = "circle";
};

class GemSpawnSystem : public engine::Component {
 public:
  using FieldGemFactory = std::function<engine::GameObject*(engine::World&, engine::Transform*)>;
  static inline GemSpawnSystem* Instance = nullptr;
  // Where the reward icon waits for the popup, in the gem parent's space.
  static inline const engine::Vec3 kCentre{0.0f, 250.0f, 0.0f};
  static constexpr float kShowerRadius = 150.0f;
  static constexpr float kIconLifetime = 6.0f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // A gem reward event; gemSpawnedThroughField says whose (the caller sets
  // it). A field gem passes its screen point, mastery its interface point.
  void SpawnMasteryGems(engine::Vec3 spawnPoint);
  // The cutter's field gem and the third mastery star, each setting the
  // source first.
  void SpawnFieldGemReward(engine::Vec3 screenPoint);
  void SpawnThirdStarGems(engine::Vec3 interfacePoint);
  // Flies `count` gems from the interface point into the counter, one per
  // frame, each crediting one gem when it lands. Runs on this system, so its
  // ledger settles whatever a stop leaves in the air.
  void StartSpawnGems(int count, engine::Vec3 spawnPoint);
  bool IsShowingGemAnimation() const { return showingAnimationSequence; }

  // The popup's answer for the reward it shows: `count` gems fly in. The
  // part of the reward already credited (after a pause) is not paid twice.
  void AssignAward(int count);
  // The reward the popup shows, at its plain amount; 0 when none waits.
  int AwardWaiting() const;

  // Creates a field gem at a hotspot, under `parent` (the level controller
  // places them). None without a template.
  engine::GameObject* SpawnFieldGem(const engine::Vec3& position, engine::Transform* parent);

  // Gems owed by icons and rewards that have not landed yet.
  int64_t ValueInFlight() const;
  size_t FlightCount() const { return ledger_.size(); }

  // Credits at once without a flight: to the economy, or, while the scene
  // is torn down and the economy is already gone, to the saved balance.
  void CreditNow(int64_t gems);

  // Scene values.
  GemLook gemIconTemplate;
  engine::Handle<engine::GameObject> gemParent;
  engine::Handle<engine::GameObject> destinationPositionTransform;
  engine::Vec3 destinationPosition{0.0f};
  FieldGemFactory fieldGemTemplate;
  float timeLimitToShowNextGemsPopup = 10.0f;
  float timerAfterLastPopupDisappered = 0.0f;
  bool showingAnimationSequence = false;
  HapticKind dropHapticTypeToUse = HapticKind::RigidImpact;
  bool gemSpawnedThroughField = false;
  bool firstGemInField = false;

  // Collaborators, set by the scene builder.
  engine::Handle<EconomyManager> economy;
  engine::Handle<UIManager> ui;
  engine::Handle<GameManager> gameManager;
  // The device's haptics come with their own manager.
  struct Hooks {
    std::function<void(HapticKind)> playHaptic;
  } hooks;

  // What was credited, for the record: by landing icons, and at once
  // (rewards without a popup, and what a flight that could not land owed).
  int64_t gemsLanded = 0;
  int64_t gemsCreditedAtOnce = 0;
  // Sources of the current reward: true for a field gem.
  bool awardFromField = false;

 private:
  enum class Entry { Award, Reserve, Flight };
  struct Owed {
    int id = 0;
    Entry kind = Entry::Flight;
    engine::Handle<engine::GameObject> icon;
    int tween = 0;  // the leg in progress, 0 at rest
    int64_t amount = 0;
    int64_t base = 0;  // an award's plain amount
  };

  engine::Task MoveGemToCenter(engine::Vec3 spawnPoint, bool fromField, int awardId);
  engine::Task SpawnGems(int count, engine::Vec3 spawnPoint, int reserveId);
  int CurrentLevelGems() const;
  bool PopupAllowed() const;

  int Hold(Entry kind, engine::Handle<engine::GameObject> icon, int64_t amount);
  Owed* Find(int id);
  int64_t Take(int id);  // removes the entry, returns what it still owed
  void SetLeg(int id, int tween);
  void Arrive(int id);
  void SettleBrokenFlights();
  void SettleAll();

  engine::GameObject* MakeIcon(engine::Vec3 local);
  engine::Vec3 LocalOfScreen(engine::Vec3 screen) const;
  engine::Vec3 CounterPoint() const;
  engine::Vec3 RandomInCircle(float radius);
  void SetCounterScale(float scale);
  void LaunchGem(int flightId, engine::GameObject& icon);

  std::vector<Owed> ledger_;
  int nextId_ = 1;
  int awardId_ = 0;
  bool awardAtPopup_ = false;
  // The economy's starting balance, for crediting the saved balance when
  // the economy is gone.
  int startingGems_ = 0;
};

}  // namespace game
