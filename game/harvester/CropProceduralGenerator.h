// Level-building helper: when created it makes a fresh crop patch object,
// named after its crop type, with the crop marker and a particle system set
// up to be cut by the harvester.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/model/GameEnums.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class CropProceduralGenerator : public engine::Component {
 public:
  // How every crop patch meets the cutter; the level builder writes the same.
  static constexpr float kCollisionRadiusScale = 0.3f;
  static constexpr const char* kCollidesWithLayer = "Player";
  static constexpr const char* kNameSuffix = "_Crop";

  CropProceduralGenerator() = default;
  explicit CropProceduralGenerator(GameEnums::CropType cropType) : type(cropType) {}

  void Awake() override;

  // Sets a particle system up as a crop patch's pieces.
  static void ConfigurePatchSystem(engine::ParticleSystem& system);

  engine::GameObject* createdPatch() const { return created_.get(); }

  GameEnums::CropType type = GameEnums::CropType::None;
  int cropCountInThisMesh = 0;  // designers' note only

 private:
  engine::Handle<engine::GameObject> created_;
};

}  // namespace game
