// The harvest bot's view of the running game scene: every answer is read off
// the scene (the game manager, the harvester and its model, the current
// level's crop patches, the stations) and the saved store, and nothing is
// ever changed through it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/bot/HarvestView.h"

namespace engine {
class BoxCollider;
class Button;
class GameObject;
class World;
}  // namespace engine

namespace game {

class GameManager;
class PlayerController;
class WorkerShopPanel;
namespace Worker_AI {
class WorkerManager;
class WorkerUpgradeManager;
}  // namespace Worker_AI

class GameHarvestView : public HarvestView {
 public:
  explicit GameHarvestView(engine::World& world) : world_(world) {}

  float Time() const override;
  bool CanSteer() const override;
  engine::Vec2 HarvesterPosition() const override;
  engine::Vec2 HarvesterForward() const override;
  engine::Vec2 HarvesterHalfSize() const override;
  float CutterLead() const override;
  float CutterWidth() const override;

  std::optional<GroundRect> Platform() const override;
  std::optional<GroundRect> Link() const override;
  std::optional<GroundRect> Field() const override;
  std::optional<GroundRect> SellingPoint() const override;

  void StandingPieces(std::vector<engine::Vec2>& out) const override;
  int StandingPieceCount() const override;

  std::optional<CartState> Cart() const override;

  int Level() const override;
  int PiecesCutThisLevel() const override;
  int Coins() const override;
  std::optional<int> ItemsSoldThisLevel() const override;
  int Gems() const override;

  bool LevelUnlocked() const override;
  bool BonusLevel() const override;
  std::optional<GroundRect> NextLevelSpot() const override;
  std::optional<GroundRect> UpgradeStation() const override;
  std::optional<engine::Vec2> ButtonPoint(std::string_view path) const override;
  bool UpgradeScreenShown() const override;
  std::vector<UpgradeOffer> UpgradeOffers() const override;
  std::optional<engine::Vec2> IdleStickPoint() const override;
  std::optional<GroundRect> WorkerStation() const override;
  bool WorkerShopShown() const override;
  std::vector<WorkerOffer> WorkerOffers() const override;
  float HarvesterSpeed() const override;
  int CartCapacity() const override;
  std::optional<GroundRect> FactoryArea() const override;
  std::optional<GroundRect> FactoryLink() const override;
  std::vector<FactoryView> Factories() const override;
  bool FactoryPanelShown() const override;

  void FieldGems(std::vector<engine::Vec2>& out) const override;
  bool FreeGemsReady() const override;
  bool ShopShown() const override;
  std::vector<int> CoinBundlePrices() const override;
  int64_t GemsAdded() const override;
  int64_t GemsTaken() const override;
  int PowerUpsTaken() const override;

 private:
  const GameManager* manager() const;
  const engine::GameObject* harvester() const;
  const engine::GameObject* level() const;
  const PlayerController* cart() const;
  const engine::BoxCollider* cutterBox() const;
  int StoredInt(const std::string& key, int fallback) const;
  // Found once and kept while they live: a scene search per frame costs
  // more than the frame.
  const WorkerShopPanel* shopPanel() const;
  const Worker_AI::WorkerManager* workerBuilding() const;
  const Worker_AI::WorkerUpgradeManager* workerRoster() const;
  // Every button of the scene, shown or not; searched again twice a second,
  // since a search of the whole scene on every frame costs more than a frame.
  const std::vector<engine::Handle<engine::Button>>& Buttons() const;

  // Held only to read the scene and the store.
  engine::World& world_;
  mutable std::vector<engine::Handle<engine::Button>> buttons_;
  mutable int64_t buttonsFrame_ = -1;
  mutable engine::Handle<WorkerShopPanel> shopPanel_;
  mutable engine::Handle<Worker_AI::WorkerManager> workerBuilding_;
  mutable engine::Handle<Worker_AI::WorkerUpgradeManager> workerRoster_;
};

}  // namespace game
