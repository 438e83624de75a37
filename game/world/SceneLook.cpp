/*
 * Turns fields of the world layout into the renderer's surface kinds and environment settings; a
 * bad value goes to the field's own Fail, so the error belongs to the place in the layout.
 */
#include "game/world/SceneLook.h"

#include <utility>

namespace game {

engine::Surface ReadSurface(const engine::JsonField& f) {
  static const std::pair<const char*, engine::Surface> kNames[] = {
      {"plain", engine::Surface::Plain}, {"soil", engine::Surface::Soil},
      {"grass", engine::Surface::Grass}, {"wood", engine::Surface::Wood},
      {"water", engine::Surface::Water}, {"stone", engine::Surface::Stone},
      {"soft", engine::Surface::Soft}};
  std::string name = f.AsString();
  for (const auto& [known, surface] : kNames)
    if (name == known) return surface;
  // Nothing is returned after this, so Fail must not come back.
  f.Fail("'" + name + "' is not a surface");
}

void ReadEnvironment(const engine::JsonField& f, engine::SceneEnvironment& env) {
  env.skyZenith = f.Vector3("skyZenith", env.skyZenith);
  env.skyHorizon = f.Vector3("skyHorizon", env.skyHorizon);
  env.ambientSky = f.Vector3("ambientSky", env.ambientSky);
  env.ambientGround = f.Vector3("ambientGround", env.ambientGround);
  if (f.Has("fog")) {
    engine::JsonField fog = f["fog"];
    // The negated test also rejects equal ends, such as [40, 40].
    if (fog.size() != 2 || !(fog[1].AsFloat() > fog[0].AsFloat()))
      fog.Fail("expected [start, end] with end beyond start");
    env.fogStart = fog[0].AsFloat();
    env.fogEnd = fog[1].AsFloat();
  }
  if (f.Has("wind")) {
    engine::Vec3 wind = f["wind"].AsVec3();
    engine::Vec2 dir(wind.x, wind.y);
    float length = glm::length(dir);
    if (!(length > 0.0f)) f["wind"].Fail("the wind needs a direction");
    // The wind [3, 4, 2] has length 5, giving direction (0.6, 0.8) and strength 2.
    env.windDirection = dir / length;
    env.windStrength = wind.z;
  }
}

}  // namespace game
