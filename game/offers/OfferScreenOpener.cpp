#include "game/offers/OfferScreenOpener.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/gems/GemPopupUiPanel.h"
#include "game/gems/GemSpawnSystem.h"

namespace game {

// In the first frame, after every manager has started; the gem popup is
// then held open once it shows.
void OfferScreenOpener::Update() {
  if (rewardGiven_) {
    auto* popup = world().FindObjectOfType<GemPopupUiPanel>();
    if (!popup) {
      world().Destroy(this);
    } else if (popup->IsShowing()) {
      popup->HoldOpen();
      world().Destroy(this);
    }
    return;
  }
  if (GameManager* gm = gameManager.get()) {
    gm->DisablePlayerControl();
    if (screen_ == kShopSceneName) {
      gm->ToggleIAPPanel(true, GameEnums::IAPScreenMode::Default);
    } else if (GemSpawnSystem* gems = gm->gemSpawnSystem.get()) {
      // From the middle of the screen, as a gem picked in front of the harvester.
      engine::Vec3 from(0.0f);
      if (engine::GameObject* parent = gems->gemParent.get()) {
        engine::Rect r = engine::RectTransform::Require(*parent).screenRect();
        from = engine::Vec3(r.center(), 0.0f);
      }
      gems->SpawnFieldGemReward(from);
      rewardGiven_ = true;
      return;
    }
  }
  world().Destroy(this);
}

}  // namespace game
