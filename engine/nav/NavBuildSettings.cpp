/*
 * Clamps build settings to usable ranges, while NaN or infinity falls back to the struct's
 * default: a cellSize of 0 becomes 0.05, a NaN one 0.25.
 */
#include "engine/nav/NavBuildSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Within(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

NavBuildSettings NavBuildSettings::Sanitised() const {
  NavBuildSettings s = *this;
  NavBuildSettings d;
  s.cellSize = Within(cellSize, 0.05f, 5.0f, d.cellSize);
  s.agentRadius = Within(agentRadius, 0.0f, 50.0f, d.agentRadius);
  s.agentHeight = Within(agentHeight, 0.01f, 100.0f, d.agentHeight);
  s.maxStep = Within(maxStep, 0.0f, 100.0f, d.maxStep);
  return s;
}

}  // namespace engine
