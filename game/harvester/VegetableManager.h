// Holds the object template of each vegetable kind, from which the cutter
// makes the vegetables that fall out of vegetable patches.
#pragma once

#include <array>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/scene/Component.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
class TemplateContext;
}  // namespace engine

namespace game {

class VegetableManager : public engine::Component {
 public:
  static constexpr size_t kVegetableKinds = 11;
  static inline VegetableManager* _instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The template's resource path, or null for a value outside VegetableType
  // or a kind the scene gave no template.
  const std::string* GetVegetableObjectTemplate(GameEnums::VegetableType vegetableType) const;
  void SetTemplate(GameEnums::VegetableType vegetableType, std::string resourcePath);

  // { "type": "VegetableManager", "templates": { "Carrot": "Vegetables/Carrot", ... } }
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext&);

 private:
  std::array<std::string, kVegetableKinds> templates_;
};

}  // namespace game
