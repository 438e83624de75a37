// Reads the scene's look from the world layout: what a block's surface is
// made of, and the sky, ambient light, fog and wind of the environment.
#pragma once

#include "engine/core/JsonField.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace game {

// "plain", "soil", "grass", "wood", "water" or "stone".
engine::Surface ReadSurface(const engine::JsonField& f);
// { "skyZenith": [r, g, b], "skyHorizon": [r, g, b], "ambientSky": [r, g, b],
//   "ambientGround": [r, g, b], "fog": [start, end], "wind": [x, z, strength] }
// Members left out keep their values.
void ReadEnvironment(const engine::JsonField& f, engine::SceneEnvironment& env);

}  // namespace game
