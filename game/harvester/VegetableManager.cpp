/*
 * Keeps one template path per vegetable kind in a fixed array indexed by the enum value. Scene
 * JSON fills it through FromTemplate and SetTemplate, and lookups go through the same range check,
 * so a stray enum value never reaches the array.
 */
#include "game/harvester/VegetableManager.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SingleInstance.h"
#include "game/services/JsonEnum.h"

namespace game {
namespace {

// Compares as signed 64-bit before the cast to size_t, so a negative value is refused instead of
// wrapping to a huge index. With 11 kinds, 0 to 10 pass, while -1 and 11 give nullopt.
std::optional<size_t> Slot(GameEnums::VegetableType type) {
  auto value = static_cast<int64_t>(type);
  if (value < 0 || value >= static_cast<int64_t>(VegetableManager::kVegetableKinds))
    return std::nullopt;
  return static_cast<size_t>(value);
}

}  // namespace

void VegetableManager::Awake() { engine::ClaimInstance(_instance, this); }

void VegetableManager::OnDestroy() { engine::ReleaseInstance(_instance, this); }

const std::string* VegetableManager::GetVegetableObjectTemplate(
    GameEnums::VegetableType vegetableType) const {
  auto slot = Slot(vegetableType);
  // An empty path marks a kind without a template, so storing "" has the same effect as never
  // setting it.
  if (!slot || templates_[*slot].empty()) return nullptr;
  return &templates_[*slot];
}

void VegetableManager::SetTemplate(GameEnums::VegetableType vegetableType,
                                   std::string resourcePath) {
  if (auto slot = Slot(vegetableType)) templates_[*slot] = std::move(resourcePath);
}

void VegetableManager::FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                                    engine::TemplateContext&) {
  auto* manager = object.AddComponent<VegetableManager>();
  // The component is already added here, so without this field it stays with every slot empty and
  // each lookup answers null.
  if (!fields.Has("templates")) return;
  engine::JsonField templates = fields["templates"];
  if (!templates.IsObject())
    templates.Fail("expected an object of vegetable names and template paths");
  for (auto it = templates.raw().begin(); it != templates.raw().end(); ++it) {
    const std::string& name = it.key();
    engine::JsonField entry = templates[name];
    auto type = GameEnums::FromName<GameEnums::VegetableType>(name);
    if (!type) entry.Fail("'" + name + "' is not a VegetableType");
    std::string path = entry.AsString();
    if (!engine::Resources::IsSafePath(path)) entry.Fail("not a resource path: '" + path + "'");
    manager->SetTemplate(*type, path);
  }
}

}  // namespace game
