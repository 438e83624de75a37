// Float-to-text for the factory screens.
#include "game/factories/FactoryNumberText.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string PlainDecimal(float value) {
  if (!std::isfinite(value)) return "0";
  // Seven significant digits: what a float holds, without its binary noise.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  std::string text(buffer);
  if (text.find('e') == std::string::npos) return text;
  // Large amounts in full rather than in exponent form.
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  return buffer;
}

std::string OneDecimal(float value) {
  if (!std::isfinite(value)) return "0.0";
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

}  // namespace game
