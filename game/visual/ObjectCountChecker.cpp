/*
 * Logs the size of its transform's child list when GenerateField is called, and changes nothing.
 */
#include "game/visual/ObjectCountChecker.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace game {

void ObjectCountChecker::GenerateField() {
  engine::Log::Info("Child Count = ", transform().children().size());
}

}  // namespace game
