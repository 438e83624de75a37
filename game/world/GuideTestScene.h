// Check scenes for the guides in a real window:
// - "guides-arrow": a new game whose cart has just filled, so the tutorial
//   arrow comes up pointing at the selling point;
// - "guides-marker": a returning player (level 2) whose mastery bar is full,
//   so the third star brings up the next-level marker on the platform;
// - "rating-prompt": a returning player asked for a rating.
#pragma once

#include <string>

#include "game/model/GameSettings.h"

namespace engine {
class World;
}

namespace game {

struct GuideTestLayout {
  static constexpr const char* kArrowScene = "guides-arrow";
  static constexpr const char* kMarkerScene = "guides-marker";
  static constexpr const char* kRatingScene = "rating-prompt";
  static constexpr int kBuildIndex = 8;
};

bool IsGuideTestScene(const std::string& name);
// Registers and loads the named check scene.
void LoadGuideTestScene(engine::World& world, const std::string& name,
                        const GameSettings& settings = {});

}  // namespace game
