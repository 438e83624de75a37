/*
 * Starts from a platform's preset and lays the two stored choices, shadows and render scale, over
 * it one at a time. The other fields always come from the preset and are never written to the
 * store.
 */
#include "engine/render/RenderQuality.h"

#include <cmath>

#include "engine/store/KeyValueStore.h"

namespace engine {

RenderQuality RenderQuality::Desktop() { return RenderQuality{}; }

RenderQuality RenderQuality::Browser() {
  RenderQuality q;
  q.adaptive = true;
  q.pixelRatioCap = 2.0f;
  q.shadowMapSize = 1024;
  return q;
}

RenderQuality RenderQuality::PlatformDefaults() {
#ifdef __EMSCRIPTEN__
  return Browser();
#else
  return Desktop();
#endif
}

RenderQuality RenderQuality::Load(const KeyValueStore& store, const RenderQuality& defaults) {
  RenderQuality q = defaults;
  // The fallback -1 lies outside both accepted ranges, so a missing key fails the checks below and
  // keeps the default.
  int shadows = store.GetInt(kShadowsKey, -1);
  if (shadows == 0 || shadows == 1) q.shadows = shadows == 1;
  float scale = store.GetFloat(kRenderScaleKey, -1.0f);
  // A stored 0.1 or 1.5 is dropped rather than clamped.
  if (std::isfinite(scale) && scale >= kLeastRenderScale && scale <= 1.0f) q.renderScale = scale;
  return q;
}

void RenderQuality::Save(KeyValueStore& store) const {
  store.SetInt(kShadowsKey, shadows ? 1 : 0);
  store.SetFloat(kRenderScaleKey, renderScale);
}

std::string RenderQuality::Describe() const {
  return std::string("shadows ") + (shadows ? "on" : "off") + ", render scale " +
         std::to_string(static_cast<int>(std::lround(renderScale * 100.0f))) + "%" +
         (adaptive ? " (adaptive)" : "");
}

}  // namespace engine
