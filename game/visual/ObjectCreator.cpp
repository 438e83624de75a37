/*
 * Fills a new parent object with rows times column copies of one template. Start and GenerateField
 * share Generate and differ in the spacing ranges; each call makes its own parent, so an earlier
 * field stays.
 */
#include "game/visual/ObjectCreator.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"

namespace game {

void ObjectCreator::Start() { Generate(0.4f, 0.8f, 0.4f, 0.8f); }

void ObjectCreator::GenerateField() {
  int placed = Generate(0.4f, 0.5f, 0.4f, 0.6f);
  engine::Log::Info("TOTAL CROPS PLACED = ", placed);
}

// Each crop draws its own spacing, so the rows wander a little.
int ObjectCreator::Generate(float xMin, float xMax, float yMin, float yMax) {
  engine::GameObject* parent = world().CreateObject("Field");
  parent->transform().SetPosition(transform().position());
  int placed = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < column; ++c) {
      xDelta = world().random().Range(xMin, xMax);
      yDelta = world().random().Range(yMin, yMax);
      engine::GameObject* crop =
          engine::ObjectTemplate::Instantiate(world(), cropTemplate, &parent->transform());
      // The spacing multiplies the whole index, so the spread grows with it: a range of 0.4 to 0.8
      // puts row 10 between 4 and 8.
      crop->transform().SetPosition(engine::Vec3(xDelta * r, 0.0f, yDelta * c));
      // The identity, with w first.
      crop->transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
      ++placed;
    }
  return placed;
}

}  // namespace game
