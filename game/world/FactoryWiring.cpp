// The factories' collaborators, handed over once the scene is awake.
#include "game/world/FactoryWiring.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryRewardMultiplierPanel.h"
#include "game/factories/FactoryUnlockPanel.h"
#include "game/factories/OfflineIncomePanel.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/services/AbTestingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"

namespace game {

// Copies the game-wide instances into every factory and the four factory screens when the scene
// wakes. The instances are read once, in Awake, so they must be set before it runs; one set later
// is not picked up here. A missing one causes a warning but does not stop the wiring: its null
// pointer is handed on, and the receivers have to cope with it.
void FactoryWiring::Missing(const char* what) const {
  engine::Log::Warn("FactoryWiring: the scene has no ", what, "; the factories go without");
}

void FactoryWiring::Awake() {
  // The pointers are held as const void* so that unrelated classes fit in one table; they are only
  // tested for null. An instance newly handed out below needs a row here to be reported when
  // absent.
  struct {
    const void* found;
    const char* name;
  } needed[] = {{EconomyManager::instance, "economy manager"},
                {AbTestingManager::Instance, "experiments manager"},
                {AnalyticsManager::Instance, "analytics manager"},
                {CoinSpawnManager::instance, "coin flights"},
                {AdsManager::Instance, "ads manager"},
                {UIManager::instance, "UI event hub"},
                {FollowCamera::instance, "follow camera"},
                {CameraManager::instance, "camera manager"}};
  for (const auto& n : needed)
    if (!n.found) Missing(n.name);
  for (const auto& h : factories) {
    FactoryController* f = h.get();
    // A handle whose factory is gone gives null and is skipped; the screens below are checked the
    // same way.
    if (!f) continue;
    f->economy = EconomyManager::instance;
    f->abTesting = AbTestingManager::Instance;
    f->analytics = AnalyticsManager::Instance;
    f->coinSpawner = CoinSpawnManager::instance;
    f->ads = AdsManager::Instance;
    f->uiEvents = UIManager::instance;
    f->followCamera = FollowCamera::instance;
    f->cameraManager = CameraManager::instance;
  }
  if (FactoryInfoPanel* p = infoPanel.get()) {
    p->ads = AdsManager::Instance;
    p->analytics = AnalyticsManager::Instance;
  }
  if (FactoryUnlockPanel* p = unlockPanel.get()) p->uiEvents = UIManager::instance;
  if (FactoryRewardMultiplierPanel* p = fullPanel.get()) {
    p->coinSpawner = CoinSpawnManager::instance;
    p->ads = AdsManager::Instance;
    p->analytics = AnalyticsManager::Instance;
    p->uiEvents = UIManager::instance;
  }
  if (OfflineIncomePanel* p = offlinePanel.get()) {
    p->coinSpawner = CoinSpawnManager::instance;
    p->ads = AdsManager::Instance;
    p->analytics = AnalyticsManager::Instance;
  }
}

}  // namespace game
