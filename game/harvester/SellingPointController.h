// A selling point: the anchor where sold items pile up, emptied when a level
// succeeds, and the saved flag of a secondary point opened for this level.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class SellingPointController : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Handler of the game manager's OnLevelSuccess.
  void DeleteObjects();
  bool IsSellingPointActivated() const { return Activated() == 1; }
  void ActivateSellingPoint() { SetActivated(1); }
  engine::GameObject* GetHayStorePos() const { return HayStorePos.get(); }

  int Activated() const;
  void SetActivated(int value);

  engine::Handle<engine::GameObject> HayStorePos;
  int storeNumber = 1;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;

 private:
  engine::Handle<GameManager> gm_;
};

}  // namespace game
