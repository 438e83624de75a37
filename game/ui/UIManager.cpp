// The UI event hub's single instance.
#include "game/ui/UIManager.h"

#include "engine/scene/SingleInstance.h"

namespace game {

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() { engine::ClaimInstance(instance, this); }

void UIManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game
