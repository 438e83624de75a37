/*
 * Reads the progression resource into one list of level names per entry and stops at the first
 * damaged field, so a caller gets complete, non-empty lists or none.
 */
#include "game/core/ProgressionLevels.h"

#include "engine/scene/Resources.h"

namespace game {

std::vector<ProgressionLevels> LoadProgressionLevels() {
  engine::JsonField lists = engine::Resources::Load(ProgressionLevels::kResource)["progressions"];
  if (!lists.IsArray() || lists.size() == 0) lists.Fail("needs at least one list");
  std::vector<ProgressionLevels> out(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    engine::JsonField levels = lists[i]["levels"];
    if (!levels.IsArray() || levels.size() == 0) levels.Fail("needs at least one level");
    for (size_t k = 0; k < levels.size(); ++k) {
      std::string name = levels[k].AsString();
      // The whole resource path is tested, not the bare name: "3" is checked as
      // "GameLevel/Level_3".
      if (!engine::Resources::IsSafePath(ProgressionLevels::LevelResource(name)))
        levels[k].Fail("not a level name: '" + name + "'");
      out[i].levels.push_back(name);
    }
  }
  return out;
}

}  // namespace game
