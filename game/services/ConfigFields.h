// The fields of Config by name, so that remote values can be loaded into the
// record by field name with a type check.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/services/Config.h"

namespace game {

struct ConfigField {
  using Member =
      std::variant<float Config::*, int Config::*, bool Config::*, std::string Config::*>;
  std::string_view name;
  Member member;
};

std::span<const ConfigField> ConfigFields();
const ConfigField* FindConfigField(std::string_view name);

// The experiment selectors a device keeps once received, in the order they
// are copied from and saved to the store.
std::span<const ConfigField> PersistedSelectors();

}  // namespace game
