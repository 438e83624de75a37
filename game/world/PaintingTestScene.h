// A check scene for the bonus painting in a real window: a painting on bare
// ground seen from above, its reveal started at once so a screenshot shows
// the picture, its glow, sparkles and the first coins bursting out.
#pragma once

namespace engine {
class World;
}

namespace game {

struct PaintingTestLayout {
  static constexpr const char* kName = "painting-test";
  static constexpr int kBuildIndex = 11;
  static constexpr int kSeed = 1;
};

void RegisterPaintingTestScene(engine::World& world);

}  // namespace game
