// Reads an enumeration member from a resource file by its name, so that
// designers write "TomatoKetchup" rather than a number that could shift.
#pragma once

#include <string>

#include "engine/core/JsonField.h"
#include "game/model/GameEnums.h"

namespace game {

template <class E>
E ReadEnum(const engine::JsonField& field, const char* enumName) {
  if (!field.IsString()) field.Fail(std::string("expected a ") + enumName + " name");
  std::string name = field.AsString();
  auto value = GameEnums::FromName<E>(name);
  if (!value) field.Fail("'" + name + "' is not a " + enumName);
  return *value;
}

}  // namespace game
