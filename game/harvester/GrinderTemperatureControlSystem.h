// The cutter's colours: the drum and blades take the colours of the
// harvester tier, and heat up (a swing between two hot colours and a hot
// effect) while hard crops slow the harvester down, cooling back after.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class GrassCutter;
class JoystickMovement;
class PlayerController;
class UpgradeManager;

class GrinderTemperatureControlSystem : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ChangeGrinderColor();
  void UpdateGrinderVisualsAccordinglyPerFrame(GameEnums::CropType cropType);

  engine::Vec4 normalGrinderColor() const { return normalGrinderColor_; }
  engine::Vec4 normalBladeColor() const { return normalBladeColor_; }
  engine::Vec4 lerpedColor() const { return _lerpedColor; }
  engine::Vec4 lerpedBladeColor() const { return _lerpedBladeColor; }

  std::shared_ptr<engine::Material> grinderMaterial;
  std::shared_ptr<engine::Material> bladeMaterial;
  engine::Vec4 hotGrinderColor{1.0f, 0.25f, 0.05f, 1.0f};
  engine::Vec4 semiHotGrinderColor{1.0f, 0.6f, 0.1f, 1.0f};
  std::vector<engine::Vec4> grinderColors;  // by tier
  std::vector<engine::Vec4> bladeColors;    // by tier
  engine::Handle<engine::GameObject> hotParticleEffect;
  engine::Handle<GrassCutter> cutter;
  float transitionSpeed = 0.2f;
  float speedThresholdToStartEffect = 1.7f;
  float pingPongSpeed = 1.7f;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<UpgradeManager> upgradeManager;

 private:
  void CoolDown();
  void ShowHotEffect(bool on);
  void Apply();
  void Subscribe(bool on);

  engine::Handle<PlayerController> player_;
  engine::Handle<JoystickMovement> steering_;
  engine::Handle<UpgradeManager> upgrades_;
  engine::Vec4 normalGrinderColor_{1.0f};
  engine::Vec4 normalBladeColor_{1.0f};
  engine::Vec4 _lerpedColor{1.0f};
  engine::Vec4 _lerpedBladeColor{1.0f};
  bool subscribed_ = false;
};

}  // namespace game
