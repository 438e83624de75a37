// The look of a worker at one upgrade level: its costume and its blade.
#pragma once

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game::Worker_AI {

struct UpgradeWorkerItemData {
  engine::Handle<engine::GameObject> costume;
  engine::Handle<engine::GameObject> blade;
};

}  // namespace game::Worker_AI
