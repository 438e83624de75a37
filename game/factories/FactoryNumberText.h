// Numbers as the factory screens write them: floats in plain decimal form
// (whole amounts without a fraction, "7.5", "0.1"), one-decimal percentages.
#pragma once

#include <string>

namespace game {

std::string PlainDecimal(float value);
std::string OneDecimal(float value);

}  // namespace game
