// The building of one factory level, made of the renderer's boxes,
// cylinders and spheres: a bare plot at level 0, then a workshop that grows
// a floor, chimneys and a tank with each level. Every built level carries
// its production animation (a turning wheel and a press).
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class ProductionAnimator;

struct FactoryModel {
  engine::GameObject* root = nullptr;
  ProductionAnimator* animator = nullptr;  // none at level 0
};

FactoryModel BuildFactoryModel(engine::World& world, engine::Transform& parent, int level,
                               const engine::Vec4& color, float clipSeconds);

}  // namespace game
