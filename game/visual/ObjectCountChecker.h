// A development tool: logs how many children its object has.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ObjectCountChecker : public engine::Component {
 public:
  void GenerateField();
};

}  // namespace game
