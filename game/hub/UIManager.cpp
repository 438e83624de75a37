// The UI event hub's single instance.
#include "game/hub/UIManager.h"

#include "engine/scene/SingleInstance.h"

namespace game {

void UIManager::Awake() { engine::ClaimInstance(instance, this); }

void UIManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game
