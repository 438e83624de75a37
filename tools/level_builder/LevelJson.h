// How the level builder writes numbers and files: every coordinate rounded
// to a thousandth (small files, and the same text on every rebuild), whole
// numbers without a decimal point, and indented objects whose number lists
// stay on a few lines instead of one line per number.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace game::tools {

nlohmann::ordered_json Number(float value);
nlohmann::ordered_json Vector(const engine::Vec3& v);
nlohmann::ordered_json Vector(const engine::Vec4& v);
engine::Vec3 Rounded(const engine::Vec3& v);

std::string FormatLevelJson(const nlohmann::ordered_json& json);

}  // namespace game::tools
