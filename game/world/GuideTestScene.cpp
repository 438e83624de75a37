#include "game/world/GuideTestScene.h"

#include "engine/app/EngineComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/gems/GemPopupUiPanel.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/world/GameComponents.h"
#include "game/world/GameWorld.h"

namespace game {
namespace {

// Feeds the HUD a full storage bar or a full mastery bar, as harvesting would.
// The third star's gem popup would cover the platform: the driver answers it
// through its buttons as a player would, with "No thanks" once that shows and
// before that with the video button, which (the check scenes run without
// ads) closes it at once with the plain reward.
class FillDriver : public engine::Component {
 public:
  void Update() override {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    if (rating) {
      if (!asked_) ui->OnShowRateUsScreen.Raise();
      asked_ = true;
      return;
    }
    AnswerGemPopup();
    (mastery ? ui->increaseMasteryThreshold : ui->increaseCapacityThreshold).Raise(1.0f);
  }
  bool mastery = false;
  bool rating = false;

 private:
  void AnswerGemPopup() {
    if (!popup_) popup_ = world().FindObjectOfType<GemPopupUiPanel>(true);
    GemPopupUiPanel* popup = popup_.get();
    engine::GameObject* panel = popup ? popup->mainPanel.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return;
    engine::Button* answer = popup->noThanksButton.get();
    if (!Tappable(answer)) {
      engine::Transform* video = panel->transform().Find("MultiplyButton");
      answer = video ? video->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    if (Tappable(answer)) answer->onClick.Raise();
  }
  static bool Tappable(const engine::Button* b) {
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
  }
  bool asked_ = false;
  engine::Handle<GemPopupUiPanel> popup_;
};

}  // namespace

bool IsGuideTestScene(const std::string& name) {
  return name == GuideTestLayout::kArrowScene || name == GuideTestLayout::kMarkerScene ||
         name == GuideTestLayout::kRatingScene;
}

void LoadGuideTestScene(engine::World& world, const std::string& name,
                        const GameSettings& settings) {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  bool marker = name == GuideTestLayout::kMarkerScene;
  bool rating = name == GuideTestLayout::kRatingScene;
  world.scenes().Register(GuideTestLayout::kBuildIndex, "GuideTest",
                          {[settings, marker, rating](engine::World& w) {
                            Saved<int> level(w.store(), keys::kLevel);
                            if ((marker || rating) && level.Get() == 0) level.Set(1);
                            BuildGameWorld(w, settings);
                            auto* driver = w.CreateObject("FillDriver")->AddComponent<FillDriver>();
                            driver->mastery = marker;
                            driver->rating = rating;
                          }});
  world.scenes().LoadScene(GuideTestLayout::kBuildIndex);
}

}  // namespace game
