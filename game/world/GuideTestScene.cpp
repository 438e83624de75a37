#include "game/world/GuideTestScene.h"

#include "engine/app/EngineComponents.h"
#include "engine/scene/World.h"
#include "game/core/GameComponents.h"
#include "game/core/SavedKeys.h"
#include "game/ui/UIManager.h"
#include "game/world/GameWorld.h"

namespace game {
namespace {

// Feeds the HUD a full storage bar or a full mastery bar, as harvesting would.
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
    (mastery ? ui->increaseMasteryThreshold : ui->increaseCapacityThreshold).Raise(1.0f);
  }
  bool mastery = false;
  bool rating = false;

 private:
  bool asked_ = false;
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
