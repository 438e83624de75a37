#include "game/services/ExperimentsSetup.h"

#include "engine/scene/World.h"
#include "game/services/AbTestingManager.h"
#include "game/services/LocalRemoteConfigKit.h"
#include "game/services/LoggingCustomDimension.h"

namespace game {

AbTestingManager* CreateAbTestingManager(engine::World& world, const std::string& remoteConfigFile,
                                         float readyDelaySeconds) {
  auto& kit = world.system<LocalRemoteConfigKit>();
  // A kit already serving (a second copy of the first scene) is left as it is.
  if (!kit.serving()) kit.ServeFile(remoteConfigFile, readyDelaySeconds);
  auto& dimension = world.system<LoggingCustomDimension>();
  AbVariantTables tables = LoadAbVariantTables();
  engine::GameObject* object = world.CreateObject("AbTestingManager");
  auto* manager = object->AddComponent<AbTestingManager>(std::move(tables), kit, dimension);
  // Up before the rest of the scene wakes: the economy reads the selected
  // variants when it is created.
  world.StartNow(*object);
  return manager;
}

}  // namespace game
