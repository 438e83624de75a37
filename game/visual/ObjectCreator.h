// A development tool: lays out a rows x columns field of one crop with
// jittered spacing, under an empty parent at its own position.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

class ObjectCreator : public engine::Component {
 public:
  void Start() override;
  // A tighter field, and a log line with the number of crops placed.
  void GenerateField();

  // The crop's object template (a resource path).
  std::string cropTemplate;
  int rows = 0;
  int column = 0;
  float xDelta = 0.0f;
  float yDelta = 0.0f;

 private:
  // The number of crops created.
  int Generate(float xMin, float xMax, float yMin, float yMax);
};

}  // namespace game
