// What the cutter shows for a cut: the cutting effect per crop, and the small
// cut-piece visual made at the point of each cut.
#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class EffectEmitter;

struct CuttingParticlesData {
  GameEnums::CropType type = GameEnums::CropType::None;
  engine::Handle<EffectEmitter> particlesObject;
};

// Makes one cut-piece visual under `parent` (or at the root); the caller
// places it.
using CutPieceTemplate =
    std::function<engine::GameObject*(engine::World&, engine::Transform* parent)>;

struct VisualSampleForCrop {
  GameEnums::CropType cropType = GameEnums::CropType::None;
  CutPieceTemplate spawnTemplate;
};

}  // namespace game
