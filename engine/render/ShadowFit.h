// Fits the sun's shadow map around what the eye sees: a sphere round the
// part of the view frustum nearer than the shadow distance, seen along the
// light. The sphere's size only changes with the lens, and its centre moves
// in whole texels of the map, so shadow edges do not crawl or shimmer while
// the camera follows the harvester.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderView.h"

namespace engine {

// How far beyond the sphere, towards the sun, casters still count.
constexpr float kShadowCasterReach = 25.0f;

// Fills everything but the casters.
ShadowView FitShadowView(const RenderView& eye, const Vec3& lightDirection, float distance,
                         int mapSize);

}  // namespace engine
